#include <chrono>
#include <mutex>
#include <thread>

#include <QtTest>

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
    std::unique_ptr<kd4::DmxOutput> output = kd4::test::olaOutput();

    Rig() { output->setStatusReport(log.report()); }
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
        rig.output->start(rig.olad.target(), patternFrame(0));
        for (int i = 1; i < frames; ++i)
            rig.output->send(patternFrame(i));
        const DmxFrame last = patternFrame(frames - 1);
        QCOMPARE(rig.olad.waitFor(last), std::optional(last));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    void reportsNoDaemonAndConnectsWhenItComes() {
        Rig rig;
        rig.output->start(rig.olad.target(), patternFrame(4));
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
        rig.output->start(rig.olad.target(), patternFrame(1));
        QCOMPARE(rig.olad.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        rig.olad.kill();
        for (int i = 0; i < 50; ++i)
            rig.output->send(patternFrame(10 + i));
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
        rig.output->start(rig.olad.target(), patternFrame(1));
        QCOMPARE(rig.olad.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        rig.olad.pause();
        for (int i = 0; i < 2000; ++i)
            rig.output->send(patternFrame(i));
        QVERIFY(rig.log.waitFor(Kind::NotAnswering));
        rig.olad.resume();
        QCOMPARE(rig.olad.waitFor(patternFrame(1999)), std::optional(patternFrame(1999)));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    // Off: the frame held stays the last one sent while on, and later frames go nowhere.
    void stopsSending() {
        Rig rig;
        QVERIFY(started(rig.olad, 1));
        rig.output->start(rig.olad.target(), patternFrame(7));
        QCOMPARE(rig.olad.waitFor(patternFrame(7)), std::optional(patternFrame(7)));
        rig.output->stop();
        QVERIFY(rig.log.waitFor(Kind::Off));
        rig.output->send(patternFrame(8));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QCOMPARE(rig.olad.fetch(), std::optional(patternFrame(7)));
    }

    // A second start moves the output to the other universe.
    void movesToAnotherTarget() {
        OladServer first, second;
        QVERIFY(started(first, 5));
        QVERIFY(started(second, 5));
        const std::unique_ptr<kd4::DmxOutput> output = kd4::test::olaOutput();
        output->start(first.target(), patternFrame(1));
        QCOMPARE(first.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        output->start(second.target(), patternFrame(2));
        QCOMPARE(second.waitFor(patternFrame(2)), std::optional(patternFrame(2)));
        QCOMPARE(first.fetch(), std::optional(patternFrame(1)));
    }

    // Killed and started again with no frame handed meanwhile: the new connection sends the
    // current frame by itself.
    void newConnectionResendsTheCurrentFrame() {
        Rig rig;
        QVERIFY(started(rig.olad, 2));
        rig.output->start(rig.olad.target(), patternFrame(3));
        QCOMPARE(rig.olad.waitFor(patternFrame(3)), std::optional(patternFrame(3)));
        rig.olad.kill();
        QVERIFY(rig.log.waitFor(Kind::Unreachable));
        QVERIFY(started(rig.olad, 2));
        QCOMPARE(rig.olad.waitFor(patternFrame(3)), std::optional(patternFrame(3)));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    // A frame olad answered is not called unanswered once the answer's time is up.
    void answeredFrameStaysSending() {
        Rig rig;
        QVERIFY(started(rig.olad, 1));
        rig.output->start(rig.olad.target(), patternFrame(5));
        QVERIFY(rig.log.waitFor(Kind::Sending));
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
        QCOMPARE(rig.log.last().kind, Kind::Sending);
    }

    // olad back without the universe (a restart that lost its patch): the output says olad refused
    // and sends the frame again every 2 s; once the universe is patched, the frame is taken and the
    // status clears, with no new frame handed.
    void refusedFrameIsSentAgain() {
        Rig rig;
        QVERIFY(started(rig.olad, 4));
        rig.output->start(rig.olad.target(), patternFrame(6));
        QCOMPARE(rig.olad.waitFor(patternFrame(6)), std::optional(patternFrame(6)));
        rig.olad.kill();
        QVERIFY(rig.log.waitFor(Kind::Unreachable));
        const std::optional<QString> failure = rig.olad.startWithoutPatch(4);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        QVERIFY(rig.log.waitFor(Kind::Refused));
        QVERIFY(rig.olad.patch());
        QCOMPARE(rig.olad.waitFor(patternFrame(6), 8000), std::optional(patternFrame(6)));
        QVERIFY(rig.log.waitFor(Kind::Sending));
    }

    // Another source holds slot 200 of the universe. While the output sends, the universe merges
    // highest value first, so that slot keeps its value and the output's slots follow the output;
    // once it stops, the universe has its earlier mode again.
    void keepsOtherSourcesSlots_data() {
        QTest::addColumn<bool>("highestBefore");
        QTest::newRow("latestFirstSwitchedAndGivenBack") << false;
        QTest::newRow("highestFirstLeftAsItIs") << true;
    }
    void keepsOtherSourcesSlots() {
        QFETCH(bool, highestBefore);
        Rig rig;
        QVERIFY(started(rig.olad, 3));
        QCOMPARE(rig.olad.mergesHighest(), std::optional(false));
        if (highestBefore) QVERIFY(rig.olad.setMergesHighest(true));
        DmxFrame other{};
        other[199] = 255;
        QVERIFY(rig.olad.holdFromAnotherSource(other));
        DmxFrame fixture{};
        for (std::size_t slot = 99; slot < 115; ++slot)
            fixture[slot] = static_cast<std::uint8_t>(slot);
        DmxFrame merged = fixture;
        merged[199] = 255;
        rig.output->start(rig.olad.target(), fixture);
        QCOMPARE(rig.olad.waitFor(merged), std::optional(merged));
        QVERIFY(rig.log.waitFor(Kind::Sending));
        QCOMPARE(rig.log.last().mergeSwitched, !highestBefore);
        QCOMPARE(rig.olad.mergesHighest(), std::optional(true));
        fixture[100] = 7;
        merged[100] = 7;
        rig.output->send(fixture);
        QCOMPARE(rig.olad.waitFor(merged), std::optional(merged));
        rig.output->stop();
        QVERIFY(rig.log.waitFor(Kind::Off));
        QTRY_COMPARE(rig.olad.mergesHighest(), std::optional(highestBefore));
        QCOMPARE(rig.olad.fetch().value_or(DmxFrame{})[199], std::uint8_t(255));
    }

    // Ended while sending: the universe has its earlier mode again.
    void endingGivesTheMergeModeBack() {
        Rig rig;
        QVERIFY(started(rig.olad, 3));
        rig.output->start(rig.olad.target(), patternFrame(2));
        QVERIFY(rig.log.waitFor(Kind::Sending));
        QCOMPARE(rig.olad.mergesHighest(), std::optional(true));
        rig.output.reset();
        QCOMPARE(rig.olad.mergesHighest(), std::optional(false));
    }
};

QTEST_GUILESS_MAIN(TestOlaOutput)
#include "tst_ola_output.moc"
