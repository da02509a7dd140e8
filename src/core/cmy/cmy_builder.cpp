#include "core/cmy/cmy_builder.h"

#include <string>
#include <vector>

#include "core/cmy/cmy_presets.h"
#include "core/fixture/trait_catalogue.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

constexpr std::array<const StepRun*, kCmyKinds> kRuns = {&kCmyCyan, &kCmyMagenta, &kCmyYellow};
// The kinds as the note on refilled columns names them.
constexpr std::array<const char*, kCmyKinds> kKindWords = {"cyan", "magenta", "yellow"};

using CmyMap = std::array<std::array<int, kColourGroups>, 4>;

// The preset of kind `row` in group `group` of the map: the CMY run in a complete group, else "0".
const StepRun& presetFor(const CmyMap& map, int row, int group) {
    const bool complete = map[0][group] != 0 && map[1][group] != 0 && map[2][group] != 0;
    return complete ? *kRuns[row] : kZeroRun;
}

}  // namespace

BuildOutcome buildCmy(EditingState& state) {
    const BuildFlag building(state.buildingCmy);
    takeChannelCount(state);

    // The k-th Cyan, Magenta and Yellow form group k; the k-th Color feeds wheel column k.
    auto& map = state.cmyGroups;
    const std::array<int*, 4> counts = {&state.cyanCount, &state.magentaCount, &state.yellowCount,
                                        &state.wheelCount};
    for (int* count : counts)
        *count = 0;
    map = {};
    for (int i = 1; i <= state.walkCount; ++i) {
        const int row = cmyRowOf(state.traits[i - 1]);
        if (row >= 0) dealChannel(map[row], *counts[row], i);
    }
    clearPending(state, pending::Cmy, stale::Cmy);

    if (auto message = overLimitMessage({{"Cyan", state.cyanCount, kColourGroups},
                                         {"Magenta", state.magentaCount, kColourGroups},
                                         {"Yellow", state.yellowCount, kColourGroups},
                                         {"Color", state.wheelCount, kColourGroups}}))
        return {false, std::move(message)};

    const CmyMap& last = state.cmyGroupsAtLastBuild;
    std::vector<std::string> refilled;
    for (int g = 0; g < kColourGroups; ++g) {
        for (int r = 0; r < kCmyKinds; ++r) {
            const int column = g * kCmyKinds + r;
            const auto cells = kCmyGrid.column(state, column);
            if (!layOutColumn(cells, state.cmyHeaders[column], map[r][g], g < *counts[r])) continue;
            // A column keeps its values while the channel that fed it at the last build feeds it.
            const StepRun* lastRun = last[r][g] != 0 ? &presetFor(last, r, g) : nullptr;
            if (fillFromPresets(cells, map[r][g] == last[r][g], lastRun, presetFor(map, r, g)))
                refilled.push_back(std::string("the ") + kKindWords[r] + " steps of group " +
                                   std::to_string(g + 1));
        }
    }
    // A wheel column keeps whatever values it holds.
    for (int w = 0; w < kColourGroups; ++w)
        layOutColumn(kWheelGrid.column(state, w), state.wheelHeaders[w], map[kWheelRow][w],
                     w < state.wheelCount);

    state.cmyGroupsAtLastBuild = map;
    return {true, refilledMessage(refilled)};
}

void resetCmyPage(EditingState& state) {
    idleCells(state.cmyCells);
    idleCells(state.wheelCells);
    idleHeaders(state.cmyHeaders);
    idleHeaders(state.wheelHeaders);
}

}  // namespace kd4
