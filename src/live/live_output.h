#pragma once

#include <memory>

#include "core/live/dmx_output.h"
#include "core/rdm/rdm_reader.h"

namespace kd4 {

// The live output through olad, or none when the program is built without OLA's client library.
std::unique_ptr<DmxOutput> makeLiveOutput();

// Reading fixtures over RDM through olad, or none without OLA's client library.
std::unique_ptr<RdmReader> makeRdmReader();

}  // namespace kd4
