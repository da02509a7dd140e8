#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/rdm/rdm_device.h"

// The parameter data of the RDM answers the editor reads, checked as the standard lays them out.
// Each parser gives nothing for data of a wrong length or content, so that no half-read answer
// reaches a profile.
namespace kd4 {

using RdmData = std::span<const std::uint8_t>;

std::optional<RdmDeviceInfo> parseDeviceInfo(RdmData data);

// A label or description: at most 32 bytes of printable ASCII; the NULs some fixtures pad with and
// spaces at the end are dropped.
std::optional<std::string> parseText(RdmData data);

// SLOT_INFO: five bytes a slot (offset, type, label id); offsets below 512, each once.
std::optional<std::vector<RdmSlot>> parseSlotInfo(RdmData data);

// DEFAULT_SLOT_VALUE: three bytes a slot (offset, value), applied to the slots of those offsets.
bool applyDefaultSlotValues(RdmData data, std::vector<RdmSlot>& personalitySlots);

// SLOT_DESCRIPTION of one slot: its offset, then its text; nothing unless the offset is `offset`.
std::optional<std::string> parseSlotDescription(RdmData data, int offset);

// DMX_PERSONALITY_DESCRIPTION: the personality's number, footprint and text.
std::optional<RdmPersonality> parsePersonalityDescription(RdmData data);

// A DMX start address: 1 ... 512.
std::optional<int> parseStartAddress(RdmData data);

}  // namespace kd4
