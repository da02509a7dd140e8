#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "core/live/dmx_output.h"
#include "core/rdm/rdm_reader.h"

namespace kd4::test {

class Probe;

// A private olad for one test: its own config folder in which every plugin but Dummy is disabled
// (nothing leaves the machine), no web server, no DNS-SD, an RPC port of its own on the loopback.
// As root it runs as the olad user, since olad refuses to run as root.
class OladServer {
public:
    OladServer();
    ~OladServer();

    // Why the tests that need olad cannot run here, or nothing.
    static std::optional<QString> missing();

    // Starts olad and waits until it answers, with the Dummy device's output port patched to
    // universe. Returns what went wrong, or nothing. Again after stop() or kill(): the same port,
    // no patch kept. With rdmResponders, the Dummy port answers RDM as six fixtures would (Dummy's
    // defaults).
    std::optional<QString> start(std::uint32_t universe, bool rdmResponders = false);
    // The same with no patch: olad has no universe until patch(), as after a restart that lost it.
    std::optional<QString> startWithoutPatch(std::uint32_t universe);
    bool patch();
    void stop();    // SIGTERM, and waits for the end
    void kill();    // SIGKILL, and waits for the end
    void pause();   // SIGSTOP
    void resume();  // SIGCONT

    std::uint16_t port() const { return port_; }
    OutputTarget target() const { return {"127.0.0.1", port_, universe_}; }

    // The 512 slots that olad holds for the universe, or nothing when it does not answer.
    std::optional<DmxFrame> fetch() const;
    // Waits (up to timeoutMs) until olad holds frame; returns what it holds at the end.
    std::optional<DmxFrame> waitFor(const DmxFrame& frame, int timeoutMs = 5000) const;

    // Whether the universe merges highest value first (else latest first), or nothing when olad
    // does not answer; and setting it.
    std::optional<bool> mergesHighest() const;
    bool setMergesHighest(bool highest) const;

    // A second client of olad that sends frame to the universe and stays connected (a source that
    // holds its slots) until the server is stopped or this is called again.
    bool holdFromAnotherSource(const DmxFrame& frame);

private:
    void writeConfig(bool rdmResponders) const;
    std::optional<QString> launch(std::uint32_t universe, bool rdmResponders, bool patched);
    void signal(int number);

    QTemporaryDir config_;
    QProcess process_;
    std::unique_ptr<Probe> otherSource_;
    std::uint16_t port_ = 0;
    std::uint32_t universe_ = 0;
};

// The OLA output as the program loads it: from its module in the build folder. Ends the test when
// the module does not load.
std::unique_ptr<DmxOutput> olaOutput();
// The reading of fixtures over RDM from the same module.
std::unique_ptr<RdmReader> olaRdmReader();

// A frame whose every slot differs from its neighbours, to catch a slot put one address off.
DmxFrame patternFrame(int seed);

}  // namespace kd4::test
