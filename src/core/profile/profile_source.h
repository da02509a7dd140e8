#pragma once

#include <span>
#include <vector>

#include "core/state/editing_state.h"

namespace kd4 {

// What the validation and the writer read from the editing state, in the one way both must agree on.

// One channel as a save sees it.
struct ChannelEntry {
    int channel;     // 1 ... value
    int trait;       // 0 ... 45; a selector that shows no item counts as Generic Channel
    int occurrence;  // 1 + the earlier channels with the same trait; always 1 for Generic Channel
};

// Channels 1 ... value, in order.
std::vector<ChannelEntry> channelSnapshot(const EditingState& state);

// Which page's values the colour table carries: the colour-mix page when its map has a channel in
// group 0, else the CMY page when its map has one there, else none (no colour table is written).
enum class ColourSource { None, ColourMix, Cmy };
ColourSource colourSourceOf(const EditingState& state);

// The cell that holds a colour channel's value at step (0 ... 23): its column is chosen by the
// channel's kind and occurrence, on the colour-mix grid, the CMY grid or the colour-wheel grid.
// The entry must have a colour trait.
const Cell& colourCell(const EditingState& state, const ChannelEntry& entry, int step);

// The gobo and show columns that the Gobo/Show build opened.
int goboColumnCount(const EditingState& state);
int showColumnCount(const EditingState& state);

// The grids of the Gobo/Show page hold their columns one after the other, stepsPerColumn cells each.
// How many of the first `columns` columns hold a value at step.
int filledCellsAt(std::span<const Cell> grid, int stepsPerColumn, int columns, int step);
// The steps (in order) at which at least one of the first `columns` columns holds a value.
std::vector<int> filledSteps(std::span<const Cell> grid, int stepsPerColumn, int columns);

}  // namespace kd4
