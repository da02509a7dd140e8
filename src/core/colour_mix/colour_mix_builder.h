#pragma once

#include "core/state/build_outcome.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The colour-mix build: groups the colour channels, captions and opens the columns in use, fills
// the presets of changed groups, empties the columns out of use and clears the page's pending
// codes and stale flag. Stops with "<Colour> 属性超出最大数量" when a colour has more than four channels.
BuildOutcome buildColourMix(EditingState& state);

// The page's idle look: every cell idle, every header idle with "CHX"; texts stay.
void resetColourMixPage(EditingState& state);

}  // namespace kd4
