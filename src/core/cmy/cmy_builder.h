#pragma once

#include "core/state/build_outcome.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The CMY build: CMY groups and colour wheels, presets for changed complete groups, "0" for changed
// incomplete ones, wheel columns keeping their values. Stops with "<Kind> 属性超出最大数量" when a
// kind has more than four channels; the caller still switches to the page.
BuildOutcome buildCmy(EditingState& state);

// The page's idle look: every CMY and wheel cell idle, every header idle with "CHX"; texts stay.
void resetCmyPage(EditingState& state);

}  // namespace kd4
