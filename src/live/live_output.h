#pragma once

#include <memory>

#include "core/live/dmx_output.h"

namespace kd4 {

// The live output through olad, or none when the program is built without OLA's client library.
std::unique_ptr<DmxOutput> makeLiveOutput();

}  // namespace kd4
