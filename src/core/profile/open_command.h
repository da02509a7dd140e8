#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/profile/platform.h"
#include "core/state/editing_state.h"

namespace kd4 {

// Whether the name ends in the extension (".LDF"), in any letter case of ASCII.
bool hasExtensionInAnyCase(std::string_view name, std::string_view extension);

// The text as a sentence of a message: with a full stop at its end, unless it has one (as Qt's own
// message texts do).
std::string withFullStop(std::string text);

// Whether Open takes a file of this name: one whose name ends in ".LDF", in any letter case.
bool isProfileFileName(std::string_view name);

// The whole file that an Open names; when it cannot be read, the error box tells why and there is
// nothing.
std::optional<std::string> readFileToOpen(Platform& platform, const std::string& name);

// Open (FixturePage::onOpenClicked) once the file is named, by the open dialog, the command line or a
// drop: reads the profile file `name` into the editing state, which then names it as the current
// file, exactly as given. A name that is not a profile's does nothing. A file that cannot be read,
// or that is not a well-formed profile, is refused with an error box and changes nothing. What the
// reader changed to fit the editor (a name or label cut, a value above 255) is told in one error
// box, line by line; then the page builds that Open runs show their limit messages. Returns whether a profile
// was read into the state.
bool openProfileFile(EditingState& state, Platform& platform, const std::string& name);

}  // namespace kd4
