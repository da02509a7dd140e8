#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/state/editing_state.h"
#include "core/state/grid_catalogue.h"
#include "core/state/page_kind.h"
#include "core/state/result.h"

namespace kd4 {

// What the validation and the profile value read from the editing state, in the one way both must
// agree on: which channel a row is, and which cells feed which channel of which table.

// One channel as a save sees it.
struct ChannelEntry {
    int channel;     // 1 ... walkCount
    int trait;       // 0 ... 45; a selector that shows no item counts as Generic Channel
    int occurrence;  // 1 + the earlier channels with the same trait; always 1 for Generic Channel
};

// Channels 1 ... traits.size() of the given traits, in order.
std::vector<ChannelEntry> channelEntries(std::span<const int> traits);
// Channels 1 ... walkCount, in order.
std::vector<ChannelEntry> channelSnapshot(const EditingState& state);

// Which page's values the colour table carries: the colour-mix page when its map has a channel in
// group 0, else the CMY page when its map has one there, else none (no colour table is written).
std::optional<PageKind> colourSourceOf(const EditingState& state);

// The three tables of a profile file.
enum class ProfileTableKind { Colour, Gobo, Show };

// One column of a table: the channel it carries, the grid whose cells feed it and those cells, one
// per step of that grid (24, or 12 for the show table).
struct TableColumn {
    int channel;
    const GridHandle* grid;
    std::span<const Cell> steps;
};

// The columns of a table, one per channel of its traits (channels 1 ... walkCount), in channel order. A
// colour channel's cells are chosen by its kind and occurrence, on the colour-mix grid, the CMY grid
// or the colour-wheel grid; the n-th gobo or show channel's are the n-th column of its grid. Whether
// the file carries the table at all is not asked here. A channel beyond its grid's columns (a profile
// that breaks the trait limits, which the validation refuses) has no column.
std::vector<TableColumn> tableColumns(const EditingState& state, ProfileTableKind table);

// A box's or cell's number as the file writes it: an empty text is 0. A text that is not a number
// of at most three digits (only pasting brings one in) is refused: "\"12a\" is not a number.".
Result<int> numberOf(const std::string& text);

// Each column's value at step (0-based, on the columns' grid), in column order; refused as numberOf
// refuses the first text that is not a number.
Result<std::vector<int>> valuesAt(const std::vector<TableColumn>& columns, int step);

// The gobo and show columns that the Gobo/Show build opened.
int goboColumnCount(const EditingState& state);
int showColumnCount(const EditingState& state);

// The grids of the Gobo/Show page hold their columns one after the other, stepsPerColumn cells each.
// How many of the first `columns` columns hold a value at step.
int filledCellsAt(std::span<const Cell> grid, int stepsPerColumn, int columns, int step);
// The steps (in order) at which at least one of the first `columns` columns holds a value.
std::vector<int> filledSteps(std::span<const Cell> grid, int stepsPerColumn, int columns);

}  // namespace kd4
