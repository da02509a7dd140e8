#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/profile/profile_data.h"
#include "core/state/result.h"

namespace kd4 {

// Why a text is not a profile: the line (counted from 1) and what is wrong there.
struct ProfileError {
    int line = 0;
    std::string message;

    bool operator==(const ProfileError&) const = default;
};

// What the reader changed of a file to fit the editor, and on which line: a name or a label cut to
// its box, a value above 255 taken as 255, a letter code that names no trait.
struct ProfileChange {
    int line = 0;
    std::string what;

    bool operator==(const ProfileChange&) const = default;
};

// Where the parts of a profile stand in its file, by line (counted from 1), so that a problem of a
// part can name its line; and what the reader changed, in file order.
struct ProfilePlaces {
    int name = 0;               // the DEVICE line
    int count = 0;              // the CHANNEL line
    std::vector<int> channels;  // the DMX line of each channel, channel 1 first
    struct Table {
        int header = 0;          // the header line, 0 when the file has no such table
        std::vector<int> steps;  // the line of each step, the first step first
    };
    Table colour, gobo, show;
    std::vector<ProfileChange> changes;
};

// Reads the bytes of a profile file. The sections are found in their fixed order, each only where a
// line begins with its keyword, so that a name, a label or a comment never counts as one. A text
// that is not a well-formed profile is refused whole. Never reads outside `bytes`.
// Where it is given, `places` receives the lines of a profile read.
Result<Profile, ProfileError> parseProfile(std::string_view bytes, ProfilePlaces* places = nullptr);

}  // namespace kd4
