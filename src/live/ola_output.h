#pragma once

#include <memory>

#include "core/live/dmx_output.h"

namespace kd4 {

// The DMX output through the Open Lighting Architecture's daemon, olad. A worker thread owns the
// connection: it connects, sends the newest frame once olad has taken the one before, and while on
// tries again every two seconds after a connection failed or was lost, sending the current frame
// as soon as olad is back. The calls only hand work to that thread.
class OlaOutput final : public DmxOutput {
public:
    OlaOutput();
    // Stops the output and waits for the worker, which never waits on olad for long.
    ~OlaOutput() override;

    void setStatusReport(StatusReport report) override;
    void start(const OutputTarget& target, const DmxFrame& frame) override;
    void send(const DmxFrame& frame) override;
    void stop() override;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace kd4
