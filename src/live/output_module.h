#pragma once

#include <memory>

#include "core/live/dmx_output.h"
#include "core/rdm/rdm_reader.h"

namespace kd4 {

// What an output module gives the program through its one entry point: the output, and the
// reading of fixtures over RDM through the same daemon. The program and its modules are built
// together; the version still guards against a module left from another build.
struct OutputModule {
    int version;
    std::unique_ptr<DmxOutput> (*makeOutput)();
    std::unique_ptr<RdmReader> (*makeRdmReader)();
};

inline constexpr int kOutputModuleVersion = 2;
// The entry point's name, as the loader looks it up.
inline constexpr char kOutputModuleEntry[] = "kd4OutputModule";
using OutputModuleEntry = const OutputModule* (*)();

}  // namespace kd4
