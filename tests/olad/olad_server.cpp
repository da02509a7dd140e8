/*
 * Runs a real olad as a child process on a loopback port with its own config folder, and questions
 * it through OLA's client library. A start writes the config, launches the program and polls until
 * a device is listed, then patches the Dummy port if asked. The queries each open a short-lived
 * Probe, which needs no state from earlier calls beyond the port and the universe stored by the
 * last launch. Only the connection of holdFromAnotherSource() outlives its call. At the end stand
 * helpers that load the OLA module and make test frames.
 */
#include "olad/olad_server.h"

#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPSocket.h>

#include "live/live_output.h"

namespace kd4::test {

namespace {

// The plugins of Debian's olad, each with its config file ola-<name>.conf. All but Dummy would
// open network interfaces or devices.
constexpr const char* kOtherPlugins[] = {"artnet",    "e131",       "espnet",  "ftdidmx", "gpio",
                                         "karate",    "kinet",      "milinst", "opendmx", "openpixelcontrol",
                                         "osc",       "pathport",   "renard",  "sandnet", "shownet",
                                         "spi",       "stageprofi", "uartdmx", "usbdmx",  "usbserial",
                                         "dmx4linux", "e133",       "nanoleaf"};

constexpr auto kStep = std::chrono::milliseconds(20);

// Empty when the search path holds no olad, which missing() reports before launch() uses the path.
QString oladProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("olad"));
}

// A port on the loopback that nothing listens on now.
std::uint16_t freePort() {
    // The port in the zeroed address is 0, so bind() lets the kernel pick a free one and
    // getsockname() reads back which. Closing the socket releases the port for olad to listen on.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

}  // namespace

// A synchronous OLA client for the checks: each call runs the client's loop until olad answered.
class Probe {
public:
    explicit Probe(std::uint16_t port) {
        socket_.reset(ola::network::TCPSocket::Connect(
            ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), port)));
        // Without a connection client_ stays null, which connected() reports. The other calls use
        // client_ unchecked, so callers must ask connected() first.
        if (!socket_) return;
        client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
        loop_.AddReadDescriptor(socket_.get());
        client_->Setup();
    }
    ~Probe() {
        // Nothing was registered with the loop if the connection failed. Otherwise the descriptor
        // leaves the loop while the socket still exists.
        if (!client_) return;
        loop_.RemoveReadDescriptor(socket_.get());
        client_->Stop();
    }

    bool connected() const { return client_ != nullptr; }

    // Shows the pattern of the calls here: the callback gets the address of a local optional, and
    // wait() runs the loop until the callback has filled it. All plugins are asked for, so that
    // launch() can notice a device that is not Dummy's.
    std::optional<std::vector<ola::client::OlaDevice>> devices() {
        std::optional<std::vector<ola::client::OlaDevice>> result;
        client_->FetchDeviceInfo(ola::OLA_PLUGIN_ALL,
                                 ola::NewSingleCallback(this, &Probe::gotDevices, &result));
        return wait(result) ? result : std::nullopt;
    }

    bool patch(unsigned device, unsigned port, std::uint32_t universe) {
        std::optional<bool> done;
        client_->Patch(device, port, ola::client::OUTPUT_PORT, ola::client::PATCH, universe,
                       ola::NewSingleCallback(this, &Probe::gotResult, &done));
        // False covers both a refusal by olad and no answer in time.
        return wait(done) && *done;
    }

    // Nothing means that no answer came; false means that olad answered and the universe does not
    // merge by highest value.
    std::optional<bool> mergesHighest(std::uint32_t universe) {
        std::optional<bool> highest;
        client_->FetchUniverseInfo(universe, ola::NewSingleCallback(this, &Probe::gotUniverse, &highest));
        return wait(highest) ? highest : std::nullopt;
    }

    bool setMergesHighest(std::uint32_t universe, bool highest) {
        std::optional<bool> done;
        client_->SetUniverseMergeMode(
            universe, highest ? ola::client::OlaUniverse::MERGE_HTP : ola::client::OlaUniverse::MERGE_LTP,
            ola::NewSingleCallback(this, &Probe::gotResult, &done));
        return wait(done) && *done;
    }

    bool send(std::uint32_t universe, const DmxFrame& frame) {
        std::optional<bool> done;
        ola::client::SendDMXArgs args(ola::NewSingleCallback(this, &Probe::gotResult, &done));
        client_->SendDMX(universe, ola::DmxBuffer(frame.data(), kDmxSlots), args);
        return wait(done) && *done;
    }

    std::optional<DmxFrame> fetch(std::uint32_t universe) {
        std::optional<DmxFrame> frame;
        client_->FetchDMX(universe, ola::NewSingleCallback(this, &Probe::gotFrame, &frame));
        return wait(frame) ? frame : std::nullopt;
    }

