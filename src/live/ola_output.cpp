#include "live/ola_output.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPConnector.h>
#include <ola/network/TCPSocket.h>

namespace kd4 {

namespace {

constexpr unsigned kRetryMs = 2000;    // between two connection attempts, or refused frames, while on
constexpr unsigned kAnswerMs = 2000;   // an unanswered frame this old: olad does not answer
constexpr int kConnectTimeoutS = 2;    // a connect that takes longer has failed
constexpr unsigned kQuitWaitMs = 250;  // the longest a quit waits for olad to answer the last frames

// strerror's text with a small first letter, to follow a colon in a sentence.
std::string reasonOf(int error) {
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The IPv4 address of host: dotted digits or "localhost", which the window's fields take; no name
// is looked up, since a lookup could hold the loop, its frames and the quit for long.
std::optional<ola::network::IPV4Address> addressOf(const std::string& host) {
    if (host == "localhost") return ola::network::IPV4Address::Loopback();
    ola::network::IPV4Address address;
    if (!ola::network::IPV4Address::FromString(host, &address)) return std::nullopt;
    return address;
}

}  // namespace

// One connection to olad. A connection let go with a frame on its way stays until olad has
// answered that frame (or has not for too long), so that no frame is cut off and the client frees
// what it holds for the answer.
struct Connection {
    unsigned generation = 0;
    std::unique_ptr<ola::network::TCPSocket> socket;
    std::unique_ptr<ola::client::OlaClient> client;
    ola::SingleUseCallback0<void>* closeHandler = nullptr;  // the client's, until it runs
    bool inFlight = false;                                  // a frame waits for olad's answer
    bool restoring = false;   // the universe's earlier merge mode waits for olad's answer
    bool mergeReady = false;  // the universe merges highest value first: frames may go
    bool waiting() const { return inFlight || restoring; }
};

// The members after the loop are the worker thread's alone: it runs them inside the loop.
class OlaOutput::Worker {
public:
    Worker() : connector_(&loop_), thread_([this] { run(); }) {}

    ~Worker() {
        setStatusReport({});  // the last reports of the shutdown reach no one
        loop_.Execute(ola::NewSingleCallback(this, &Worker::finish));
        thread_.join();
    }

    void setStatusReport(StatusReport report) {
        const std::lock_guard lock(mutex_);
        report_ = std::move(report);
    }

    // The calls only leave what they want under the mutex and wake the loop once: of several
    // frames, and of several starts and stops, the loop takes the newest.
    void start(const OutputTarget& target, const DmxFrame& frame) {
        leave([&] {
            command_ = target;
            pending_ = frame;
            fresh_ = true;
        });
    }

    void stop() {
        leave([&] {
            command_ = Off{};
            fresh_ = false;
        });
    }

    void hand(const DmxFrame& frame) {
        leave([&] {
            pending_ = frame;
            fresh_ = true;
        });
    }

private:
    void run() {
        // A write to a socket that olad closed must fail with EPIPE here, not end the editor.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        loop_.Run();
        drop();
        for (std::unique_ptr<Connection>& connection : leaving_)
            close(*connection);
        leaving_.clear();
        loop_.DrainCallbacks();
    }

    // Quitting: off, then out of the loop once the frames on their way are answered, or soon.
    void finish() {
        turnOff();
        finishing_ = true;
        loop_.RegisterSingleTimeout(kQuitWaitMs,
                                    ola::NewSingleCallback(&loop_, &ola::io::SelectServer::Terminate));
        reap();
    }

    // The callback runs with the mutex free, so that it may call the output; a copy of it, so
    // that setStatusReport may replace it meanwhile.
    void report(OutputStatus::Kind kind, std::string reason = {}) {
        const OutputStatus status{kind, std::move(reason), mergeSwitched_};
        if (status == status_) return;
        status_ = status;
        StatusReport report;
        {
            const std::lock_guard lock(mutex_);
            report = report_;
        }
        if (report) report(status);
    }

    template <typename Change>
    void leave(Change change) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            change();
            wake = !wakeQueued_;
            wakeQueued_ = true;
        }
        if (wake) loop_.Execute(ola::NewSingleCallback(this, &Worker::wake));
    }

    // A start or stop first, then the frame, so that a frame never goes to the target left.
    void wake() {
        Command command;
        bool fresh = false;
        {
            const std::lock_guard lock(mutex_);
            wakeQueued_ = false;
            command = std::exchange(command_, Keep{});
            fresh = std::exchange(fresh_, false);
            if (fresh) current_ = pending_;
        }
        if (const auto* target = std::get_if<OutputTarget>(&command)) turnOn(*target);
        if (std::holds_alternative<Off>(command)) turnOff();
        if (fresh) unsent_ = true;
        transmit();
    }

    void turnOn(const OutputTarget& target) {
        restoreMerge();
        drop();
        target_ = target;
        on_ = true;
        unsent_ = true;
        report(OutputStatus::Kind::Connecting);
        connect();
    }

