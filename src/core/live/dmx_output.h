#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/state/result.h"

namespace kd4 {

inline constexpr int kDmxSlots = 512;  // slots of one DMX universe, addresses 1 ... 512

// One whole DMX frame: slot k holds the value for address k + 1.
using DmxFrame = std::array<std::uint8_t, kDmxSlots>;

// Where the frames go: the OLA daemon at host:port, one of its universes.
struct OutputTarget {
    std::string host;
    std::uint16_t port = 0;
    std::uint32_t universe = 0;

    bool operator==(const OutputTarget&) const = default;
};

// What an output last found out about its daemon.
struct OutputStatus {
    enum class Kind {
        Off,           // not sending
        Connecting,    // on, not connected yet
        Sending,       // the daemon took the last frame
        Unreachable,   // no connection: reason says why; the output tries again by itself
        NotAnswering,  // connected, but the daemon has not taken the last frame for a while
        Refused,       // the daemon answered the frame with an error: reason
    };
    Kind kind = Kind::Off;
    std::string reason;
    // The output switched the universe to highest-takes-precedence merge, so that the slots other
    // sources drive keep their values; it gives the universe its mode back when it stops.
    bool mergeSwitched = false;

    bool operator==(const OutputStatus&) const = default;
};

// Delivers frames to a DMX daemon. Every call returns at once: connecting and sending happen
// elsewhere, and of frames sent faster than the daemon takes them only the newest is delivered.
// An output lives in a module of its own (see OutputKind); what it needs and says is its kind's.
class DmxOutput {
public:
    // Runs on the output's own thread, so it must not block and must not touch widgets.
    using StatusReport = std::function<void(const OutputStatus&)>;

    virtual ~DmxOutput() = default;

    // Set once, before the first start.
    virtual void setStatusReport(StatusReport report) = 0;
    // Begins sending to target, frame first; an output already on moves to the new target.
    virtual void start(const OutputTarget& target, const DmxFrame& frame) = 0;
    // The frame to show from now on.
    virtual void send(const DmxFrame& frame) = 0;
    // Stops sending after the frame on its way, and lets the connection go.
    virtual void stop() = 0;
};

// An output made by its module, or the message that says why there is none.
using LoadedOutput = Result<std::unique_ptr<DmxOutput>>;

}  // namespace kd4
