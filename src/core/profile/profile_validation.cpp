#include "core/profile/profile_validation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_rules.h"
#include "core/profile/profile_source.h"

namespace kd4 {

namespace {

using Message = std::optional<std::string>;

Message channelRowMessage(const EditingState& state) {
    Message message;
    for (int i = 0; i < state.value; ++i) {
        if (state.ComboBoxS[i] == trait::None) message = "There attribute is empty";
        if (state.Edits[i].text.empty()) message = "There default value is empty";
        if (state.Editss[i].empty()) message = "There name is empty";
    }
    return message;
}

// A step of a group is complete when all or none of the group's colours hold a value there.
// `kinds` colours per group; named(kind, group) tells whether the map gives the colour a channel;
// column(kind, group) is its grid column.
template <typename Named, typename Column>
bool groupsComplete(std::span<const Cell> grid, int groups, int kinds, Named named, Column column) {
    for (int step = 0; step < kSteps; ++step) {
        for (int group = 0; group < groups; ++group) {
            int colours = 0, filled = 0;
            for (int kind = 0; kind < kinds; ++kind) {
                if (!named(kind, group)) continue;
                ++colours;
                if (!grid[static_cast<std::size_t>(column(kind, group) * kSteps + step)].text.empty())
                    ++filled;
            }
            if (colours >= 2 && filled != 0 && filled != colours) return false;
        }
    }
    return true;
}

bool colourStepsComplete(const EditingState& state) {
    switch (colourSourceOf(state)) {
        case ColourSource::ColourMix:
            return groupsComplete(
                state.MyList, kColourGroups, kMixColours,
                [&](int k, int g) { return state.block_Color[k][g] != 0; },
                [](int k, int g) { return g * kMixColours + k; });
        case ColourSource::Cmy:
            // The fourth CMY group is not looked at.
            return groupsComplete(
                state.MyList1, kColourGroups - 1, kCmyKinds,
                [&](int k, int g) { return state.block_ColorW_CMY[k][g] != 0; },
                [](int k, int g) { return g * kCmyKinds + k; });
        case ColourSource::None:
            break;
    }
    return true;
}

// Every step holds a value in all of the columns or in none.
bool stepsComplete(std::span<const Cell> grid, int stepsPerColumn, int columns) {
    for (int step = 0; step < stepsPerColumn; ++step) {
        const int filled = filledCellsAt(grid, stepsPerColumn, columns, step);
        if (filled > 0 && filled < columns) return false;
    }
    return true;
}

Message pendingMessage(const EditingState& state) {
    Message message;
    for (int i = 0; i < state.value; ++i) {
        switch (state.color_gobo_show_falg[i]) {
            case pending::ColourMix:
                message = "Please enter RGBWAU value of";
                break;
            case pending::GoboShow:
                message = "Please enter GoBo_Show value of";
                break;
            case pending::Cmy:
                message = "Please enter CMY-Color_W value of";
                break;
            default:
                break;
        }
    }
    return message;
}

// Whether every channel that a build's map names still carries the trait of its row. A table
// channel that has since taken a trait of no table page, or lies above a count typed since, sets
// no pending code, yet its page's map would hand its column to the next channel of its kind: the
// page is stale as after lowering the count. A channel left without a trait is refused by its own
// message first.
template <std::size_t Rows, std::size_t Slots>
bool mapStillHolds(const std::array<std::array<int, Slots>, Rows>& map,
                   const std::vector<ChannelEntry>& channels, int (*rowOf)(int)) {
    for (std::size_t row = 0; row < Rows; ++row) {
        for (const int channel : map[row]) {
            if (channel == 0) continue;
            if (channel > static_cast<int>(channels.size())) return false;
            const int t = channels[static_cast<std::size_t>(channel - 1)].trait;
            if (t != trait::None && rowOf(t) != static_cast<int>(row)) return false;
        }
    }
    return true;
}

Message staleMessage(const EditingState& state, const std::vector<ChannelEntry>& channels) {
    Message message;
    if (state.color_gobo_show_falg_1[stale::ColourMix] == 1 ||
        !mapStillHolds(state.block_Color, channels, colourMixIndexOf))
        message = "Please enter RGBWAU value of";
    if (state.color_gobo_show_falg_1[stale::Cmy] == 1 ||
        !mapStillHolds(state.block_ColorW_CMY, channels, cmyRowOf))
        message = "Please enter CMY-Color_W value of";
    if (state.color_gobo_show_falg_1[stale::GoboShow] == 1 ||
        !mapStillHolds(state.block_Gobo_Show, channels, goboShowRowOf))
        message = "Please enter GoBo_Show value of";
    return message;
}

// The trait handler's walk over the whole channel table: the first limit that a channel breaks,
// in channel order, with the handler's own message.
Message limitMessage(const std::vector<ChannelEntry>& channels) {
    const auto any = [&](bool (*is)(int)) {
        return std::any_of(channels.begin(), channels.end(),
                           [is](const ChannelEntry& e) { return is(e.trait); });
    };
    const bool anyRgb = any(isRgbTrait), anyCmy = any(isCmyTrait);
    int colourTotal = 0;
    for (const ChannelEntry& entry : channels) {
        if (isColourTrait(entry.trait) && ++colourTotal > kMostColourChannels) return kColourTotalMessage;
        if ((isRgbTrait(entry.trait) && anyCmy) || (isCmyTrait(entry.trait) && anyRgb))
            return kRgbWithCmyMessage;
        const int limit = kTraits[static_cast<std::size_t>(entry.trait)].limit;
        if (limit != kNoLimit && entry.occurrence > limit) return kTraitLimitMessage;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> validateProfile(EditingState& state) {
    state.value = state.UpDown1;
    if (state.Edit1.empty()) return "Please enter the fixtyre name ";
    if (state.value == 0) return "The number of channels can not be 0";

    Message message;
    const auto record = [&message](const Message& failed) {
        if (failed) message = failed;
    };
    const auto unless = [](bool complete, const char* failed) {
        return complete ? Message() : Message(failed);
    };
    record(channelRowMessage(state));
    record(unless(colourStepsComplete(state), "Color input error"));
    record(unless(stepsComplete(state.MyLists, kSteps, goboColumnCount(state)), "GoBo input error"));
    record(unless(stepsComplete(state.MyListss, kShowSteps, showColumnCount(state)), "Show input error"));
    record(pendingMessage(state));
    const std::vector<ChannelEntry> channels = channelSnapshot(state);
    record(staleMessage(state, channels));
    record(limitMessage(channels));
    return message;
}

}  // namespace kd4
