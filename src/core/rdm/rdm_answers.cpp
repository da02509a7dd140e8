/*
 * Turns the raw bytes of RDM answers into the plain values of rdm_device.h. Lengths are checked
 * before word() reads, because word() checks no bounds itself. The parsers of descriptions pass
 * what follows their fixed bytes to parseText(). parseSlotInfo() makes the slot list that
 * applyDefaultSlotValues() later fills in.
 */
#include "core/rdm/rdm_answers.h"

#include <algorithm>

#include "core/rdm/e120.h"

namespace kd4 {

namespace {

// High byte first: 0x01, 0x2C gives 256 + 44 = 300.
int word(RdmData data, std::size_t at) {
    return data[at] << 8 | data[at + 1];
}

}  // namespace

std::optional<RdmDeviceInfo> parseDeviceInfo(RdmData data) {
    if (data.size() != 19) return std::nullopt;
    // The start address is not range-checked here, so 0xFFFF passes.
    RdmDeviceInfo info{word(data, 10), data[12], data[13], word(data, 14)};
    if (info.footprint > e120::kUniverseSlots || info.personality > info.personalityCount)
        return std::nullopt;
    return info;
}

std::optional<std::string> parseText(RdmData data) {
    std::size_t end = data.size();
    while (end > 0 && (data[end - 1] == '\0' || data[end - 1] == ' '))
        --end;
    // Measured after trimming: 40 bytes that end in 20 NULs pass as a text of 20.
    if (end > e120::kLongestText) return std::nullopt;
    std::string text(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(end));
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
        return std::nullopt;
    return text;
}

std::optional<std::vector<RdmSlot>> parseSlotInfo(RdmData data) {
    constexpr std::size_t kSlotBytes = 5;
    if (data.size() % kSlotBytes != 0 || data.size() / kSlotBytes > e120::kUniverseSlots) return std::nullopt;
    std::vector<RdmSlot> personalitySlots;
    for (std::size_t at = 0; at < data.size(); at += kSlotBytes) {
        const int offset = word(data, at);
        const bool taken = std::any_of(personalitySlots.begin(), personalitySlots.end(),
                                       [offset](const RdmSlot& s) { return s.offset == offset; });
        if (offset >= e120::kUniverseSlots || taken) return std::nullopt;
        personalitySlots.push_back(
            {offset, data[at + 2], static_cast<std::uint16_t>(word(data, at + 3)), {}, {}});
    }
    // The answer may list slots in any order; callers get them by rising offset.
    std::sort(personalitySlots.begin(), personalitySlots.end(),
              [](const RdmSlot& a, const RdmSlot& b) { return a.offset < b.offset; });
    return personalitySlots;
}

bool applyDefaultSlotValues(RdmData data, std::vector<RdmSlot>& personalitySlots) {
    constexpr std::size_t kValueBytes = 3;
    // Checked before the loop, so a false return leaves the slots untouched.
    if (data.size() % kValueBytes != 0 || data.size() / kValueBytes > e120::kUniverseSlots) return false;
    for (std::size_t at = 0; at < data.size(); at += kValueBytes) {
        const int offset = word(data, at);
        // A value whose offset matches no slot is ignored, and the last of several for one offset
        // wins.
        for (RdmSlot& slot : personalitySlots)
            if (slot.offset == offset) slot.defaultValue = data[at + 2];
    }
    return true;
}

std::optional<std::string> parseSlotDescription(RdmData data, int offset) {
    if (data.size() < 2 || word(data, 0) != offset) return std::nullopt;
    return parseText(data.subspan(2));
}

std::optional<RdmPersonality> parsePersonalityDescription(RdmData data) {
    // Exactly three bytes are enough: the text is then empty.
    if (data.size() < 3) return std::nullopt;
    const std::optional<std::string> text = parseText(data.subspan(3));
    const int footprint = word(data, 1);
    if (!text || data[0] == 0 || footprint > e120::kUniverseSlots) return std::nullopt;
    return RdmPersonality{data[0], footprint, *text};
}

std::optional<int> parseStartAddress(RdmData data) {
    if (data.size() != 2) return std::nullopt;
    const int address = word(data, 0);
    // Stricter than parseDeviceInfo(): 0xFFFF is refused here.
    if (address < 1 || address > e120::kUniverseSlots) return std::nullopt;
    return address;
}

}  // namespace kd4
