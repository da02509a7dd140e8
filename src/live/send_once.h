#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "core/live/dmx_output.h"

namespace kd4 {

// Starts output on target with frame and waits, up to `wait`, for the first status that settles
// the send (neither Off nor Connecting); nothing when none came. The output has ended when this
// returns, before what it reported into, so that no late status reaches a wait that is gone.
std::optional<OutputStatus> sendOnce(std::unique_ptr<DmxOutput> output, const OutputTarget& target,
                                     const DmxFrame& frame, std::chrono::milliseconds wait);

}  // namespace kd4
