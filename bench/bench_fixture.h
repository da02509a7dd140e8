#pragma once

#include "core/state/editing_state.h"

namespace kd4::bench {

// The largest fixture the editor takes: 36 channels, of which 24 are colour channels (four groups of
// red, green, blue, white and amber, and four colour wheels), five gobos, four shows, pan, tilt and
// dimmer. Rows, traits, labels and defaults are set as the fixture page would leave them.
void fillFullFixture(EditingState& state);

// Builds the three table pages for the fixture and fills every cell in use.
void fillAllTables(EditingState& state);

// The full fixture with its three table pages built and every cell in use filled.
EditingState fullProfile();

}  // namespace kd4::bench