    void turnOff() {
        restoreMerge();
        drop();
        on_ = false;
        report(OutputStatus::Kind::Off);
    }

    // Lets the connection, a pending connect and the timers go; their late callbacks find an
    // older generation and do nothing.
    void drop() {
        ++generation_;
        cancel(retry_);
        cancel(answerWait_);
        connector_.CancelAll();
        if (!live_) return;
        if (!live_->waiting()) {
            close(*live_);
            live_.reset();
            return;
        }
        loop_.RegisterSingleTimeout(kAnswerMs,
                                    ola::NewSingleCallback(this, &Worker::forget, live_->generation));
        leaving_.push_back(std::move(live_));
    }

    void close(Connection& connection) {
        loop_.RemoveReadDescriptor(connection.socket.get());
        connection.client->Stop();
        connection.client.reset();
        connection.socket.reset();
        // The client neither runs nor deletes a close handler when it is stopped.
        delete std::exchange(connection.closeHandler, nullptr);
    }

    Connection* leavingOf(unsigned generation) {
        for (std::unique_ptr<Connection>& connection : leaving_)
            if (connection->generation == generation) return connection.get();
        return nullptr;
    }

    // The connections let go whose last frame is answered; out of the loop when quitting and none
    // is left.
    void reap() {
        std::erase_if(leaving_, [this](std::unique_ptr<Connection>& connection) {
            if (connection->waiting()) return false;
            close(*connection);
            return true;
        });
        if (finishing_ && leaving_.empty()) loop_.Terminate();
    }

    // A connection let go whose last frame olad has not answered in time.
    void forget(unsigned generation) {
        if (Connection* connection = leavingOf(generation))
            connection->inFlight = connection->restoring = false;
        reap();
    }

    void cancel(ola::thread::timeout_id& timer) {
        if (timer != ola::thread::INVALID_TIMEOUT) loop_.RemoveTimeout(timer);
        timer = ola::thread::INVALID_TIMEOUT;
    }

    void connect() {
        const std::optional<ola::network::IPV4Address> address = addressOf(target_.host);
        if (!address) {
            failed("not an IPv4 address");
            return;
        }
        connector_.Connect(ola::network::IPV4SocketAddress(*address, target_.port),
                           ola::TimeInterval(kConnectTimeoutS, 0),
                           ola::NewSingleCallback(this, &Worker::connected, generation_));
    }

    void connected(unsigned generation, int descriptor, int error) {
        if (generation != generation_) {
            if (descriptor >= 0) ::close(descriptor);
            return;
        }
        if (descriptor < 0) {
            failed(reasonOf(error));
            return;
        }
        live_ = std::make_unique<Connection>();
        live_->generation = generation_;
        live_->socket = std::make_unique<ola::network::TCPSocket>(descriptor);
        live_->socket->SetNoDelay();
        live_->client = std::make_unique<ola::client::OlaClient>(live_->socket.get());
        loop_.AddReadDescriptor(live_->socket.get());
        live_->client->Setup();
        live_->closeHandler = ola::NewSingleCallback(this, &Worker::closed, generation_);
        live_->client->SetCloseHandler(live_->closeHandler);
        unsent_ = true;
        askMerge();
    }

    // olad's default merge lets the newest source take the whole universe, which would black out
    // every other fixture on it: before the first frame the universe is made to merge highest
    // value first, and it gets its mode back when the output stops (only if the output changed it).
    void askMerge() {
        cancel(answerWait_);
        answerWait_ = loop_.RegisterSingleTimeout(
            kAnswerMs, ola::NewSingleCallback(this, &Worker::noAnswer, generation_));
        live_->client->FetchUniverseInfo(target_.universe,
                                         ola::NewSingleCallback(this, &Worker::mergeFound, generation_));
    }

    void mergeFound(unsigned generation, const ola::client::Result& result,
                    const ola::client::OlaUniverse& universe) {
        if (generation != generation_) return;
        cancel(answerWait_);
        if (!result.Success()) {
            refused(result.Error());
        } else if (universe.MergeMode() == ola::client::OlaUniverse::MERGE_HTP) {
            mergeTaken();
        } else {
            live_->client->SetUniverseMergeMode(target_.universe, ola::client::OlaUniverse::MERGE_HTP,
                                                ola::NewSingleCallback(this, &Worker::mergeSet, generation_));
        }
    }

    void mergeSet(unsigned generation, const ola::client::Result& result) {
        if (generation != generation_) return;
        if (!result.Success()) {
            refused(result.Error());
            return;
        }
        mergeSwitched_ = true;
        mergeTaken();
    }

    void mergeTaken() {
        live_->mergeReady = true;
        transmit();
    }

    // Gives the universe its earlier mode back on the connection that frames went on, before it
    // goes; olad drops the output's frame as the connection closes, after the mode is back.
    void restoreMerge() {
        if (!std::exchange(mergeSwitched_, false) || !live_) return;
        live_->restoring = true;
        live_->client->SetUniverseMergeMode(target_.universe, ola::client::OlaUniverse::MERGE_LTP,
                                            ola::NewSingleCallback(this, &Worker::restored, generation_));
    }

