#include "core/profile/profile_validation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_limits.h"
#include "core/fixture/trait_rules.h"
#include "core/profile/profile_source.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

using Refusal = std::optional<SaveRefusal>;

constexpr const char* kBuildColourMix = "Please enter RGBWAU value of";
constexpr const char* kBuildGoboShow = "Please enter GoBo_Show value of";
constexpr const char* kBuildCmy = "Please enter CMY-Color_W value of";

// A box of channel row `index`; while the row is not shown (a count typed without Enter), the count
// box, where the row is brought up.
FieldRef rowBox(const EditingState& state, Field box, int index) {
    if (index >= state.rowsShown) return {Field::ChannelCount};
    return {box, index};
}

// Every empty box of the channel rows, channel by channel: trait, default, label.
std::vector<SaveRefusal> channelRowRefusals(const EditingState& state) {
    std::vector<SaveRefusal> refusals;
    for (int i = 0; i < state.walkCount; ++i) {
        if (state.traits[i] == trait::None)
            refusals.push_back({"There attribute is empty", rowBox(state, Field::Trait, i)});
        if (state.defaults[i].text.empty())
            refusals.push_back({"There default value is empty", rowBox(state, Field::DefaultValue, i)});
        if (state.labels[i].empty())
            refusals.push_back({"There name is empty", rowBox(state, Field::Label, i)});
    }
    return refusals;
}

// A step of a group is complete when all or none of the group's colours hold a value there.
// `kinds` colours per group; named(kind, group) tells whether the map gives the colour a channel;
// column(kind, group) is its grid column. Returns the first cell that breaks it: the first colour
// without a value in the first step and group that is incomplete.
template <typename Named, typename Column>
std::optional<int> firstIncompleteGroupCell(std::span<const Cell> grid, int groups, int kinds, Named named,
                                            Column column) {
    for (int step = 0; step < kSteps; ++step) {
        for (int group = 0; group < groups; ++group) {
            int colours = 0, filled = 0;
            std::optional<int> firstEmpty;
            for (int kind = 0; kind < kinds; ++kind) {
                if (!named(kind, group)) continue;
                ++colours;
                const int cell = column(kind, group) * kSteps + step;
                if (!grid[static_cast<std::size_t>(cell)].text.empty())
                    ++filled;
                else if (!firstEmpty)
                    firstEmpty = cell;
            }
            if (colours >= 2 && filled != 0 && filled != colours) return firstEmpty;
        }
    }
    return std::nullopt;
}

Refusal colourRefusal(const EditingState& state) {
    std::optional<int> cell;
    Field grid = Field::ColourMixCell;
    const std::optional<PageKind> source = colourSourceOf(state);
    if (source == PageKind::ColourMix) {
        cell = firstIncompleteGroupCell(
            state.colourMixCells, kColourGroups, kMixColours,
            [&](int k, int g) { return state.colourGroups[k][g] != 0; },
            [](int k, int g) { return g * kMixColours + k; });
    } else if (source == PageKind::Cmy) {
        // The fourth CMY group is not looked at.
        grid = Field::CmyCell;
        cell = firstIncompleteGroupCell(
            state.cmyCells, kColourGroups - 1, kCmyKinds,
            [&](int k, int g) { return state.cmyGroups[k][g] != 0; },
            [](int k, int g) { return g * kCmyKinds + k; });
    }
    if (!cell) return std::nullopt;
    return SaveRefusal{"Color input error", {grid, *cell}};
}

// Every step holds a value in all of the columns or in none. Returns the first cell that breaks it:
// the first column without a value in the first incomplete step.
std::optional<int> firstIncompleteStepCell(std::span<const Cell> grid, int stepsPerColumn, int columns) {
    for (int step = 0; step < stepsPerColumn; ++step) {
        const int filled = filledCellsAt(grid, stepsPerColumn, columns, step);
        if (filled == 0 || filled == columns) continue;
        for (int column = 0; column < columns; ++column) {
            const int cell = column * stepsPerColumn + step;
            if (grid[static_cast<std::size_t>(cell)].text.empty()) return cell;
        }
    }
    return std::nullopt;
}

Refusal stepsRefusal(const EditingState& state, const GridHandle& grid, int columns, const char* message) {
    if (const std::optional<int> cell = firstIncompleteStepCell(grid.cells(state), grid.steps, columns))
        return SaveRefusal{message, {grid.field, *cell}};
    return std::nullopt;
}

