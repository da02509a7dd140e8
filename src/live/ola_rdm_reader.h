#pragma once

#include "core/rdm/rdm_reader.h"

namespace kd4 {

// RDM through olad: each call opens a connection of its own, runs its requests one after the
// other on the calling thread, each with a timeout, and closes the connection. The frames of the
// live output go on meanwhile on their own connection.
class OlaRdmReader final : public RdmReader {
public:
    Result<std::vector<RdmListedFixture>> list(const OutputTarget& target) override;
    Result<RdmFixture> read(const OutputTarget& target, const std::string& uid, int personality) override;
    Result<int> setStartAddress(const OutputTarget& target, const std::string& uid, int address) override;
};

}  // namespace kd4