    void restored(unsigned generation, const ola::client::Result&) {
        if (Connection* connection = generation == generation_ ? live_.get() : leavingOf(generation)) {
            connection->restoring = false;
            loop_.Execute(ola::NewSingleCallback(this, &Worker::reap));
        }
    }

    // olad refused a frame or the universe (a restarted olad may have lost its patch): while on,
    // the current frame goes again after a while.
    void refused(const std::string& reason) {
        report(OutputStatus::Kind::Refused, reason);
        later();
    }

    void later() {
        cancel(retry_);
        if (on_) retry_ = loop_.RegisterSingleTimeout(kRetryMs, ola::NewSingleCallback(this, &Worker::retry));
    }

    // Runs inside the client, which goes once the loop is out of it. The handler deletes itself
    // as it runs.
    void closed(unsigned generation) {
        if (live_ && live_->generation == generation) {
            live_->closeHandler = nullptr;
            loop_.Execute(ola::NewSingleCallback(this, &Worker::lost, generation));
        } else if (Connection* connection = leavingOf(generation)) {
            connection->closeHandler = nullptr;
            connection->inFlight = false;
            loop_.Execute(ola::NewSingleCallback(this, &Worker::reap));
        }
    }

    void lost(unsigned generation) {
        if (generation != generation_) return;
        live_->inFlight = live_->restoring = false;
        drop();
        failed("olad closed the connection");
    }

    void failed(const std::string& reason) {
        report(OutputStatus::Kind::Unreachable, reason);
        later();
    }

    void retry() {
        retry_ = ola::thread::INVALID_TIMEOUT;
        if (!on_) return;
        if (!live_) {
            connect();
        } else if (!live_->mergeReady) {
            askMerge();
        } else {
            unsent_ = true;
            transmit();
        }
    }

    // One frame on its way at a time: the next waits for olad's answer to this one.
    void transmit() {
        if (!on_ || !live_ || !live_->mergeReady || live_->inFlight || !unsent_) return;
        unsent_ = false;
        live_->inFlight = true;
        const ola::DmxBuffer buffer(current_.data(), kDmxSlots);
        ola::client::SendDMXArgs args(ola::NewSingleCallback(this, &Worker::answered, generation_));
        live_->client->SendDMX(target_.universe, buffer, args);
        answerWait_ = loop_.RegisterSingleTimeout(
            kAnswerMs, ola::NewSingleCallback(this, &Worker::noAnswer, generation_));
    }

    // Runs inside the client: a connection let go is closed once the loop is out of it.
    void answered(unsigned generation, const ola::client::Result& result) {
        if (generation != generation_) {
            if (Connection* connection = leavingOf(generation)) {
                connection->inFlight = false;
                loop_.Execute(ola::NewSingleCallback(this, &Worker::reap));
            }
            return;
        }
        cancel(answerWait_);
        live_->inFlight = false;
        if (result.Success())
            report(OutputStatus::Kind::Sending);
        else
            refused(result.Error());
        transmit();
    }

    void noAnswer(unsigned generation) {
        if (generation != generation_) return;
        answerWait_ = ola::thread::INVALID_TIMEOUT;
        report(OutputStatus::Kind::NotAnswering);
    }

    struct Keep {};
    struct Off {};
    using Command = std::variant<Keep, OutputTarget, Off>;

    std::mutex mutex_;
    StatusReport report_;
    Command command_;
    DmxFrame pending_{};
    bool fresh_ = false;
    bool wakeQueued_ = false;

    ola::io::SelectServer loop_;
    ola::network::TCPConnector connector_;
    std::unique_ptr<Connection> live_;                  // the connection frames go on
    std::vector<std::unique_ptr<Connection>> leaving_;  // let go, their last frame on its way
    ola::thread::timeout_id retry_ = ola::thread::INVALID_TIMEOUT;
    ola::thread::timeout_id answerWait_ = ola::thread::INVALID_TIMEOUT;
    unsigned generation_ = 0;
    OutputTarget target_;
    OutputStatus status_;
    DmxFrame current_{};
    bool on_ = false;
    bool unsent_ = false;
    bool mergeSwitched_ = false;  // this output set the target's universe to merge highest first
    bool finishing_ = false;

    std::thread thread_;  // last: it starts once everything it uses is made
};

OlaOutput::OlaOutput() : worker_(std::make_unique<Worker>()) {}

OlaOutput::~OlaOutput() = default;

void OlaOutput::setStatusReport(StatusReport report) {
    worker_->setStatusReport(std::move(report));
}

void OlaOutput::start(const OutputTarget& target, const DmxFrame& frame) {
    worker_->start(target, frame);
}

void OlaOutput::send(const DmxFrame& frame) {
    worker_->hand(frame);
}

void OlaOutput::stop() {
    worker_->stop();
}

}  // namespace kd4
