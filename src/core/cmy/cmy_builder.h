#pragma once

#include "core/state/build_outcome.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The CMY build: CMY groups and colour wheels; a new or changed CMY column takes the preset of its
// group (the CMY run when the group is complete, else "0"), a column fed by the channel that fed
// it at the last build keeps its values unless they are still the preset it got then, and wheel
// columns keep their values. When it refilled values the user typed, its message says which. Stops
// with "<Kind> 属性超出最大数量" when a kind has more than four channels; the caller still switches
// to the page.
BuildOutcome buildCmy(EditingState& state);

// The page's idle look: every CMY and wheel cell idle, every header idle with "CHX"; texts stay.
void resetCmyPage(EditingState& state);

}  // namespace kd4
