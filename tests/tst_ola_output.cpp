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

}  // namespace

class TestOlaOutput : public QObject {
    Q_OBJECT

private:
    void needOlad() {
        if (const std::optional<QString> reason = OladServer::missing())
            QSKIP(qPrintable(QStringLiteral("live output against olad not tested: ") + *reason));
    }

private slots:
    void deliversWholeFrames_data() {
        QTest::addColumn<uint>("universe");
        QTest::addColumn<int>("frames");
        QTest::newRow("oneFrameUniverse1") << 1u << 1;
        QTest::newRow("oneFrameUniverse0") << 0u << 1;
        QTest::newRow("highUniverse") << 65535u << 1;
        QTest::newRow("aThousandFramesTheLastHeld") << 3u << 1000;
    }
    void deliversWholeFrames() {
        needOlad();
        QFETCH(uint, universe);
        QFETCH(int, frames);
        OladServer olad;
        const std::optional<QString> failure = olad.start(universe);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        StatusLog log;
        kd4::OlaOutput output;
        output.setStatusReport(log.report());
        output.start(olad.target(), patternFrame(0));
        for (int i = 1; i < frames; ++i)
            output.send(patternFrame(i));
        const DmxFrame last = patternFrame(frames - 1);
        QCOMPARE(olad.waitFor(last), std::optional(last));
        QVERIFY(log.waitFor(Kind::Sending));
    }

    void reportsNoDaemonAndConnectsWhenItComes() {
        needOlad();
        OladServer olad;
        StatusLog log;
        kd4::OlaOutput output;
        output.setStatusReport(log.report());
        output.start(olad.target(), patternFrame(4));
        QVERIFY(log.waitFor(Kind::Unreachable));
        QCOMPARE(log.last().reason, std::string("connection refused"));
        const std::optional<QString> failure = olad.start(olad.target().universe);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        QCOMPARE(olad.waitFor(patternFrame(4)), std::optional(patternFrame(4)));
        QVERIFY(log.waitFor(Kind::Sending));
    }

    // Killed while sending: the output says so, goes on taking frames, and once olad is back sends
    // the newest of them without being asked.
    void survivesOladKilledAndResends() {
        needOlad();
        OladServer olad;
        const std::optional<QString> failure = olad.start(2);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        StatusLog log;
        kd4::OlaOutput output;
        output.setStatusReport(log.report());
        output.start(olad.target(), patternFrame(1));
        QCOMPARE(olad.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        olad.kill();
        for (int i = 0; i < 50; ++i)
            output.send(patternFrame(10 + i));
        QVERIFY(log.waitFor(Kind::Unreachable));
        const std::optional<QString> again = olad.start(2);
        QVERIFY2(!again, qPrintable(again.value_or(QString())));
        QCOMPARE(olad.waitFor(patternFrame(59)), std::optional(patternFrame(59)));
        QVERIFY(log.waitFor(Kind::Sending));
    }

    // Stopped with SIGSTOP: sending never waits, the output says olad does not answer, and after
    // SIGCONT the newest frame arrives.
    void survivesOladStopped() {
        needOlad();
        OladServer olad;
        const std::optional<QString> failure = olad.start(1);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        StatusLog log;
        kd4::OlaOutput output;
        output.setStatusReport(log.report());
        output.start(olad.target(), patternFrame(1));
        QCOMPARE(olad.waitFor(patternFrame(1)), std::optional(patternFrame(1)));
        olad.pause();
        for (int i = 0; i < 2000; ++i)
            output.send(patternFrame(i));
        QVERIFY(log.waitFor(Kind::NotAnswering));
        olad.resume();
        QCOMPARE(olad.waitFor(patternFrame(1999)), std::optional(patternFrame(1999)));
        QVERIFY(log.waitFor(Kind::Sending));
    }

    // Off: the frame held stays the last one sent while on, and later frames go nowhere.
    void stopsSending() {
        needOlad();
        OladServer olad;
        const std::optional<QString> failure = olad.start(1);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        StatusLog log;
        kd4::OlaOutput output;
        output.setStatusReport(log.report());
        output.start(olad.target(), patternFrame(7));
        QCOMPARE(olad.waitFor(patternFrame(7)), std::optional(patternFrame(7)));
        output.stop();
        QVERIFY(log.waitFor(Kind::Off));
        output.send(patternFrame(8));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QCOMPARE(olad.fetch(), std::optional(patternFrame(7)));
    }

    // A second start moves the output to the other universe.
    void movesToAnotherTarget() {
        needOlad();
        OladServer first, second;
        for (OladServer* olad : {&first, &second}) {
            const std::optional<QString> failure = olad->start(5);
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        }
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
