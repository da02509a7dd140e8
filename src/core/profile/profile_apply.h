#pragma once

#include <string>
#include <vector>

#include "core/profile/profile_data.h"
#include "core/state/editing_state.h"

namespace kd4 {

// Puts an opened profile into the editing state in place of everything it held: starting from the
// state of a fresh editor (every page empty and idle, no map, no pending build, no current file),
// the name, the count as the spinner applies it, every channel row (table traits with their default
// box locked), then the builds of the pages whose tables the file carries, without a page switch,
// and the table values into the columns that the rebuilt maps name. Pages of tables the file lacks
// stay empty and idle. Returns the messages of the builds that stopped at their limits, in the
// order they ran.
std::vector<std::string> applyProfile(EditingState& state, const Profile& profile);

}  // namespace kd4
