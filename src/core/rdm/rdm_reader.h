#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/live/dmx_output.h"
#include "core/rdm/rdm_device.h"
#include "core/state/result.h"

namespace kd4 {

// One fixture that answered discovery, as the list of a universe shows it; `problem` says what of
// it could not be read (the rest is then empty).
struct RdmListedFixture {
    std::string uid;
    std::string manufacturer;
    std::string model;
    RdmDeviceInfo info;
    RdmPersonality personality;                 // the current one
    std::vector<RdmPersonality> personalities;  // every one the fixture describes, in order
    std::string problem;

    bool operator==(const RdmListedFixture&) const = default;
};

// Reads fixtures over RDM through a DMX daemon. Every call blocks until the daemon answered or its
// time ran out (each request has a timeout of its own), so the editor runs them off the window's
// thread; none is half applied: a read that fails leaves the fixture as it was. A read that gives
// nothing is refused with why: olad gone, a request refused or not answered, a malformed answer.
class RdmReader {
public:
    virtual ~RdmReader() = default;

    // The fixtures on the target's universe, after a full discovery, in UID order.
    virtual Result<std::vector<RdmListedFixture>> list(const OutputTarget& target) = 0;
    // All the editor needs to make the fixture's profile: personality 0 reads the current one;
    // another is set for the read and set back after it.
    virtual Result<RdmFixture> read(const OutputTarget& target, const std::string& uid, int personality) = 0;
    // Writes a DMX start address to the fixture and gives the address it then reports.
    virtual Result<int> setStartAddress(const OutputTarget& target, const std::string& uid, int address) = 0;
};

// A reader made by its module, or the message that says why there is none.
using LoadedRdmReader = Result<std::unique_ptr<RdmReader>>;

}  // namespace kd4
