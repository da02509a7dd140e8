#include "core/profile/profile_apply.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/gobo_show/gobo_show_builder.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

// Traits are set without the trait change rules: a file may hold more than the fixture page lets
// the user choose, and its builds report that.
void applyChannels(EditingState& state, const Profile& profile) {
    state.fixtureName = profile.name;
    state.shownCount = static_cast<int>(profile.channels.size());
    applyChannelCount(state);
    for (std::size_t i = 0; i < profile.channels.size(); ++i) {
        const ProfileChannel& channel = profile.channels[i];
        state.traits[i] = channel.trait;
        state.labels[i] = channel.label;
        state.defaults[i] = isTableTrait(channel.trait)
                                ? DefaultBox{"0", true}
                                : DefaultBox{std::to_string(channel.defaultValue), false};
    }
}

// A column fed by `channel` takes that channel's values from the table, step by step, and is empty
// after the table's last step. A column whose channel the table does not list keeps what the build
// left in it.
void fillColumn(std::span<Cell> cells, const ProfileTable& table, int channel) {
    if (channel == 0) return;
    const auto found = std::find(table.channels.rbegin(), table.channels.rend(), channel);
    if (found == table.channels.rend()) return;
    const auto column = static_cast<std::size_t>(std::distance(found, table.channels.rend()) - 1);
    for (std::size_t s = 0; s < cells.size(); ++s)
        cells[s].text = s < table.rows.size() ? std::to_string(table.rows[s][column]) : std::string();
}

void fillColourTables(EditingState& state, const ProfileTable& table) {
    for (int g = 0; g < kColourGroups; ++g) {
        for (int k = 0; k < kMixColours; ++k)
            fillColumn(kColourMixGrid.column(state, g * kMixColours + k), table, state.colourGroups[k][g]);
        for (int kind = 0; kind < kCmyKinds; ++kind)
            fillColumn(kCmyGrid.column(state, g * kCmyKinds + kind), table, state.cmyGroups[kind][g]);
        fillColumn(kWheelGrid.column(state, g), table, state.cmyGroups[kWheelRow][g]);
    }
}

void fillGoboTable(EditingState& state, const ProfileTable& table) {
    for (int j = 0; j < kGoboColumns; ++j)
        fillColumn(kGoboGrid.column(state, j), table, state.goboShowColumns[0][j]);
}

void fillShowTable(EditingState& state, const ProfileTable& table) {
    for (int j = 0; j < kShowColumns; ++j)
        fillColumn(kShowGrid.column(state, j), table, state.goboShowColumns[1][j]);
}

}  // namespace

std::vector<std::string> applyProfile(EditingState& state, const Profile& profile) {
    std::vector<std::string> messages;
    const auto build = [&messages](const BuildOutcome& outcome) {
        if (outcome.message) messages.push_back(*outcome.message);
    };

    // The profile replaces the one before as a whole: nothing of another fixture (its maps, its
    // tables, a pending build) may reach the file that this one saves to.
    state = EditingState{};
    applyChannels(state, profile);
    if (profile.colour) {
        build(buildColourMix(state));
        build(buildCmy(state));
        fillColourTables(state, *profile.colour);
    }
    // One Gobo/Show build serves both of its tables, so that its limit message comes once.
    if (profile.gobo || profile.show) {
        build(buildGoboShow(state));
        if (profile.gobo) fillGoboTable(state, *profile.gobo);
        if (profile.show) fillShowTable(state, *profile.show);
    }
    return messages;
}

}  // namespace kd4
