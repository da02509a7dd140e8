#include "core/live/dmx_frame.h"

#include <algorithm>
#include <vector>

#include "core/profile/profile_source.h"
#include "core/state/cell_rules.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

constexpr int kMostValue = 255;

// A text that is not a number sends 0.
std::uint8_t slotOf(const std::string& text) {
    return static_cast<std::uint8_t>(std::min(numberOf(text).value_or(0), kMostValue));
}

// The grid under whose name the fixture shows a grid's steps: the CMY page's wheel steps go with
// its CMY steps, under the CMY grid.
GridId shownGridOf(GridId grid) {
    return grid == GridId::Wheel ? GridId::Cmy : grid;
}

// The file's table that holds a grid's columns.
ProfileTableKind fileTableOf(GridId grid) {
    switch (grid) {
        case GridId::Gobo:
            return ProfileTableKind::Gobo;
        case GridId::Show:
            return ProfileTableKind::Show;
        default:
            return ProfileTableKind::Colour;
    }
}

}  // namespace

std::vector<TableColumn> columnsOf(const EditingState& state, GridId grid) {
    std::vector<TableColumn> columns = tableColumns(state, fileTableOf(grid));
    std::erase_if(columns, [&](const TableColumn& column) {
        return shownGridOf(column.grid->id) != shownGridOf(grid);
    });
    return columns;
}

Shown shownOf(FieldRef field) {
    const GridHandle* grid = gridOf(field.field);
    if (!grid) return {};
    return {shownGridOf(grid->id), field.index % grid->steps};
}

DmxFrame dmxFrameOf(const EditingState& state, Shown shown, int address) {
    const int channels = std::clamp(state.walkCount, 0, kChannelCount);
    std::array<std::uint8_t, kChannelCount> values{};
    for (int i = 0; i < channels; ++i)
        values[static_cast<std::size_t>(i)] = slotOf(state.defaults[static_cast<std::size_t>(i)].text);

    if (shown.grid && shown.step >= 0 && shown.step < gridHandle(*shown.grid).steps)
        for (const TableColumn& column : columnsOf(state, *shown.grid))
            values[static_cast<std::size_t>(column.channel - 1)] =
                slotOf(column.steps[static_cast<std::size_t>(shown.step)].text);

    DmxFrame frame{};
    for (int i = 0; i < channels && address - 1 + i < kDmxSlots; ++i)
        if (address - 1 + i >= 0)
            frame[static_cast<std::size_t>(address - 1 + i)] = values[static_cast<std::size_t>(i)];
    return frame;
}

}  // namespace kd4
