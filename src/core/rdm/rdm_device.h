#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a fixture says of itself over RDM, as plain values: what the editor reads before it makes a
// profile of the fixture.
namespace kd4 {

// DEVICE_INFO: the fixture's footprint, its start address and its personality.
struct RdmDeviceInfo {
    int footprint = 0;         // DMX slots of the current personality, 0 ... 512
    int personality = 0;       // the current personality, 1-based (0: the fixture has none)
    int personalityCount = 0;  // personalities it offers
    int startAddress = 0;      // 1 ... 512, or 0xFFFF for a fixture with no footprint

    bool operator==(const RdmDeviceInfo&) const = default;
};

// One slot of a personality: SLOT_INFO, with SLOT_DESCRIPTION and DEFAULT_SLOT_VALUE where the
// fixture gives them.
struct RdmSlot {
    int offset = 0;             // 0-based slot offset within the footprint
    std::uint8_t type = 0;      // e120::slot_type
    std::uint16_t labelId = 0;  // e120::slot for a primary slot; the primary's offset for a secondary
    std::string description;    // printable ASCII, empty when the fixture gives none
    std::optional<int> defaultValue;

    bool operator==(const RdmSlot&) const = default;
};

// DMX_PERSONALITY_DESCRIPTION of one personality.
struct RdmPersonality {
    int number = 0;  // 1-based
    int footprint = 0;
    std::string description;

    bool operator==(const RdmPersonality&) const = default;
};

// Everything the editor reads of one fixture to make its profile.
struct RdmFixture {
    std::string uid;           // "7a70:ffffff02"
    std::string manufacturer;  // MANUFACTURER_LABEL, printable ASCII
    std::string model;         // DEVICE_MODEL_DESCRIPTION, printable ASCII
    RdmDeviceInfo info;
    RdmPersonality personality;             // the personality the slots are of
    std::vector<RdmSlot> personalitySlots;  // empty when the fixture gives no slot info
    bool slotInfoGiven = false;  // SLOT_INFO answered (a fixture that refuses it still has a footprint)

    bool operator==(const RdmFixture&) const = default;
};

}  // namespace kd4
