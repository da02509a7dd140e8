/*
 * Hands back a default outcome for a build and leaves the state untouched.
 */
#include "gobo_show/gobo_show_builder.h"

namespace kd4 {

BuildOutcome buildGoboShow(EditingState&) { return {}; }

void resetGoboShowPage(EditingState&) {}

}  // namespace kd4
