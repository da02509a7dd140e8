/*
 * Leaves the editing state untouched: the build returns a default outcome.
 */
#include "cmy/cmy_builder.h"

namespace kd4 {

BuildOutcome buildCmy(EditingState&) { return {}; }

void resetCmyPage(EditingState&) {}

}  // namespace kd4
