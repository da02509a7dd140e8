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
inline constexpr int kCmyKinds = 3;          // rows 0 Cyan, 1 Magenta, 2 Yellow of block_ColorW_CMY
inline constexpr int kWheelRow = kCmyKinds;  // the Color (wheel) row of block_ColorW_CMY
inline constexpr int kGoboColumns = 5;
inline constexpr int kShowColumns = 4;  // the show row of block_Gobo_Show has a fifth slot that stays 0

// One value cell of a table page: its text (empty, or up to three digits) and whether it is in use
// (enabled, white) or idle (disabled, greyed).
struct Cell {
    std::string text;
    bool inUse = false;

    bool operator==(const Cell&) const = default;
};

// One column header of a table page. Line 1 shows data_num[channel] ("CHX" for 0); line 2 is the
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

// The pending code of a channel (color_gobo_show_falg): the table page that must be built before the
// profile can be saved, because the channel's trait takes its values from that page.
namespace pending {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t ColourMix = 1;
inline constexpr std::uint8_t GoboShow = 2;
inline constexpr std::uint8_t Cmy = 3;
}  // namespace pending

// The stale flags (color_gobo_show_falg_1), one per table page, in this order: set when a page lost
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
    std::string Edit1;  // fixture name, bytes in the file's code page (GBK), at most 8
    int UpDown1 = 0;    // spinner position: the count the box shows, 0 ... 36
    int value = 0;      // the count a handler walks; set from UpDown1 before every walk
    int value_1 = 0;    // rows currently shown: rows 1 ... value_1

    std::array<int, kChannelCount> ComboBoxS{};                      // trait number 0 ... 45 of each channel
    std::array<std::string, kChannelCount> Editss;                   // labels, GBK bytes, at most 6
    std::array<DefaultBox, kChannelCount> Edits;                     // default values
    std::array<std::uint8_t, kChannelCount> color_gobo_show_falg{};  // pending codes, pending::
    std::array<std::uint8_t, 3> color_gobo_show_falg_1{};            // stale flags, by stale::

    // ---- colour-mix page: 24 columns (group * 6 + colour) x 24 steps, index column * 24 + step ----
    CellGrid<24 * kSteps> MyList;
    std::array<ColumnHeader, 24> Memos;

    // ---- CMY page: 12 CMY columns (group * 3 + kind) and 4 wheel columns, 24 steps each ----
    CellGrid<12 * kSteps> MyList1;
    CellGrid<4 * kSteps> MyList2;
    std::array<ColumnHeader, 12> Memoss5;
    std::array<ColumnHeader, 4> Memos4;

    // ---- Gobo/Show page: 5 gobo columns x 24 steps, 4 show columns x 12 steps ----
    CellGrid<5 * kSteps> MyLists;
    CellGrid<4 * kShowSteps> MyListss;
    std::array<ColumnHeader, 5> Memos1;  // gobo headers
    std::array<ColumnHeader, 4> Memos2;  // show headers

    // ---- channel maps: 1-based channel numbers, 0 = none ----
    std::array<std::array<int, 4>, 6> block_Color{};       // [colour R G B W A U][group]
    std::array<std::array<int, 4>, 6> block_Color_list{};  // block_Color at the last completed build
    std::array<std::array<int, 4>, 4> block_ColorW_CMY{};  // [Cyan Magenta Yellow Color wheel][slot]
    std::array<std::array<int, 4>, 4> block_ColorW_CMY_list{};
    std::array<std::array<int, 5>, 2>
        block_Gobo_Show{};  // [0] gobo columns, [1] show columns (slot 4 unused)

    // ---- kind counts, recounted by each build ----
    int R = 0, G = 0, B = 0, W = 0, A = 0, U = 0;
    int C = 0, M = 0, Y = 0, Color_W = 0;
    int Gobo = 0, Shows = 0;

    // ---- build-in-progress flags: colour mix, Gobo/Show, CMY ----
    std::uint8_t cut_1 = 0, cut_2 = 0, cut_3 = 0;

    // ---- profile file ----
    std::string currentFile;  // the file Save writes to; empty until Save As (from Save) or Open

    bool operator==(const EditingState&) const = default;
};

}  // namespace kd4