private:
    template <typename T>
    bool wait(const std::optional<T>& answer) {
        // Gives up after 3 s, so that a paused olad cannot hang a test. Each turn of the loop
        // blocks for at most 20,000 µs, after which the answer, closed_ and the deadline are
        // looked at again.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!answer && !closed_ && std::chrono::steady_clock::now() < end)
            loop_.RunOnce(ola::TimeInterval(0, 20000));
        return answer.has_value();
    }

    // A failure leaves the answer empty, so closed_ is what ends wait() early instead of after the
    // full 3 s. It is not cleared again, so later waits on this probe do not run the loop.
    void gotDevices(std::optional<std::vector<ola::client::OlaDevice>>* out,
                    const ola::client::Result& result, const std::vector<ola::client::OlaDevice>& devices) {
        if (result.Success())
            *out = devices;
        else
            closed_ = true;
    }
    // Unlike the fetching callbacks, a failure is itself an answer here: false is stored, which
    // ends wait() without closed_.
    void gotResult(std::optional<bool>* out, const ola::client::Result& result) { *out = result.Success(); }
    void gotUniverse(std::optional<bool>* out, const ola::client::Result& result,
                     const ola::client::OlaUniverse& universe) {
        if (result.Success())
            *out = universe.MergeMode() == ola::client::OlaUniverse::MERGE_HTP;
        else
            closed_ = true;
    }
    void gotFrame(std::optional<DmxFrame>* out, const ola::client::Result& result,
                  const ola::client::DMXMetadata&, const ola::DmxBuffer& buffer) {
        if (!result.Success()) {
            closed_ = true;
            return;
        }
        // Starts at all zeros because the buffer may hold fewer slots than the frame: with 10
        // slots received, the first 10 are copied and the rest stay 0.
        DmxFrame frame{};
        unsigned int length = kDmxSlots;
        buffer.Get(frame.data(), &length);
        *out = frame;
    }

    // Members are destroyed in reverse order, so the client goes before the socket it points to,
    // and both go before the loop.
    ola::io::SelectServer loop_;
    std::unique_ptr<ola::network::TCPSocket> socket_;
    std::unique_ptr<ola::client::OlaClient> client_;
    bool closed_ = false;
};

// The port is chosen once per object, so an olad that is stopped and started again is found at the
// same port.
OladServer::OladServer() : port_(freePort()) {}

OladServer::~OladServer() {
    if (process_.state() != QProcess::NotRunning) {
        // A process halted by pause() does not act on SIGTERM until it is continued; without this,
        // stop() would wait its 5 s and then have to kill it.
        resume();
        stop();
    }
}

std::optional<QString> OladServer::missing() {
    if (oladProgram().isEmpty()) return QStringLiteral("olad is not installed (Debian's ola package)");
    if (geteuid() == 0 && !getpwnam("olad"))
        return QStringLiteral("olad does not run as root, and there is no olad user to run it as");
    return std::nullopt;
}

