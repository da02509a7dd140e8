#include "live/live_output.h"

#if KD4_LIVE
#include "live/ola_output.h"
#include "live/ola_rdm_reader.h"
#endif

namespace kd4 {

std::unique_ptr<DmxOutput> makeLiveOutput() {
#if KD4_LIVE
    return std::make_unique<OlaOutput>();
#else
    return nullptr;
#endif
}

std::unique_ptr<RdmReader> makeRdmReader() {
#if KD4_LIVE
    return std::make_unique<OlaRdmReader>();
#else
    return nullptr;
#endif
}

}  // namespace kd4
