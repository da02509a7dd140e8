#include "core/profile/profile_source.h"

#include <algorithm>

#include "core/fixture/trait_catalogue.h"

namespace kd4 {

namespace {

template <std::size_t Rows, std::size_t Groups>
bool namesGroupZero(const std::array<std::array<int, Groups>, Rows>& map) {
    return std::any_of(map.begin(), map.end(), [](const auto& row) { return row[0] != 0; });
}

int countNamed(const std::array<int, kGoboColumns>& row, int slots) {
    return static_cast<int>(std::count_if(row.begin(), row.begin() + slots, [](int c) { return c != 0; }));
}

}  // namespace

std::vector<ChannelEntry> channelSnapshot(const EditingState& state) {
    std::vector<ChannelEntry> entries;
    entries.reserve(static_cast<std::size_t>(state.value));
    for (int channel = 1; channel <= state.value; ++channel) {
        int t = state.ComboBoxS[channel - 1];
        if (t < 0 || t >= trait::Count) t = trait::Generic;
        const auto earlier = std::count_if(entries.begin(), entries.end(),
                                           [t](const ChannelEntry& e) { return e.trait == t; });
        const int occurrence = t == trait::Generic ? 1 : static_cast<int>(earlier) + 1;
        entries.push_back({channel, t, occurrence});
    }
    return entries;
}

ColourSource colourSourceOf(const EditingState& state) {
    if (namesGroupZero(state.block_Color)) return ColourSource::ColourMix;
    if (namesGroupZero(state.block_ColorW_CMY)) return ColourSource::Cmy;
    return ColourSource::None;
}

// at(): a channel beyond its grid's columns (a profile that breaks the trait limits) throws rather
// than reading past the grid; the validation refuses such a profile before anything is composed.
const Cell& colourCell(const EditingState& state, const ChannelEntry& entry, int step) {
    const int slot = entry.occurrence - 1;
    if (const int colour = colourMixIndexOf(entry.trait); colour >= 0)
        return state.MyList.at(static_cast<std::size_t>((slot * kMixColours + colour) * kSteps + step));
    if (entry.trait == trait::Color) return state.MyList2.at(static_cast<std::size_t>(slot * kSteps + step));
    return state.MyList1.at(
        static_cast<std::size_t>((slot * kCmyKinds + cmyRowOf(entry.trait)) * kSteps + step));
}

int goboColumnCount(const EditingState& state) {
    return countNamed(state.block_Gobo_Show[0], kGoboColumns);
}

int showColumnCount(const EditingState& state) {
    return countNamed(state.block_Gobo_Show[1], kShowColumns);
}

int filledCellsAt(std::span<const Cell> grid, int stepsPerColumn, int columns, int step) {
    int filled = 0;
    for (int column = 0; column < columns; ++column)
        if (!grid[static_cast<std::size_t>(column * stepsPerColumn + step)].text.empty()) ++filled;
    return filled;
}

std::vector<int> filledSteps(std::span<const Cell> grid, int stepsPerColumn, int columns) {
    std::vector<int> steps;
    for (int step = 0; step < stepsPerColumn; ++step)
        if (filledCellsAt(grid, stepsPerColumn, columns, step) > 0) steps.push_back(step);
    return steps;
}

}  // namespace kd4
