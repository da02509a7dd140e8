#include "core/cmy/cmy_builder.h"

#include "core/cmy/cmy_presets.h"
#include "core/fixture/trait_catalogue.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

constexpr std::array<const StepRun*, kCmyKinds> kRuns = {&kCmyCyan, &kCmyMagenta, &kCmyYellow};

bool isComplete(const EditingState& state, int group) {
    const auto& map = state.cmyGroups;
    return map[0][group] != 0 && map[1][group] != 0 && map[2][group] != 0;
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
    // The wheels have no presets, so only the CMY rows make a group new.
    forgetChangedGroups(map, state.cmyGroupsAtLastBuild, kCmyKinds);

    if (auto message = overLimitMessage({{"Cyan", state.cyanCount, kColourGroups},
                                         {"Magenta", state.magentaCount, kColourGroups},
                                         {"Yellow", state.yellowCount, kColourGroups},
                                         {"Color", state.wheelCount, kColourGroups}}))
        return {false, std::move(message)};

    for (int r = 0; r < kCmyKinds; ++r) {
        for (int g = 0; g < kColourGroups; ++g) {
            const int column = g * kCmyKinds + r;
            const auto cells = kCmyGrid.column(state, column);
            // An entry that differs from the snapshot belongs to a new or changed group.
            if (layOutColumn(cells, state.cmyHeaders[column], map[r][g], g < *counts[r]) &&
                map[r][g] != state.cmyGroupsAtLastBuild[r][g])
                writeRun(cells, isComplete(state, g) ? *kRuns[r] : kZeroRun);
        }
    }
    // A wheel column keeps whatever values it holds.
    for (int w = 0; w < kColourGroups; ++w)
        layOutColumn(kWheelGrid.column(state, w), state.wheelHeaders[w], map[kWheelRow][w],
                     w < state.wheelCount);

    state.cmyGroupsAtLastBuild = map;
    return {};
}

void resetCmyPage(EditingState& state) {
    idleCells(state.cmyCells);
    idleCells(state.wheelCells);
    idleHeaders(state.cmyHeaders);
    idleHeaders(state.wheelHeaders);
}

}  // namespace kd4