void OladServer::writeConfig(bool rdmResponders) const {
    const auto write = [this](const QString& name, const QByteArray& text) {
        QFile file(config_.filePath(QStringLiteral("ola-%1.conf").arg(name)));
        // Opening for writing empties the file, so settings left from an earlier start in the same
        // folder do not mix with the new ones.
        file.open(QIODevice::WriteOnly);
        file.write(text);
    };
    for (const char* plugin : kOtherPlugins)
        write(QString::fromLatin1(plugin), "enabled = false\n");
    // What an olad stopped before saved of its patch and universes: each start begins afresh.
    for (const char* saved : {"port", "universe"})
        QFile::remove(config_.filePath(QStringLiteral("ola-%1.conf").arg(QLatin1String(saved))));
    // One dummy device with its one output port; its RDM test responders only when asked for.
    if (rdmResponders)
        write(QStringLiteral("dummy"), "enabled = true\n");
    else
        write(QStringLiteral("dummy"),
              "enabled = true\ndummy_device_count = 1\nack_timer_count = 0\nadvanced_dimmer_count = 0\n"
              "dimmer_count = 0\ndimmer_subdevice_count = 0\nmoving_light_count = 0\n"
              "network_device_count = 0\nsensor_device_count = 0\n");
}

std::optional<QString> OladServer::start(std::uint32_t universe, bool rdmResponders) {
    return launch(universe, rdmResponders, true);
}

// The universe is remembered all the same, so that patch() can connect the Dummy port to it later.
std::optional<QString> OladServer::startWithoutPatch(std::uint32_t universe) {
    return launch(universe, false, false);
}

std::optional<QString> OladServer::launch(std::uint32_t universe, bool rdmResponders, bool patched) {
    universe_ = universe;
    // A source held from an earlier start belongs to that olad, so its connection is dropped
    // before a new one is launched.
    otherSource_.reset();
    if (const std::optional<QString> reason = missing()) return reason;
    if (!config_.isValid()) return QStringLiteral("no config folder");
    writeConfig(rdmResponders);
    QStringList arguments{QStringLiteral("-c"),        config_.path(),
                          QStringLiteral("--no-http"), QStringLiteral("--no-register-with-dns-sd"),
                          QStringLiteral("-r"),        QString::number(port_),
                          QStringLiteral("-l"),        QStringLiteral("1")};
    QString program = oladProgram();
    if (geteuid() == 0) {
        const passwd* user = getpwnam("olad");
        // The folder and its files become the olad user's, who writes its settings back there.
        QStringList entries = QDir(config_.path()).entryList(QDir::Files);
        // The empty name makes filePath() return the folder itself, so the loop below covers it
        // together with its files.
        entries << QString();
        for (const QString& entry : entries)
            chown(QFile::encodeName(config_.filePath(entry)).constData(), user->pw_uid, user->pw_gid);
        // Each prepend goes to the front, so the command reads in reverse of these lines: setpriv
        // --reuid=U --regid=G --clear-groups -- olad -c and so on. setpriv replaces itself with
        // olad, so the process id that signal() uses is olad's own.
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("--"));
        arguments.prepend(QStringLiteral("--clear-groups"));
        arguments.prepend(QStringLiteral("--regid=%1").arg(user->pw_gid));
        arguments.prepend(QStringLiteral("--reuid=%1").arg(user->pw_uid));
        program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    if (!process_.waitForStarted()) return QStringLiteral("olad did not start: ") + process_.errorString();

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A started process does not yet listen or have its plugins loaded. A failed connection, a
    // missing answer and an empty device list therefore all lead to another try with a new Probe
    // after a short sleep.
    while (std::chrono::steady_clock::now() < end) {
        if (process_.state() == QProcess::NotRunning) return QStringLiteral("olad ended at its start");
        Probe probe(port_);
        const auto devices = probe.connected() ? probe.devices() : std::nullopt;
        if (devices && !devices->empty()) {
            // Checked before patching and before any test sends a frame, so that no frame goes out
            // through another plugin's devices.
            for (const ola::client::OlaDevice& device : *devices)
                if (device.PluginId() != ola::OLA_PLUGIN_DUMMY)
                    return QStringLiteral("olad runs a plugin other than Dummy");
            if (patched && !probe.patch(devices->front().Alias(), 0, universe_))
                return QStringLiteral("the Dummy port could not be patched");
            return std::nullopt;
        }
        std::this_thread::sleep_for(kStep);
    }
    return QStringLiteral("olad did not answer within 10 s");
}

