#pragma once

#include <string_view>

#include "core/profile/platform.h"
#include "core/state/editing_state.h"

namespace kd4 {

// Whether Open takes a file of this name: one whose name ends in ".LDF", in any letter case.
bool isProfileFileName(std::string_view name);

// Open (TForm1::Button1Click): asks for a profile file and reads it into the editing state, which
// then names it as the current file, exactly as the dialog returned it. Cancel, or a name that is
// not a profile's, does nothing. A file that cannot be read, or that is not a well-formed profile,
// is refused with an error box and changes nothing. The page builds that Open runs show their
// limit messages. Returns whether a profile was read into the state.
bool openProfile(EditingState& state, Platform& platform);

}  // namespace kd4
