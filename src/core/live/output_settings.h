#pragma once

#include <optional>
#include <string>

#include "core/live/dmx_output.h"
#include "core/live/output_kind.h"
#include "core/state/result.h"

namespace kd4 {

// The fields of the live output window as typed; those an output does not need stay empty.
struct OutputFields {
    std::string host;
    std::string port;
    std::string universe;
    std::string address;  // the fixture's start address
};

// The fields read: where to send, and where the fixture's first channel sits.
struct OutputSettings {
    OutputTarget target;
    int address = 1;  // 1 ... 512

    bool operator==(const OutputSettings&) const = default;
};

// The settings the fields of `kind` give for a fixture of `channels` channels, or the message that
// refuses them: a host that is not an IPv4 address or localhost, a field that is no number in its
// range, a fixture that does not fit. Spaces around a field are not part of it.
Result<OutputSettings> readOutputFields(const OutputKind& kind, const OutputFields& fields, int channels);

// Where the fields of `kind` send, whatever the start address field holds (the RDM requests ask
// only for the server and the universe), or the message that refuses them.
Result<OutputTarget> readOutputTarget(const OutputKind& kind, OutputFields fields);

// Why a fixture of `channels` channels does not fit at address (its last channel beyond 512), or
// nothing when it fits.
std::optional<std::string> fitRefusal(int address, int channels);

// The window's status line for the output's last status, in the words of kind.
std::string statusText(const OutputKind& kind, const OutputStatus& status, const OutputSettings& settings,
                       int channels);

}  // namespace kd4
