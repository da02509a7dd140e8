#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kd4 {

// One channel as its DMX line describes it.
struct ProfileChannel {
    int trait = 0;         // 0 ... 45; 0 also for a letter code that no trait carries
    int defaultValue = 0;  // 0 ... 255
    std::string label;     // bytes in the file's code page, at most 6

    bool operator==(const ProfileChannel&) const = default;
};

// A colour, gobo or show table: the channel that feeds each column, and the value rows in file
// order, each with one value (0 ... 255) per column.
struct ProfileTable {
    std::vector<int> channels;
    std::vector<std::vector<int>> rows;

    bool operator==(const ProfileTable&) const = default;
};

// A profile file as read, before anything of it reaches the editing state.
struct Profile {
    std::string name;                      // bytes in the file's code page, at most 8
    std::vector<ProfileChannel> channels;  // channel 1 first; at most 36
    std::optional<ProfileTable> colour;    // absent when the file has no such table
    std::optional<ProfileTable> gobo;
    std::optional<ProfileTable> show;

    bool operator==(const Profile&) const = default;
};

}  // namespace kd4
