#include "core/colour_mix/colour_mix_builder.h"

#include <algorithm>
#include <string>
#include <vector>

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
    {kRgb | kW | kA | kU,
     {&kSixColourRed, &kSixColourGreen, &kSixColourBlue, &kSixColourWhite, &kSixColourAmber, &kSixColourUv}},
    {kRgb | kW | kA,
     {&kFiveColourRed, &kFiveColourGreen, &kFiveColourBlue, &kFiveColourFirstExtra, &kFiveColourSecondExtra,
      nullptr}},
    {kRgb | kW | kU,
     {&kFiveColourRed, &kFiveColourGreen, &kFiveColourBlue, &kFiveColourFirstExtra, nullptr,
      &kFiveColourSecondExtra}},
    {kRgb | kA | kU,
     {&kFiveColourRed, &kFiveColourGreen, &kFiveColourBlue, nullptr, &kFiveColourSecondExtra,
      &kFiveColourFirstExtra}},
    {kRgb | kW, {&kFourColourRed, &kFourColourGreen, &kFourColourBlue, &kFourColourExtra, nullptr, nullptr}},
    {kRgb | kA, {&kFourColourRed, &kFourColourGreen, &kFourColourBlue, nullptr, &kFourColourExtra, nullptr}},
    {kRgb | kU, {&kFourColourRed, &kFourColourGreen, &kFourColourBlue, nullptr, nullptr, &kFourColourExtra}},
    {kRgb, {&kThreeColourRed, &kThreeColourGreen, &kThreeColourBlue, nullptr, nullptr, nullptr}},
}};

// The preset of colour `colour` in a group of make-up `makeup` that holds it.
const StepRun& presetFor(Makeup makeup, int colour) {
    const auto* choice = std::find_if(kPresetChoices.begin(), kPresetChoices.end(),
                                      [makeup](const PresetChoice& c) { return c.makeup == makeup; });
    return choice == kPresetChoices.end() ? kZeroRun : *choice->runs[colour];
}

using ColourMap = std::array<std::array<int, kColourGroups>, kMixColours>;

Makeup makeupOf(const ColourMap& map, int group) {
    Makeup makeup = 0;
    for (int c = 0; c < kMixColours; ++c)
        if (map[c][group] != 0) makeup |= has(c);
    return makeup;
}

// The colours as the note on refilled columns names them, in column order.
constexpr std::array<const char*, kMixColours> kColourWords = {"red",   "green", "blue",
                                                               "white", "amber", "UV"};

}  // namespace

BuildOutcome buildColourMix(EditingState& state) {
    takeChannelCount(state);
    const BuildFlag building(state.buildingColourMix);

    // The k-th channel of each colour goes to group k, whatever the other colours do.
    const std::array<int*, kMixColours> counts = {&state.redCount,   &state.greenCount, &state.blueCount,
                                                  &state.whiteCount, &state.amberCount, &state.uvCount};
    for (int* count : counts)
        *count = 0;
    state.colourGroups = {};
    for (int i = 1; i <= state.walkCount; ++i) {
        const int c = colourMixIndexOf(state.traits[i - 1]);
        if (c >= 0) dealChannel(state.colourGroups[c], *counts[c], i);
    }
    clearPending(state, pending::ColourMix, stale::ColourMix);

    if (auto message = overLimitMessage({{"Red", state.redCount, kColourGroups},
                                         {"Green", state.greenCount, kColourGroups},
                                         {"Blue", state.blueCount, kColourGroups},
                                         {"White", state.whiteCount, kColourGroups},
                                         {"Amber", state.amberCount, kColourGroups},
                                         {"Violet", state.uvCount, kColourGroups}}))
        return {false, std::move(message)};

    const ColourMap& last = state.colourGroupsAtLastBuild;
    std::vector<std::string> refilled;
    for (int g = 0; g < kColourGroups; ++g) {
        for (int c = 0; c < kMixColours; ++c) {
            const int column = g * kMixColours + c;
            const auto cells = kColourMixGrid.column(state, column);
            int& entry = state.colourGroups[c][g];
            if (!layOutColumn(cells, state.colourMixHeaders[column], entry, g < *counts[c])) continue;
            // A column keeps its values while the channel that fed it at the last build feeds it.
            const StepRun* lastRun = last[c][g] != 0 ? &presetFor(makeupOf(last, g), c) : nullptr;
            if (fillFromPresets(cells, entry == last[c][g], lastRun,
                                presetFor(makeupOf(state.colourGroups, g), c)))
                refilled.push_back(std::string("the ") + kColourWords[c] + " steps of group " +
                                   std::to_string(g + 1));
        }
    }
    state.colourGroupsAtLastBuild = state.colourGroups;
    return {true, refilledMessage(refilled)};
}

void resetColourMixPage(EditingState& state) {
    idleCells(state.colourMixCells);
    idleHeaders(state.colourMixHeaders);
}

}  // namespace kd4
