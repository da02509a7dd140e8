#pragma once

#include <optional>
#include <string>

namespace kd4 {

// What a page build reports: whether it completed, and the message for the user when it stopped.
struct BuildOutcome {
    bool completed = true;
    std::optional<std::string> message;  // UTF-8
};

}  // namespace kd4
