#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/state/editing_state.h"
#include "core/state/field_ref.h"
#include "core/state/page_kind.h"

namespace kd4 {

// The five value grids, in the order the pages show them.
enum class GridId : std::uint8_t { ColourMix, Cmy, Wheel, Gobo, Show };

// The handle of one value grid: its page, how a FieldRef names its cells, its shape, and the members
// of the editing state that hold its cells, its headers and its build flag. Code that works on a
// grid takes its handle rather than the members, so that the cells always come with their own step
// count and flag: the wheel grid (wheelCells) and the show grid (showCells) have the same type, and
// neither can stand for the other.
struct GridHandle {
    GridId id;
    PageKind page;
    Field field;
    int columns;
    int steps;  // cells to a column; the cells are kept column by column

    std::span<Cell> cells(EditingState& state) const;
    std::span<const Cell> cells(const EditingState& state) const;
    // Column `column` of the cells, its steps in order; a column beyond the grid throws
    // std::out_of_range.
    std::span<Cell> column(EditingState& state, int column) const;
    std::span<const Cell> column(const EditingState& state, int column) const;
    std::span<ColumnHeader> headers(EditingState& state) const;
    std::span<const ColumnHeader> headers(const EditingState& state) const;
    // Whether the build of the grid's page is under way (buildingColourMix, buildingCmy, buildingGoboShow):
    // the cell rules do not gap-fill meanwhile.
    bool buildRunning(const EditingState& state) const;
};

inline constexpr GridHandle kColourMixGrid{GridId::ColourMix, PageKind::ColourMix, Field::ColourMixCell,
                                           kColourGroups* kMixColours, kSteps};
inline constexpr GridHandle kCmyGrid{GridId::Cmy, PageKind::Cmy, Field::CmyCell, kColourGroups* kCmyKinds,
                                     kSteps};
inline constexpr GridHandle kWheelGrid{GridId::Wheel, PageKind::Cmy, Field::WheelCell, kColourGroups, kSteps};
inline constexpr GridHandle kGoboGrid{GridId::Gobo, PageKind::GoboShow, Field::GoboCell, kGoboColumns,
                                      kSteps};
inline constexpr GridHandle kShowGrid{GridId::Show, PageKind::GoboShow, Field::ShowCell, kShowColumns,
                                      kShowSteps};

// Every grid, indexed by GridId.
inline constexpr std::array<const GridHandle*, 5> kGrids = {&kColourMixGrid, &kCmyGrid, &kWheelGrid,
                                                            &kGoboGrid, &kShowGrid};

inline const GridHandle& gridHandle(GridId id) {
    return *kGrids[static_cast<std::size_t>(id)];
}

// The grid whose cells `field` names, or nullptr for a box of the fixture page.
const GridHandle* gridOf(Field field);

}  // namespace kd4
