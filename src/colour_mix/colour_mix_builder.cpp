/*
 * Neither function touches the state; the build returns a default outcome.
 */
#include "colour_mix/colour_mix_builder.h"

namespace kd4 {

BuildOutcome buildColourMix(EditingState&) { return {}; }

void resetColourMixPage(EditingState&) {}

}  // namespace kd4
