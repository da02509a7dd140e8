#pragma once

#include "core/profile/profile_data.h"
#include "core/state/editing_state.h"
#include "core/state/result.h"

namespace kd4 {

// The profile that the editing state makes, as Save writes it (the inverse of applyProfile):
// channels 1 ... walkCount with their traits, defaults and labels cut to their fields; the colour table
// when a colour map names a channel in group 0, with a row for every step up to the last one in
// which a column holds a value; the gobo and show tables when the Gobo/Show build gave them a
// channel, with a row for each step in which a column that the build opened holds a value. Call it
// once validateProfile() has passed, whose checks it relies on. A default or cell text that is not
// a number (only pasting brings one in) is refused with numberOf's message.
Result<Profile> profileOf(const EditingState& state);

}  // namespace kd4
