#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kd4 {

inline constexpr int kChannelCount = 36;  // channels 1 ... 36, arrays indexed by channel - 1
inline constexpr int kSteps = 24;         // steps of the colour-mix, CMY, wheel and gobo grids
inline constexpr int kShowSteps = 12;     // steps of the show grid

// The shapes of the tables and their channel maps.
inline constexpr int kColourGroups = 4;      // colour-mix groups, CMY groups and colour wheels
inline constexpr int kMixColours = 6;        // R, G, B, W, A, U: the colour index of a colour-mix column
inline constexpr int kCmyKinds = 3;          // rows 0 Cyan, 1 Magenta, 2 Yellow of cmyGroups
inline constexpr int kWheelRow = kCmyKinds;  // the Color (wheel) row of cmyGroups
inline constexpr int kGoboColumns = 5;
inline constexpr int kShowColumns = 4;  // the show row of goboShowColumns has a fifth slot that stays 0

// One value cell of a table page: its text (empty, or up to three digits) and whether it is in use
// (enabled, white) or idle (disabled, greyed).
struct Cell {
    std::string text;
    bool inUse = false;

    bool operator==(const Cell&) const = default;
};

// One column header of a table page. Line 1 shows kChannelCaptions[channel] ("CHX" for 0); line 2 is the
// fixed column label, which belongs to the page. An in-use header is lime, an idle one is not.
struct ColumnHeader {
    int channel = 0;
    bool inUse = false;

    bool operator==(const ColumnHeader&) const = default;
};

// The default-value box of a channel row: its text and whether it is locked (disabled, grey, "0")
// because the channel's trait takes its values from a table page.
struct DefaultBox {
    std::string text;
    bool locked = false;

    bool operator==(const DefaultBox&) const = default;
};

// The pending code of a channel (pendingPages): the table page that must be built before the
// profile can be saved, because the channel's trait takes its values from that page.
namespace pending {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t ColourMix = 1;
inline constexpr std::uint8_t GoboShow = 2;
inline constexpr std::uint8_t Cmy = 3;
}  // namespace pending

// The stale flags (stalePages), one per table page, in this order: set when a page lost
// channels it had built for, so that it must be built again before the profile can be saved.
namespace stale {
inline constexpr std::size_t ColourMix = 0;
inline constexpr std::size_t Cmy = 1;
inline constexpr std::size_t GoboShow = 2;
}  // namespace stale

template <std::size_t N>
using CellGrid = std::array<Cell, N>;

// Everything the user edits, and what the builders derive from it. One instance per editor; the
// members carry the names the program has always used for them, with the same shapes and indexes.
struct EditingState {
    // ---- fixture page ----
    std::string fixtureName;  // fixture name, bytes in the file's code page (GBK), at most 8
    int shownCount = 0;       // spinner position: the count the box shows, 0 ... 36
    int walkCount = 0;        // the count a handler walks; set from shownCount before every walk
    int rowsShown = 0;        // rows currently shown: rows 1 ... rowsShown

    std::array<int, kChannelCount> traits{};                 // trait number 0 ... 45 of each channel
    std::array<std::string, kChannelCount> labels;           // labels, GBK bytes, at most 6
    std::array<DefaultBox, kChannelCount> defaults;          // default values
    std::array<std::uint8_t, kChannelCount> pendingPages{};  // pending codes, pending::
    std::array<std::uint8_t, 3> stalePages{};                // stale flags, by stale::

    // ---- colour-mix page: 24 columns (group * 6 + colour) x 24 steps, index column * 24 + step ----
    CellGrid<24 * kSteps> colourMixCells;
    std::array<ColumnHeader, 24> colourMixHeaders;

    // ---- CMY page: 12 CMY columns (group * 3 + kind) and 4 wheel columns, 24 steps each ----
    CellGrid<12 * kSteps> cmyCells;
    CellGrid<4 * kSteps> wheelCells;
    std::array<ColumnHeader, 12> cmyHeaders;
    std::array<ColumnHeader, 4> wheelHeaders;

    // ---- Gobo/Show page: 5 gobo columns x 24 steps, 4 show columns x 12 steps ----
    CellGrid<5 * kSteps> goboCells;
    CellGrid<4 * kShowSteps> showCells;
    std::array<ColumnHeader, 5> goboHeaders;  // gobo headers
    std::array<ColumnHeader, 4> showHeaders;  // show headers

    // ---- channel maps: 1-based channel numbers, 0 = none ----
    std::array<std::array<int, 4>, 6> colourGroups{};             // [colour R G B W A U][group]
    std::array<std::array<int, 4>, 6> colourGroupsAtLastBuild{};  // colourGroups at the last completed build
    std::array<std::array<int, 4>, 4> cmyGroups{};                // [Cyan Magenta Yellow Color wheel][slot]
    std::array<std::array<int, 4>, 4> cmyGroupsAtLastBuild{};
    std::array<std::array<int, 5>, 2>
        goboShowColumns{};  // [0] gobo columns, [1] show columns (slot 4 unused)

    // ---- kind counts, recounted by each build ----
    int redCount = 0, greenCount = 0, blueCount = 0, whiteCount = 0, amberCount = 0, uvCount = 0;
    int cyanCount = 0, magentaCount = 0, yellowCount = 0, wheelCount = 0;
    int goboCount = 0, showCount = 0;

    // ---- build-in-progress flags: colour mix, Gobo/Show, CMY ----
    std::uint8_t buildingColourMix = 0, buildingGoboShow = 0, buildingCmy = 0;

    // ---- profile file ----
    std::string currentFile;  // the file Save writes to; empty until Save As (from Save) or Open

    bool operator==(const EditingState&) const = default;
};

}  // namespace kd4
