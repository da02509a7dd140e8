#pragma once

#include <string>
#include <vector>

#include "core/rdm/rdm_device.h"

namespace kd4 {

// A slot's trait and where it came from, for the profile made from a fixture's slot info.
struct SlotTrait {
    int trait;
    std::string source;  // "SD_PAN", "fine slot of SD_PAN", "SD_ZOOM: no trait of its own" ...
};

// The trait of `slot` of a personality whose slots are `personalitySlots`: a primary slot by its
// slot definition, a fine slot by its primary's fine trait, a speed or rotation slot by what it times;
// everything else a Generic Channel.
SlotTrait traitOfSlot(const RdmSlot& slot, const std::vector<RdmSlot>& personalitySlots);

}  // namespace kd4
