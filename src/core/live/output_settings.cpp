/*
 * Turns the texts typed for an output into a checked target and start address, and words the
 * output's status for display. Reading walks the fields the output kind lists, trims and
 * range-checks each, and gives up at the first bad one with that field's own refusal. Only then is
 * the start address checked, and after it whether the channels fit. The status text takes settings
 * already read and fills the kind's wording with them. Nothing is kept between calls.
 */
#include "core/live/output_settings.h"

#include <cstdint>

namespace kd4 {

namespace {

constexpr std::uint64_t kLastUniverse = 4294967295;  // OLA numbers universes with 32 bits

std::string trimmed(const std::string& text) {
    // Only spaces and tabs are cut; a text of nothing else comes back empty, since substr would
    // throw on a start of npos.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number from first to last, typed in digits only.
std::optional<std::uint64_t> numberIn(const std::string& field, std::uint64_t first, std::uint64_t last) {
    const std::string text = trimmed(field);
    // Without this an empty box would read as 0, which is a valid universe.
    if (text.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        // The callers' limits are at most 4294967295, so number times ten plus a digit still fits
        // 64 bits when it is compared. Leading zeros are accepted: "0080" gives 80.
        if (number > last) return std::nullopt;  // before it could overflow
    }
    if (number < first) return std::nullopt;
    return number;
}

// Dotted digits of four parts from 0 to 255, or "localhost": the hosts an output connects to with
// no name lookup.
bool isNumericHost(const std::string& host) {
    if (host == "localhost") return true;
    int parts = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t dot = host.find('.', from);
        // With no dot left, dot - from is still larger than the text, and substr stops at its end.
        // A trailing dot, as in "1.2.3.4.", gives one more, empty part, which is refused.
        const std::string part = host.substr(from, dot - from);  // to the end when there is no dot
        // The length and digit tests come first so that std::stoi, which throws on a text without
        // digits or out of range, sees one to three digits only.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos) return parts == 4;
        from = dot + 1;
    }
}

std::string serverOf(const OutputTarget& target) {
    return target.host + ":" + std::to_string(target.port);
}

// wording with "{server}" and "{reason}" filled in.
std::string worded(std::string wording, const OutputTarget& target, const std::string& reason) {
    // Replaces the first occurrence of each mark, if there is one. The reason goes in last, so a
    // mark inside its own text stays as it is.
    for (const auto& [mark, text] : {std::pair<std::string, std::string>{"{server}", serverOf(target)},
                                     std::pair<std::string, std::string>{"{reason}", reason}})
        if (const auto at = wording.find(mark); at != std::string::npos)
            wording.replace(at, mark.size(), text);
    return wording;
}

}  // namespace

std::optional<std::string> fitRefusal(int address, int channels) {
    // The last channel sits at address + channels - 1: three channels fit at 510 (510 to 512) but
    // not at 511, where the message names 510 as the last start.
    if (address + channels - 1 <= kDmxSlots) return std::nullopt;
    return "The fixture's " + std::to_string(channels) + " channels do not fit at address " +
           std::to_string(address) + ": the last start address for them is " +
           std::to_string(kDmxSlots - channels + 1) + ".";
}

Result<OutputSettings> readOutputFields(const OutputKind& kind, const OutputFields& fields, int channels) {
    OutputSettings settings;
    // A part the kind does not list is not read and keeps its default in the target.
    for (const OutputField& field : kind.fields) {
        switch (field.part) {
            case OutputField::Part::Host:
                settings.target.host = trimmed(fields.host);
                if (!isNumericHost(settings.target.host)) return Refused{field.refusal};
                break;
            case OutputField::Part::Port:
                if (const auto port = numberIn(fields.port, 1, 65535))
                    settings.target.port = static_cast<std::uint16_t>(*port);
                else
                    return Refused{field.refusal};
                break;
            case OutputField::Part::Universe:
                if (const auto universe = numberIn(fields.universe, 0, kLastUniverse))
                    settings.target.universe = static_cast<std::uint32_t>(*universe);
                else
                    return Refused{field.refusal};
                break;
        }
    }
    // Checked outside the loop because the start address belongs to no kind's field list, so its
    // refusal is worded here.
    const auto address = numberIn(fields.address, 1, kDmxSlots);
    if (!address) return Refused{"The start address must be a number from 1 to 512."};
    settings.address = static_cast<int>(*address);
    if (std::optional<std::string> refusal = fitRefusal(settings.address, channels)) return Refused{*refusal};
    return settings;
}

// Takes the fields by value, so overwriting the address leaves the caller's copy alone.
Result<OutputTarget> readOutputTarget(const OutputKind& kind, OutputFields fields) {
    // Any valid address will do.
    fields.address = std::string(1, '1');  // not "1": GCC 12 warns falsely (-Wrestrict) on that
    // Zero channels at address 1 pass the fit test, so a refusal can come only from the kind's own
    // fields.
    const Result<OutputSettings> settings = readOutputFields(kind, fields, 0);
    if (!settings) return settings.refusal();
    return settings->target;
}

namespace {

std::string sendingText(const OutputSettings& settings, int channels) {
    const std::string universe = "universe " + std::to_string(settings.target.universe);
    // Zero and one channel are told apart because the range below would read "10–9" or "10–10" at
    // address 10; three channels there give "10–12".
    if (channels == 0) return "Sending to " + universe + ": the fixture has no channels";
    if (channels == 1) return "Sending to " + universe + ", address " + std::to_string(settings.address);
    return "Sending to " + universe + ", addresses " + std::to_string(settings.address) + "\u2013" +
           std::to_string(settings.address + channels - 1);
}

std::string kindText(const OutputKind& kind, const OutputStatus& status, const OutputSettings& settings,
                     int channels) {
    const OutputWording& words = kind.wording;
    switch (status.kind) {
        case OutputStatus::Kind::Off:
            return "Not sending";
        case OutputStatus::Kind::Connecting:
            return worded(words.connecting, settings.target, status.reason);
        case OutputStatus::Kind::Sending:
            return sendingText(settings, channels);
        case OutputStatus::Kind::Unreachable:
            return worded(words.unreachable, settings.target, status.reason);
        case OutputStatus::Kind::NotAnswering:
            return worded(words.notAnswering, settings.target, status.reason);
        case OutputStatus::Kind::Refused:
            return worded(words.refused, settings.target, status.reason);
    }
    // Reached only by a value that is none of the enumerators, as each case returns.
    return {};
}

}  // namespace

std::string statusText(const OutputKind& kind, const OutputStatus& status, const OutputSettings& settings,
                       int channels) {
    const std::string text = kindText(kind, status, settings, channels);
    // Said while frames are taken; a lost connection's text says nothing of the universe.
    return status.mergeSwitched && status.kind == OutputStatus::Kind::Sending
               ? text + kind.wording.mergeSwitched
               : text;
}

}  // namespace kd4
