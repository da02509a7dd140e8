#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/profile/profile_data.h"

namespace kd4 {

// Why a text is not a profile: the line (counted from 1) and what is wrong there.
struct ProfileError {
    int line = 0;
    std::string what;

    bool operator==(const ProfileError&) const = default;
};

// Where the parts of a profile stand in its file, by line (counted from 1), so that a problem of a
// part can name its line.
struct ProfilePlaces {
    int name = 0;               // the DEVICE line
    int count = 0;              // the CHANNEL line
    std::vector<int> channels;  // the DMX line of each channel, channel 1 first
};

// Reads the bytes of a profile file. The sections are found in their fixed order, each only where a
// line begins with its keyword, so that a name, a label or a comment never counts as one. A text
// that is not a well-formed profile is refused whole. Never reads outside `bytes`.
// Where it is given, `places` receives the lines of a profile read.
std::variant<Profile, ProfileError> parseProfile(std::string_view bytes, ProfilePlaces* places = nullptr);

}  // namespace kd4