Refusal pendingRefusal(const EditingState& state) {
    Refusal refusal;
    for (int i = 0; i < state.walkCount; ++i) {
        switch (state.pendingPages[i]) {
            case pending::ColourMix:
                refusal = SaveRefusal{kBuildColourMix, {}, PageKind::ColourMix};
                break;
            case pending::GoboShow:
                refusal = SaveRefusal{kBuildGoboShow, {}, PageKind::GoboShow};
                break;
            case pending::Cmy:
                refusal = SaveRefusal{kBuildCmy, {}, PageKind::Cmy};
                break;
            default:
                break;
        }
    }
    return refusal;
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

Refusal staleRefusal(const EditingState& state, const std::vector<ChannelEntry>& channels) {
    Refusal refusal;
    if (state.stalePages[stale::ColourMix] == 1 ||
        !mapStillHolds(state.colourGroups, channels, colourMixIndexOf))
        refusal = SaveRefusal{kBuildColourMix, {}, PageKind::ColourMix};
    if (state.stalePages[stale::Cmy] == 1 || !mapStillHolds(state.cmyGroups, channels, cmyRowOf))
        refusal = SaveRefusal{kBuildCmy, {}, PageKind::Cmy};
    if (state.stalePages[stale::GoboShow] == 1 ||
        !mapStillHolds(state.goboShowColumns, channels, goboShowRowOf))
        refusal = SaveRefusal{kBuildGoboShow, {}, PageKind::GoboShow};
    return refusal;
}

// The limit rule over the whole channel table, RGB beside CMY in either order: each limit that the
// channels break, at the first channel that breaks it, in channel order, with the handler's own
// message; the fault is that channel's trait.
std::vector<SaveRefusal> limitRefusals(const EditingState& state, const std::vector<ChannelEntry>& channels) {
    std::vector<int> traits;
    for (const ChannelEntry& entry : channels)
        traits.push_back(entry.trait);
    std::vector<SaveRefusal> refusals;
    for (const LimitBreak& broken : limitBreaks(traits))
        refusals.push_back({broken.message, rowBox(state, Field::Trait, static_cast<int>(broken.index))});
    return refusals;
}

// The checks of a save past the name and the count, in their order, each with every fault it finds.
std::vector<std::vector<SaveRefusal>> checksOf(const EditingState& state) {
    const auto listed = [](Refusal refusal) {
        return refusal ? std::vector<SaveRefusal>{std::move(*refusal)} : std::vector<SaveRefusal>{};
    };
    const std::vector<ChannelEntry> channels = channelSnapshot(state);
    return {channelRowRefusals(state),
            listed(colourRefusal(state)),
            listed(stepsRefusal(state, kGoboGrid, goboColumnCount(state), "GoBo input error")),
            listed(stepsRefusal(state, kShowGrid, showColumnCount(state), "Show input error")),
            listed(pendingRefusal(state)),
            listed(staleRefusal(state, channels)),
            limitRefusals(state, channels)};
}

// A profile without a name or without channels is refused before anything else is looked at.
Refusal emptyProfileRefusal(const EditingState& state) {
    if (state.fixtureName.empty()) return SaveRefusal{"Please enter the fixtyre name ", {Field::FixtureName}};
    if (state.walkCount == 0)
        return SaveRefusal{"The number of channels can not be 0", {Field::ChannelCount}};
    return std::nullopt;
}

}  // namespace

std::optional<SaveRefusal> validateProfile(EditingState& state) {
    state.walkCount = state.shownCount;
    if (Refusal refusal = emptyProfileRefusal(state)) return refusal;

    // The last check that fails decides; within the channel rows the last empty box, within the
    // limit walk the first limit broken.
    const std::vector<std::vector<SaveRefusal>> checks = checksOf(state);
    Refusal refusal;
    for (std::size_t check = 0; check < checks.size(); ++check) {
        if (checks[check].empty()) continue;
        refusal = check == 0 ? checks[check].back() : checks[check].front();
    }
    return refusal;
}

std::vector<SaveRefusal> profileProblems(EditingState& state) {
    state.walkCount = state.shownCount;
    if (Refusal refusal = emptyProfileRefusal(state)) return {std::move(*refusal)};
    std::vector<SaveRefusal> problems;
    for (std::vector<SaveRefusal>& check : checksOf(state))
        problems.insert(problems.end(), std::make_move_iterator(check.begin()),
                        std::make_move_iterator(check.end()));
    return problems;
}

}  // namespace kd4
