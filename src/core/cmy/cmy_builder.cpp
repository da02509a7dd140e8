#include "core/cmy/cmy_builder.h"

#include "core/cmy/cmy_presets.h"
#include "core/fixture/trait_catalogue.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

constexpr std::array<const StepRun*, kCmyKinds> kRuns = {&C_1, &M_1, &Y_1};

bool isComplete(const EditingState& state, int group) {
    const auto& map = state.block_ColorW_CMY;
    return map[0][group] != 0 && map[1][group] != 0 && map[2][group] != 0;
}

}  // namespace

BuildOutcome buildCmy(EditingState& state) {
    const BuildFlag building(state.cut_3);
    takeChannelCount(state);

    // The k-th Cyan, Magenta and Yellow form group k; the k-th Color feeds wheel column k.
    auto& map = state.block_ColorW_CMY;
    const std::array<int*, 4> counts = {&state.C, &state.M, &state.Y, &state.Color_W};
    for (int* count : counts)
        *count = 0;
    map = {};
    for (int i = 1; i <= state.value; ++i) {
        const int row = cmyRowOf(state.ComboBoxS[i - 1]);
        if (row >= 0) dealChannel(map[row], *counts[row], i);
    }
    clearPending(state, pending::Cmy, stale::Cmy);
    // The wheels have no presets, so only the CMY rows make a group new.
    forgetChangedGroups(map, state.block_ColorW_CMY_list, kCmyKinds);

    if (auto message = overLimitMessage({{"Cyan", state.C, kColourGroups},
                                         {"Magenta", state.M, kColourGroups},
                                         {"Yellow", state.Y, kColourGroups},
                                         {"Color", state.Color_W, kColourGroups}}))
        return {false, std::move(message)};

    for (int r = 0; r < kCmyKinds; ++r) {
        for (int g = 0; g < kColourGroups; ++g) {
            const int column = g * kCmyKinds + r;
            const auto cells = kCmyGrid.column(state, column);
            // An entry that differs from the snapshot belongs to a new or changed group.
            if (layOutColumn(cells, state.Memoss5[column], map[r][g], g < *counts[r]) &&
                map[r][g] != state.block_ColorW_CMY_list[r][g])
                writeRun(cells, isComplete(state, g) ? *kRuns[r] : kZeroRun);
        }
    }
    // A wheel column keeps whatever values it holds.
    for (int w = 0; w < kColourGroups; ++w)
        layOutColumn(kWheelGrid.column(state, w), state.Memos4[w], map[kWheelRow][w], w < state.Color_W);

    state.block_ColorW_CMY_list = map;
    return {};
}

void resetCmyPage(EditingState& state) {
    idleCells(state.MyList1);
    idleCells(state.MyList2);
    idleHeaders(state.Memoss5);
    idleHeaders(state.Memos4);
}

}  // namespace kd4
