#include <QtTest>

#include "live/send_once.h"

using kd4::DmxFrame;
using kd4::OutputStatus;
using kd4::OutputTarget;
using Kind = OutputStatus::Kind;

Q_DECLARE_METATYPE(Kind)

namespace {

// An output that answers a start with `answer` (none: never) and, as a real output's last words,
// says Off while it ends: a report into a wait that is already gone is caught by the sanitizers.
class AnsweringOutput : public kd4::DmxOutput {
public:
    explicit AnsweringOutput(std::optional<Kind> answer) : answer_(answer) {}
    ~AnsweringOutput() override {
        if (report_) report_({Kind::Off, {}});
    }
    void setStatusReport(StatusReport report) override { report_ = std::move(report); }
    void start(const OutputTarget&, const DmxFrame&) override {
        report_({Kind::Connecting, {}});
        if (answer_) report_({*answer_, "why"});
    }
    void send(const DmxFrame&) override {}
    void stop() override {}

private:
    std::optional<Kind> answer_;
    StatusReport report_;
};

}  // namespace

class TestSendOnce : public QObject {
    Q_OBJECT

private slots:
    void settlesOnTheFirstAnswer_data() {
        QTest::addColumn<Kind>("answer");
        QTest::newRow("taken") << Kind::Sending;
        QTest::newRow("refused") << Kind::Refused;
        QTest::newRow("unreachable") << Kind::Unreachable;
        QTest::newRow("notAnswering") << Kind::NotAnswering;
    }
    void settlesOnTheFirstAnswer() {
        QFETCH(Kind, answer);
        const std::optional<OutputStatus> settled =
            kd4::sendOnce(std::make_unique<AnsweringOutput>(answer), {"localhost", 9010, 1}, {},
                          std::chrono::milliseconds(2000));
        QCOMPARE(settled, std::optional(OutputStatus{answer, "why"}));
    }

    void nothingWhenNoAnswerCame() {
        QCOMPARE(kd4::sendOnce(std::make_unique<AnsweringOutput>(std::nullopt), {"localhost", 9010, 1}, {},
                               std::chrono::milliseconds(50)),
                 std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSendOnce)
#include "tst_send_once.moc"
