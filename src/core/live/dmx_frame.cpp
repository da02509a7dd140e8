#include "core/live/dmx_frame.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/profile/profile_source.h"
#include "core/state/cell_rules.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

constexpr int kMostValue = 255;

std::uint8_t slotOf(const std::string& text) {
    if (!isDigitText(text)) return 0;
    return static_cast<std::uint8_t>(std::min(numberOf(text), kMostValue));
}

// Whether cells lie inside grid: how a column of a file table is told to come from a page's grid.
bool inside(std::span<const Cell> cells, std::span<const Cell> grid) {
    const std::less_equal<const Cell*> notAfter;
    return notAfter(grid.data(), cells.data()) &&
           notAfter(cells.data() + cells.size(), grid.data() + grid.size());
}

// The grids of a table: the CMY page's wheel steps go with its CMY steps.
std::vector<const GridHandle*> gridsOf(ShownTable table) {
    switch (table) {
        case ShownTable::ColourMix:
            return {&kColourMixGrid};
        case ShownTable::Cmy:
            return {&kCmyGrid, &kWheelGrid};
        case ShownTable::Gobo:
            return {&kGoboGrid};
        case ShownTable::Show:
            return {&kShowGrid};
        case ShownTable::None:
            break;
    }
    return {};
}

// The file's table that holds a grid's columns.
ProfileTableKind fileTableOf(const GridHandle& grid) {
    switch (grid.id) {
        case GridId::Gobo:
            return ProfileTableKind::Gobo;
        case GridId::Show:
            return ProfileTableKind::Show;
        default:
            return ProfileTableKind::Colour;
    }
}

// A profile beyond the trait limits (which only a file can bring, and Save refuses) has channels
// without a column; the fixture then shows that table's defaults rather than the editor failing.
std::vector<TableColumn> fileColumnsOf(const EditingState& state, ProfileTableKind table) {
    try {
        return tableColumns(state, table);
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

std::vector<TableColumn> columnsOf(const EditingState& state, ShownTable table) {
    std::vector<TableColumn> columns;
    for (const GridHandle* grid : gridsOf(table))
        for (const TableColumn& column : fileColumnsOf(state, fileTableOf(*grid)))
            if (inside(column.steps, grid->cells(state))) columns.push_back(column);
    return columns;
}

int stepsOf(ShownTable table) {
    const std::vector<const GridHandle*> grids = gridsOf(table);
    return grids.empty() ? 0 : grids.front()->steps;
}

Shown shownOf(FieldRef field) {
    const GridHandle* grid = gridOf(field.field);
    if (!grid) return {};
    const ShownTable table = grid->id == GridId::ColourMix ? ShownTable::ColourMix
                             : grid->id == GridId::Gobo    ? ShownTable::Gobo
                             : grid->id == GridId::Show    ? ShownTable::Show
                                                           : ShownTable::Cmy;
    return {table, field.index % grid->steps};
}

DmxFrame dmxFrameOf(const EditingState& state, Shown shown, int address) {
    const int channels = std::clamp(state.walkCount, 0, kChannelCount);
    std::array<std::uint8_t, kChannelCount> values{};
    for (int i = 0; i < channels; ++i)
        values[static_cast<std::size_t>(i)] = slotOf(state.defaults[static_cast<std::size_t>(i)].text);

    if (shown.step >= 0 && shown.step < stepsOf(shown.table))
        for (const TableColumn& column : columnsOf(state, shown.table))
            values[static_cast<std::size_t>(column.channel - 1)] =
                slotOf(column.steps[static_cast<std::size_t>(shown.step)].text);

    DmxFrame frame{};
    for (int i = 0; i < channels && address - 1 + i < kDmxSlots; ++i)
        if (address - 1 + i >= 0)
            frame[static_cast<std::size_t>(address - 1 + i)] = values[static_cast<std::size_t>(i)];
    return frame;
}

}  // namespace kd4
