#include "core/profile/profile_of.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/fixture/channel_rows.h"
#include "core/profile/gbk_prefix.h"
#include "core/profile/profile_source.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

Result<ProfileTable> tableOf(const std::vector<TableColumn>& columns, const std::vector<int>& steps) {
    ProfileTable table;
    for (const TableColumn& column : columns)
        table.channels.push_back(column.channel);
    for (const int step : steps) {
        Result<std::vector<int>> row = valuesAt(columns, step);
        if (!row) return row.refusal();
        table.rows.push_back(std::move(row).value());
    }
    return table;
}

// Puts a table into the profile, or tells why it cannot be.
std::optional<Refused> put(std::optional<ProfileTable>& into, Result<ProfileTable> table) {
    if (!table) return table.refusal();
    into = std::move(table).value();
    return std::nullopt;
}

// The steps up to the last one in which any column of the colour table holds a value, whichever grid
// each column comes from, so that a colour wheel beside colour-mix channels keeps the steps that only
// the wheel fills.
std::vector<int> colourSteps(const std::vector<TableColumn>& columns) {
    int last = 0;
    for (const TableColumn& column : columns)
        for (int step = 0; step < kSteps; ++step)
            if (!column.steps[static_cast<std::size_t>(step)].text.empty()) last = std::max(last, step + 1);
    std::vector<int> steps;
    for (int step = 0; step < last; ++step)
        steps.push_back(step);
    return steps;
}

}  // namespace

Result<Profile> profileOf(const EditingState& state) {
    Profile profile;
    profile.name = state.fixtureName;
    // A label filled in from code can be longer than its field ("----------"); the file holds the
    // six bytes that the field takes.
    for (const ChannelEntry& entry : channelSnapshot(state)) {
        const auto i = static_cast<std::size_t>(entry.channel - 1);
        const Result<int> defaultValue = numberOf(state.defaults[i].text);
        if (!defaultValue) return defaultValue.refusal();
        profile.channels.push_back({entry.trait, *defaultValue, gbkPrefix(state.labels[i], kLabelBytes)});
    }
    if (colourSourceOf(state)) {
        const std::vector<TableColumn> columns = tableColumns(state, ProfileTableKind::Colour);
        if (auto refused = put(profile.colour, tableOf(columns, colourSteps(columns)))) return *refused;
    }
    if (state.goboShowColumns[0][0] != 0) {
        const std::vector<int> steps =
            filledSteps(kGoboGrid.cells(state), kGoboGrid.steps, goboColumnCount(state));
        if (auto refused = put(profile.gobo, tableOf(tableColumns(state, ProfileTableKind::Gobo), steps)))
            return *refused;
    }
    if (state.goboShowColumns[1][0] != 0) {
        const std::vector<int> steps =
            filledSteps(kShowGrid.cells(state), kShowGrid.steps, showColumnCount(state));
        if (auto refused = put(profile.show, tableOf(tableColumns(state, ProfileTableKind::Show), steps)))
            return *refused;
    }
    return profile;
}

}  // namespace kd4
