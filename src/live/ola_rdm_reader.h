#pragma once

#include "core/rdm/rdm_reader.h"

namespace kd4 {

// RDM through olad: each call opens a connection of its own, runs its requests one after the
// other on the calling thread, each with a timeout, and closes the connection. The frames of the
// live output go on meanwhile on their own connection.
class OlaRdmReader final : public RdmReader {
public:
    RdmResult<std::vector<RdmListedFixture>> list(const OutputTarget& target) override;
    RdmResult<RdmFixture> read(const OutputTarget& target, const std::string& uid, int personality) override;
    RdmResult<int> setStartAddress(const OutputTarget& target, const std::string& uid, int address) override;
};

}  // namespace kd4
