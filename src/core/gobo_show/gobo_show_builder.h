#pragma once

#include "core/state/build_outcome.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The Gobo/Show build: gobo and show columns in channel order, captions, columns out of use
// emptied. Stops with "Gobo 属性超出最大数量" / "Show 属性超出最大数量" above five gobos or four shows.
BuildOutcome buildGoboShow(EditingState& state);

// The page's idle look: every gobo and show cell idle, every header idle with "CHX"; texts stay.
void resetGoboShowPage(EditingState& state);

}  // namespace kd4
