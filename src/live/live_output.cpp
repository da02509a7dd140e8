#include "live/live_output.h"

#if KD4_LIVE
#include "live/ola_output.h"
#endif

namespace kd4 {

std::unique_ptr<DmxOutput> makeLiveOutput() {
#if KD4_LIVE
    return std::make_unique<OlaOutput>();
#else
    return nullptr;
#endif
}

}  // namespace kd4
