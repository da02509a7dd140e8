#pragma once

#include "core/state/build_outcome.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The colour-mix build: groups the colour channels, captions and opens the columns in use, fills
// the presets of new or changed columns (a column fed by the channel that fed it at the last build
// keeps its values, unless they are still the preset it got then), empties the columns out of use
// and clears the page's pending codes and stale flag. Stops with "<Colour> 属性超出最大数量" when a
// colour has more than four channels. When it refilled values the user typed, its message says
// which ("the red steps of group 1 were refilled from the presets; Ctrl+Z gives them back").
BuildOutcome buildColourMix(EditingState& state);

// The page's idle look: every cell idle, every header idle with "CHX"; texts stay.
void resetColourMixPage(EditingState& state);

}  // namespace kd4
