#include "live/send_once.h"

#include <condition_variable>
#include <mutex>

namespace kd4 {

namespace {

// The statuses of an output, waited for from this thread.
class StatusWait {
public:
    DmxOutput::StatusReport report() {
        return [this](const OutputStatus& status) {
            const std::lock_guard lock(mutex_);
            last_ = status;
            changed_.notify_all();
        };
    }

    std::optional<OutputStatus> settled(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        const bool came = changed_.wait_for(lock, wait, [this] {
            return last_.kind != OutputStatus::Kind::Off && last_.kind != OutputStatus::Kind::Connecting;
        });
        return came ? std::optional(last_) : std::nullopt;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    OutputStatus last_;
};

}  // namespace

std::optional<OutputStatus> sendOnce(std::unique_ptr<DmxOutput> output, const OutputTarget& target,
                                     const DmxFrame& frame, std::chrono::milliseconds wait) {
    StatusWait statuses;
    // Declared after the wait, so destroyed before it; the parameter itself would outlive it.
    const std::unique_ptr<DmxOutput> sender = std::move(output);
    sender->setStatusReport(statuses.report());
    sender->start(target, frame);
    return statuses.settled(wait);
}

}  // namespace kd4
