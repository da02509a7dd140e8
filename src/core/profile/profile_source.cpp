/*
 * Turns the channel rows and grids of an editing state into the columns and numbers of a profile's
 * tables. Each channel first gets its trait and occurrence, and these two pick its grid column, so
 * adding or removing an earlier channel of the same trait shifts the later ones. The channels read
 * are the first walkCount, so that count must be current before a call. Table columns hold spans,
 * not copies, so the cells behind them must outlive them.
 */
#include "core/profile/profile_source.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/fixture/trait_catalogue.h"
#include "core/state/cell_rules.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

// Looks only at the first entry of each row: a map whose channels all stand in later groups gives
// false.
template <std::size_t Rows, std::size_t Groups>
bool namesGroupZero(const std::array<std::array<int, Groups>, Rows>& map) {
    return std::any_of(map.begin(), map.end(), [](const auto& row) { return row[0] != 0; });
}

// Counts the non-zero entries among the first `slots`, which must not exceed the row's length.
int countNamed(const std::array<int, kGoboColumns>& row, int slots) {
    return static_cast<int>(std::count_if(row.begin(), row.begin() + slots, [](int c) { return c != 0; }));
}

// A grid and the column of it that feeds a channel.
struct GridColumn {
    const GridHandle* grid;
    int column;
};

// The grid column that feeds the channel in the table, or nothing when the channel's trait has no
// column in that table.
std::optional<GridColumn> gridColumnOf(ProfileTableKind table, const ChannelEntry& entry) {
    // Occurrences count from 1, grid slots from 0.
    const int slot = entry.occurrence - 1;
    switch (table) {
        case ProfileTableKind::Colour:
            if (!isColourTrait(entry.trait)) return std::nullopt;
            // A slot's colours lie side by side, so the second occurrence of the colour with index
            // 2 feeds column kMixColours + 2. A negative index means the trait is no mix colour.
            if (const int colour = colourMixIndexOf(entry.trait); colour >= 0)
                return GridColumn{&kColourMixGrid, slot * kMixColours + colour};
            if (entry.trait == trait::Color) return GridColumn{&kWheelGrid, slot};
            // Reached only once the mix colours and the wheel are ruled out, so what remains is
            // looked up as a CMY row.
            return GridColumn{&kCmyGrid, slot * kCmyKinds + cmyRowOf(entry.trait)};
        case ProfileTableKind::Gobo:
            if (entry.trait != trait::GoboWheel) return std::nullopt;
            return GridColumn{&kGoboGrid, slot};
        case ProfileTableKind::Show:
            if (entry.trait != trait::Show) return std::nullopt;
            return GridColumn{&kShowGrid, slot};
    }
    return std::nullopt;
}

}  // namespace

std::vector<ChannelEntry> channelEntries(std::span<const int> traits) {
    std::vector<ChannelEntry> entries;
    entries.reserve(traits.size());
    std::array<int, trait::Count> earlier{};
    for (const int shown : traits) {
        const int t = countedTrait(shown);
        // Pre-increment makes the first channel of a trait 1. Traits Show, Generic, Show, Generic
        // get occurrences 1, 1, 2, 1.
        const int occurrence = t == trait::Generic ? 1 : ++earlier[static_cast<std::size_t>(t)];
        entries.push_back({static_cast<int>(entries.size()) + 1, t, occurrence});
    }
    return entries;
}

std::vector<ChannelEntry> channelSnapshot(const EditingState& state) {
    // walkCount must lie between 0 and the number of traits, as first() requires; nothing here
    // checks it.
    return channelEntries(
        std::span<const int>(state.traits).first(static_cast<std::size_t>(state.walkCount)));
}

std::optional<PageKind> colourSourceOf(const EditingState& state) {
    if (namesGroupZero(state.colourGroups)) return PageKind::ColourMix;
    if (namesGroupZero(state.cmyGroups)) return PageKind::Cmy;
    return std::nullopt;
}

std::vector<TableColumn> tableColumns(const EditingState& state, ProfileTableKind table) {
    // Channels without a column are skipped, so an index into this list is not a channel number.
    std::vector<TableColumn> columns;
    for (const ChannelEntry& entry : channelSnapshot(state)) {
        const std::optional<GridColumn> at = gridColumnOf(table, entry);
        // A channel past its kind's last column (only a file brings one) has none.
        if (at && at->column < at->grid->columns)
            columns.push_back({entry.channel, at->grid, at->grid->column(state, at->column)});
    }
    return columns;
}

Result<int> numberOf(const std::string& text) {
    // One pass: a save reads every cell of every table through here.
    int number = 0;
    for (const char digit : text) {
        // An empty text never enters the loop and stays 0. An overlong text is refused at its
        // first character, before the sum can overflow.
        if (digit < '0' || digit > '9' || text.size() > kValueDigits)
            return Refused{"\"" + text + "\" is not a number."};
        number = number * 10 + (digit - '0');
    }
    return number;
}

Result<std::vector<int>> valuesAt(const std::vector<TableColumn>& columns, int step) {
    std::vector<int> values;
    values.reserve(columns.size());
    for (const TableColumn& column : columns) {
        // The step is not checked here and must lie within every column's cells.
        const Result<int> value = numberOf(column.steps[static_cast<std::size_t>(step)].text);
        if (!value) return value.refusal();
        values.push_back(*value);
    }
    return values;
}

int goboColumnCount(const EditingState& state) {
    return countNamed(state.goboShowColumns[0], kGoboColumns);
}

int showColumnCount(const EditingState& state) {
    return countNamed(state.goboShowColumns[1], kShowColumns);
}

int filledCellsAt(std::span<const Cell> grid, int stepsPerColumn, int columns, int step) {
    int filled = 0;
    // Cell index is column * stepsPerColumn + step: with 24 steps, column 2 at step 5 is cell 53.
    for (int column = 0; column < columns; ++column)
        if (!grid[static_cast<std::size_t>(column * stepsPerColumn + step)].text.empty()) ++filled;
    return filled;
}

// A cell holding "0" counts as filled, since only an empty text is no value. With no columns the
// list is empty.
std::vector<int> filledSteps(std::span<const Cell> grid, int stepsPerColumn, int columns) {
    std::vector<int> steps;
    for (int step = 0; step < stepsPerColumn; ++step)
        if (filledCellsAt(grid, stepsPerColumn, columns, step) > 0) steps.push_back(step);
    return steps;
}

}  // namespace kd4
