/*
 * Turns a grid handle into views of the cells and headers it stands for, inside the editing state
 * the caller passes. The mutable and the const accessors share one switch on the handle's id, and
 * a column is cut from the full span of cells once its number has been checked. The spans own
 * nothing, so they last only as long as that state. Compile-time checks tie each handle's shape to
 * its arrays, which keeps the slicing within them.
 */
#include "core/state/grid_catalogue.h"

#include <stdexcept>
#include <tuple>
#include <type_traits>

namespace kd4 {

namespace {

// Carries the constness of the state over to the elements, so that one membersOf serves both kinds
// of state and a const state yields only spans of const elements.
template <typename State, typename T>
using SpanOf = std::span<std::conditional_t<std::is_const_v<State>, const T, T>>;

template <typename State>
struct GridMembers {
    SpanOf<State, Cell> cells;
    SpanOf<State, ColumnHeader> headers;
};

// The members behind each handle, named in this one place.
template <typename State>
GridMembers<State> membersOf(State& state, GridId id) {
    switch (id) {
        case GridId::ColourMix:
            return {state.colourMixCells, state.colourMixHeaders};
        case GridId::Cmy:
            return {state.cmyCells, state.cmyHeaders};
        case GridId::Wheel:
            return {state.wheelCells, state.wheelHeaders};
        case GridId::Gobo:
            return {state.goboCells, state.goboHeaders};
        case GridId::Show:
            return {state.showCells, state.showHeaders};
    }
    // Reached only with an id outside the enumeration, which gets two empty spans.
    return {};
}

template <typename T>
std::span<T> columnOf(std::span<T> cells, const GridHandle& grid, int column) {
    // Checked before the casts below: a negative column would become a huge unsigned offset, and
    // subspan does no range check of its own that could be relied on.
    if (column < 0 || column >= grid.columns) throw std::out_of_range("A column beyond its grid.");
    // A column is one contiguous run. With 8 steps to a column, for example, column 2 is cells 16
    // to 23.
    return cells.subspan(static_cast<std::size_t>(column * grid.steps), static_cast<std::size_t>(grid.steps));
}

// Each handle's shape is that of its members.
template <typename Cells, typename Headers>
constexpr bool fits(const GridHandle& grid) {
    // Compares sizes only, so two members of the same type swapped in membersOf would still pass.
    return std::tuple_size_v<Cells> == static_cast<std::size_t>(grid.columns * grid.steps) &&
           std::tuple_size_v<Headers> == static_cast<std::size_t>(grid.columns);
}
static_assert(
    fits<decltype(EditingState::colourMixCells), decltype(EditingState::colourMixHeaders)>(kColourMixGrid));
static_assert(fits<decltype(EditingState::cmyCells), decltype(EditingState::cmyHeaders)>(kCmyGrid));
static_assert(fits<decltype(EditingState::wheelCells), decltype(EditingState::wheelHeaders)>(kWheelGrid));
static_assert(fits<decltype(EditingState::goboCells), decltype(EditingState::goboHeaders)>(kGoboGrid));
static_assert(fits<decltype(EditingState::showCells), decltype(EditingState::showHeaders)>(kShowGrid));

}  // namespace

std::span<Cell> GridHandle::cells(EditingState& state) const {
    return membersOf(state, id).cells;
}

std::span<const Cell> GridHandle::cells(const EditingState& state) const {
    return membersOf(state, id).cells;
}

std::span<Cell> GridHandle::column(EditingState& state, int column) const {
    return columnOf(cells(state), *this, column);
}

std::span<const Cell> GridHandle::column(const EditingState& state, int column) const {
    return columnOf(cells(state), *this, column);
}

std::span<ColumnHeader> GridHandle::headers(EditingState& state) const {
    return membersOf(state, id).headers;
}

std::span<const ColumnHeader> GridHandle::headers(const EditingState& state) const {
    return membersOf(state, id).headers;
}

bool GridHandle::buildRunning(const EditingState& state) const {
    // The flag belongs to the page, not to the grid: the CMY and wheel grids share one, and so do
    // the gobo and show grids.
    switch (page) {
        case PageKind::ColourMix:
            return state.buildingColourMix != 0;
        case PageKind::GoboShow:
            return state.buildingGoboShow != 0;
        case PageKind::Cmy:
            return state.buildingCmy != 0;
        case PageKind::Fixture:
            break;
    }
    return false;
}

const GridHandle* gridOf(Field field) {
    for (const GridHandle* grid : kGrids)
        if (grid->field == field) return grid;
    return nullptr;
}

}  // namespace kd4
