#pragma once

#include <string>

#include "core/state/editing_state.h"

namespace kd4 {

// The bytes of the profile file for the state: the template with the DEVICE and CHANNEL lines, the
// DMX lines and the colour, gobo and show tables put in; every other template line as it stands.
// Reads channels 1 ... value; call it once validateProfile() has passed, whose checks it relies on.
// The template itself is never changed. Throws std::invalid_argument for a default or cell text
// that is not a number of at most three digits (only pasting can bring one in).
std::string composeProfile(const EditingState& state);

}  // namespace kd4
