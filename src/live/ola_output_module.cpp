// The entry point of the OLA output module, the shared library that the program loads at the first
// use of the live output or of RDM, so that starting it never maps OLA's client library.
#include "live/ola_output.h"
#include "live/ola_rdm_reader.h"
#include "live/output_module.h"

namespace {

std::unique_ptr<kd4::DmxOutput> makeOlaOutput() {
    return std::make_unique<kd4::OlaOutput>();
}

std::unique_ptr<kd4::RdmReader> makeOlaRdmReader() {
    return std::make_unique<kd4::OlaRdmReader>();
}

constexpr kd4::OutputModule kModule{kd4::kOutputModuleVersion, &makeOlaOutput, &makeOlaRdmReader};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kd4::OutputModule* kd4OutputModule() {
    return &kModule;
}
