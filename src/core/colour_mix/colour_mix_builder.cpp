#include "core/colour_mix/colour_mix_builder.h"

#include <algorithm>

#include "core/colour_mix/colour_mix_presets.h"
#include "core/fixture/trait_catalogue.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

namespace {

// The colours a group holds, bit c for colour index c.
using Makeup = unsigned;
constexpr Makeup has(int colour) {
    return 1u << colour;
}
constexpr Makeup kRgb = has(0) | has(1) | has(2);
constexpr Makeup kW = has(3), kA = has(4), kU = has(5);

// The preset of each column of a group, by the group's make-up; nullptr where the group holds no
// such colour. A group that lacks R, G or B is in no row and gets "0" in every column.
struct PresetChoice {
    Makeup makeup;
    std::array<const StepRun*, kMixColours> runs;
};
constexpr std::array<PresetChoice, 8> kPresetChoices = {{
    {kRgb | kW | kA | kU, {&data_R, &data_G, &data_B, &data_W, &data_A, &data_U}},
    {kRgb | kW | kA, {&R_1, &G_1, &B_1, &W_1, &A_1, nullptr}},
    {kRgb | kW | kU, {&R_1, &G_1, &B_1, &W_1, nullptr, &A_1}},
    {kRgb | kA | kU, {&R_1, &G_1, &B_1, nullptr, &A_1, &W_1}},
    {kRgb | kW, {&R_2, &G_2, &B_2, &W_2, nullptr, nullptr}},
    {kRgb | kA, {&R_2, &G_2, &B_2, nullptr, &W_2, nullptr}},
    {kRgb | kU, {&R_2, &G_2, &B_2, nullptr, nullptr, &W_2}},
    {kRgb, {&R_3, &G_3, &B_3, nullptr, nullptr, nullptr}},
}};

// The preset of colour `colour` in a group of make-up `makeup` that holds it.
const StepRun& presetFor(Makeup makeup, int colour) {
    const auto* choice = std::find_if(kPresetChoices.begin(), kPresetChoices.end(),
                                      [makeup](const PresetChoice& c) { return c.makeup == makeup; });
    return choice == kPresetChoices.end() ? kZeroRun : *choice->runs[colour];
}

Makeup makeupOf(const EditingState& state, int group) {
    Makeup makeup = 0;
    for (int c = 0; c < kMixColours; ++c)
        if (state.block_Color[c][group] != 0) makeup |= has(c);
    return makeup;
}

}  // namespace

BuildOutcome buildColourMix(EditingState& state) {
    takeChannelCount(state);
    const BuildFlag building(state.cut_1);

    // The k-th channel of each colour goes to group k, whatever the other colours do.
    const std::array<int*, kMixColours> counts = {&state.R, &state.G, &state.B, &state.W, &state.A, &state.U};
    for (int* count : counts)
        *count = 0;
    state.block_Color = {};
    for (int i = 1; i <= state.value; ++i) {
        const int c = colourMixIndexOf(state.ComboBoxS[i - 1]);
        if (c >= 0) dealChannel(state.block_Color[c], *counts[c], i);
    }
    clearPending(state, pending::ColourMix, stale::ColourMix);
    forgetChangedGroups(state.block_Color, state.block_Color_list);

    if (auto message = overLimitMessage({{"Red", state.R, kColourGroups},
                                         {"Green", state.G, kColourGroups},
                                         {"Blue", state.B, kColourGroups},
                                         {"White", state.W, kColourGroups},
                                         {"Amber", state.A, kColourGroups},
                                         {"Violet", state.U, kColourGroups}}))
        return {false, std::move(message)};

    std::array<Makeup, kColourGroups> makeups{};
    for (int g = 0; g < kColourGroups; ++g)
        makeups[g] = makeupOf(state, g);

    for (int c = 0; c < kMixColours; ++c) {
        for (int g = 0; g < kColourGroups; ++g) {
            const int column = g * kMixColours + c;
            const auto cells = kColourMixGrid.column(state, column);
            int& entry = state.block_Color[c][g];
            // An entry that differs from the snapshot belongs to a new or changed group.
            if (layOutColumn(cells, state.Memos[column], entry, g < *counts[c]) &&
                entry != state.block_Color_list[c][g])
                writeRun(cells, presetFor(makeups[g], c));
        }
    }
    state.block_Color_list = state.block_Color;
    return {};
}

void resetColourMixPage(EditingState& state) {
    idleCells(state.MyList);
    idleHeaders(state.Memos);
}

}  // namespace kd4
