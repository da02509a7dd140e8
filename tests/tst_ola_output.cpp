#include <chrono>
#include <mutex>
#include <thread>

#include <QtTest>

#include "live/ola_output.h"
#include "olad/olad_server.h"

using kd4::DmxFrame;
using kd4::OutputStatus;
using kd4::test::OladServer;
using kd4::test::patternFrame;
using Kind = OutputStatus::Kind;

Q_DECLARE_METATYPE(Kind)

namespace {

// The statuses an output reported, from its own thread.
class StatusLog {
public:
    kd4::DmxOutput::StatusReport report() {
        return [this](const OutputStatus& status) {
            const std::lock_guard lock(mutex_);
            seen_.push_back(status);
        };
    }
    OutputStatus last() {
        const std::lock_guard lock(mutex_);
        return seen_.empty() ? OutputStatus{} : seen_.back();
    }
    // Waits up to timeoutMs until the last status is of kind.
    bool waitFor(Kind kind, int timeoutMs = 8000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (last().kind != kind && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return last().kind == kind;
    }

private:
    std::mutex mutex_;
    std::vector<OutputStatus> seen_;
};

// An output with its status log, and an olad of the test's own (not started yet).
struct Rig {
    OladServer olad;
    StatusLog log;
    kd4::OlaOutput output;

    Rig() { output.setStatusReport(log.report()); }
};

// Starts olad; says why it did not start.
bool started(OladServer& olad, std::uint32_t universe) {
    const std::optional<QString> failure = olad.start(universe);
    if (failure) qWarning("%s", qPrintable(*failure));
    return !failure;
}

}  // namespace

class TestOlaOutput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const std::optional<QString> reason = OladServer::missing())
            QSKIP(qPrintable(QStringLiteral("live output against olad not tested: ") + *reason));
    }

    void deliversWholeFrames_data() {
        QTest::addColumn<uint>("universe");
        QTest::addColumn<int>("frames");
        QTest::newRow("oneFrameUniverse1") << 1u << 1;
        QTest::newRow("oneFrameUniverse0") << 0u << 1;
        QTest::newRow("highUniverse") << 65535u << 1;
        QTest::newRow("aThousandFramesTheLastHeld") << 3u << 1000;
    }
    void deliversWholeFrames() {
        QFETCH(uint, universe);
        QFETCH(int, frames);
        Rig rig;
        QVERIFY(started(rig.olad, universe));
        rig.output.start(rig.olad.target(), patternFrame(0));
        for (int i = 1; i < frames; ++i)
            rig.output.send(patternFrame(i));
        const DmxFrame last = patternFrame(frames - 1);
        QCOMPARE(rig.olad.waitFor(last), std::optional(last));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    void reportsNoDaemonAndConnectsWhenItComes() {
        Rig rig;
        rig.output.start(rig.olad.target(), patternFrame(4));
        QVERIFY(rig.log.waitFor(Kind::Unreachable));
        QCOMPARE(rig.log.last().reason, std::string("connection refused"));
        QVERIFY(started(rig.olad, rig.olad.target().universe));
        QCOMPARE(rig.olad.waitFor(patternFrame(4)), std::optional(patternFrame(4)));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    // Killed while sending: the output says so, goes on taking frames, and once olad is back sends
    // the newest of them without being asked.
    void survivesOladKilledAndResends() {
        Rig rig;
        QVERIFY(started(rig.olad, 2));
        rig.output.start(rig.olad.target(), patternFrame(1));
        QCOMPARE(rig.olad.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        rig.olad.kill();
        for (int i = 0; i < 50; ++i)
            rig.output.send(patternFrame(10 + i));
        QVERIFY(rig.log.waitFor(Kind::Unreachable));
        QVERIFY(started(rig.olad, 2));
        QCOMPARE(rig.olad.waitFor(patternFrame(59)), std::optional(patternFrame(59)));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    // Stopped with SIGSTOP: sending never waits, the output says olad does not answer, and after
    // SIGCONT the newest frame arrives.
    void survivesOladStopped() {
        Rig rig;
        QVERIFY(started(rig.olad, 1));
        rig.output.start(rig.olad.target(), patternFrame(1));
        QCOMPARE(rig.olad.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        rig.olad.pause();
        for (int i = 0; i < 2000; ++i)
            rig.output.send(patternFrame(i));
        QVERIFY(rig.log.waitFor(Kind::NotAnswering));
        rig.olad.resume();
        QCOMPARE(rig.olad.waitFor(patternFrame(1999)), std::optional(patternFrame(1999)));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    // Off: the frame held stays the last one sent while on, and later frames go nowhere.
    void stopsSending() {
        Rig rig;
        QVERIFY(started(rig.olad, 1));
        rig.output.start(rig.olad.target(), patternFrame(7));
        QCOMPARE(rig.olad.waitFor(patternFrame(7)), std::optional(patternFrame(7)));
        rig.output.stop();
        QVERIFY(rig.log.waitFor(Kind::Off));
        rig.output.send(patternFrame(8));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QCOMPARE(rig.olad.fetch(), std::optional(patternFrame(7)));
    }

    // A second start moves the output to the other universe.
    void movesToAnotherTarget() {
        OladServer first, second;
        QVERIFY(started(first, 5));
        QVERIFY(started(second, 5));
        kd4::OlaOutput output;
        output.start(first.target(), patternFrame(1));
        QCOMPARE(first.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        output.start(second.target(), patternFrame(2));
        QCOMPARE(second.waitFor(patternFrame(2)), std::optional(patternFrame(2)));
        QCOMPARE(first.fetch(), std::optional(patternFrame(1)));
    }
};

QTEST_GUILESS_MAIN(TestOlaOutput)
#include "tst_ola_output.moc"