void OladServer::signal(int number) {
    // Without a running process processId() is 0, and kill() with 0 would signal the test's whole
    // process group.
    if (process_.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(process_.processId()), number);
}

bool OladServer::patch() {
    Probe probe(port_);
    const auto devices = probe.connected() ? probe.devices() : std::nullopt;
    return devices && !devices->empty() && probe.patch(devices->front().Alias(), 0, universe_);
}

void OladServer::stop() {
    otherSource_.reset();
    signal(SIGTERM);
    // olad gets 5 s to end by itself on SIGTERM; after that it is killed.
    if (!process_.waitForFinished(5000)) kill();
}

void OladServer::kill() {
    otherSource_.reset();
    // SIGKILL also ends a process halted by pause(), so no resume() is needed first.
    signal(SIGKILL);
    process_.waitForFinished(5000);
}

// The halted olad keeps its sockets open: the kernel can still accept a connection, but no request
// is answered, so a query such as fetch() returns nothing once its wait runs out.
void OladServer::pause() {
    signal(SIGSTOP);
}

void OladServer::resume() {
    signal(SIGCONT);
}

std::optional<DmxFrame> OladServer::fetch() const {
    Probe probe(port_);
    return probe.connected() ? probe.fetch(universe_) : std::nullopt;
}

std::optional<bool> OladServer::mergesHighest() const {
    Probe probe(port_);
    return probe.connected() ? probe.mergesHighest(universe_) : std::nullopt;
}

bool OladServer::setMergesHighest(bool highest) const {
    Probe probe(port_);
    return probe.connected() && probe.setMergesHighest(universe_, highest);
}

bool OladServer::holdFromAnotherSource(const DmxFrame& frame) {
    // Kept in a member so that the connection stays open after the return, until stop(), kill(),
    // the next launch or another call here replaces or drops it.
    otherSource_ = std::make_unique<Probe>(port_);
    return otherSource_->connected() && otherSource_->send(universe_, frame);
}

std::optional<DmxFrame> OladServer::waitFor(const DmxFrame& frame, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Fetches once before looking at the time, so a timeout of 0 still gives one reading. No
    // answer counts as a different frame and is retried. On a timeout the last reading is
    // returned, so a caller has to compare it with the frame.
    std::optional<DmxFrame> held = fetch();
    while (held != frame && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kStep);
        held = fetch();
    }
    return held;
}

namespace {

// What the module at the build folder's path makes, or the end of the test with the reason.
template <typename Made>
std::unique_ptr<Made> fromModule(Result<std::unique_ptr<Made>> loaded) {
    if (!loaded) qFatal("%s", loaded.message().c_str());
    return std::move(loaded).value();
}

}  // namespace

std::unique_ptr<DmxOutput> olaOutput() {
    return fromModule(loadOutputFrom(QStringLiteral(KD4_OLA_MODULE)));
}

std::unique_ptr<RdmReader> olaRdmReader() {
    return fromModule(loadRdmReaderFrom(QStringLiteral(KD4_OLA_MODULE)));
}

// Neighbouring slots differ, and a value comes back only after 256 slots, so a shifted frame
// shows. Seed 0 gives 1, 8, 15 and so on; slot 36 holds 253 and slot 37 wraps from 260 to 4. Seed
// 1 begins at 14, and seeds 0 to 255 differ from each other in every slot.
DmxFrame patternFrame(int seed) {
    DmxFrame frame{};
    for (std::size_t slot = 0; slot < frame.size(); ++slot)
        frame[slot] = static_cast<std::uint8_t>((slot * 7 + static_cast<std::size_t>(seed) * 13 + 1) % 256);
    return frame;
}

}  // namespace kd4::test
