#include "core/live/output_settings.h"

#include <cstdint>

namespace kd4 {

namespace {

constexpr std::uint64_t kLastUniverse = 4294967295;  // OLA numbers universes with 32 bits

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number from first to last, typed in digits only.
std::optional<std::uint64_t> numberIn(const std::string& field, std::uint64_t first, std::uint64_t last) {
    const std::string text = trimmed(field);
    if (text.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > last) return std::nullopt;  // before it could overflow
    }
    if (number < first) return std::nullopt;
    return number;
}

std::string serverOf(const OutputTarget& target) {
    return target.host + ":" + std::to_string(target.port);
}

}  // namespace

std::optional<std::string> fitRefusal(int address, int channels) {
    if (address + channels - 1 <= kDmxSlots) return std::nullopt;
    return "The fixture's " + std::to_string(channels) + " channels do not fit at address " +
           std::to_string(address) + ": the last start address for them is " +
           std::to_string(kDmxSlots - channels + 1) + ".";
}

std::variant<OutputSettings, std::string> readOutputFields(const OutputFields& fields, int channels) {
    OutputSettings settings;
    settings.target.host = trimmed(fields.host);
    if (settings.target.host.empty()) return std::string("The OLA server needs a host name or address.");
    const auto port = numberIn(fields.port, 1, 65535);
    if (!port) return std::string("The port must be a number from 1 to 65535.");
    const auto universe = numberIn(fields.universe, 0, kLastUniverse);
    if (!universe) return std::string("The universe must be a number from 0 to 4294967295.");
    const auto address = numberIn(fields.address, 1, kDmxSlots);
    if (!address) return std::string("The start address must be a number from 1 to 512.");
    settings.target.port = static_cast<std::uint16_t>(*port);
    settings.target.universe = static_cast<std::uint32_t>(*universe);
    settings.address = static_cast<int>(*address);
    if (std::optional<std::string> refusal = fitRefusal(settings.address, channels)) return *refusal;
    return settings;
}

std::string statusText(const OutputStatus& status, const OutputSettings& settings, int channels) {
    const std::string universe = "universe " + std::to_string(settings.target.universe);
    switch (status.kind) {
        case OutputStatus::Kind::Off:
            return "Not sending";
        case OutputStatus::Kind::Connecting:
            return "Connecting to olad at " + serverOf(settings.target);
        case OutputStatus::Kind::Sending:
            if (channels == 0) return "Sending to " + universe + ": the fixture has no channels";
            if (channels == 1)
                return "Sending to " + universe + ", address " + std::to_string(settings.address);
            return "Sending to " + universe + ", addresses " + std::to_string(settings.address) + "\u2013" +
                   std::to_string(settings.address + channels - 1);
        case OutputStatus::Kind::Unreachable:
            return "Cannot reach olad at " + serverOf(settings.target) + ": " + status.reason;
        case OutputStatus::Kind::NotAnswering:
            return "olad at " + serverOf(settings.target) + " does not answer";
        case OutputStatus::Kind::Refused:
            return "olad refused the frame: " + status.reason;
    }
    return {};
}

}  // namespace kd4
