#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/profile/profile_data.h"

namespace kd4 {

// Why a text is not a profile: the line (counted from 1) and what is wrong there.
struct ProfileError {
    int line = 0;
    std::string what;

    bool operator==(const ProfileError&) const = default;
};

// Reads the bytes of a profile file. The sections are found in their fixed order, each only where a
// line begins with its keyword, so that a name, a label or a comment never counts as one. A text
// that is not a well-formed profile is refused whole. Never reads outside `bytes`.
std::variant<Profile, ProfileError> parseProfile(std::string_view bytes);

}  // namespace kd4
