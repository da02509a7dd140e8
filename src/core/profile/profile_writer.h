#pragma once

#include <string>

#include "core/profile/profile_data.h"

namespace kd4 {

// The bytes of the profile file: the template with the DEVICE and CHANNEL lines, the DMX lines and
// the colour, gobo and show tables put in; every other template line as it stands. The CHANNEL line
// counts the profile's channels. Names and labels are written as they are, so they must fit their
// fields (profileOf cuts them). The template itself is never changed.
std::string composeProfile(const Profile& profile);

}  // namespace kd4
