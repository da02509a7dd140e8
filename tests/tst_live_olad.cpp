/*
 * Runs the editor's live window and the command line tool's send against a real olad and compares
 * the DMX frame olad holds with the expected one. The editor tests mostly begin with sending(),
 * which starts olad on universe 1, opens a profile and asks the window to send. The server and the
 * session are members, so they outlive the helper that makes them, and cleanup() drops them after
 * each row. Frames from the editor take time to reach another process, so those checks ask olad
 * again until the frame matches or the time is up.
 */
#include <memory>

#include <QtTest>

#include "live_session.h"
#include "olad/olad_server.h"
#include "tool_run.h"

using kd4::DmxFrame;
using kd4::test::OladServer;

namespace {

constexpr int kWaitMs = 8000;  // a reconnect comes within 2 s; olad under load may take longer

}  // namespace

// The editor, its live window and the real output against a private olad: what olad holds is
// fetched back and compared slot by slot.
class TestLiveOlad : public QObject {
    Q_OBJECT

    std::unique_ptr<OladServer> olad;
    // Declared after olad, so it is also destroyed first, in the same order as in cleanup().
    std::unique_ptr<LiveSession> session;

    // olad on universe 1, the editor with `file` open, sending at address.
    LiveSession& sending(const char* file, int address) {
        // The returned reference points into the session member, so it holds until cleanup() or
        // until a test resets the session.
        olad = std::make_unique<OladServer>();
        const std::optional<QString> failure = olad->start(1);
        // QVERIFY leaves a function with a plain return, which does not compile where a reference
        // is returned, so a failed start ends the whole program here.
        if (failure) qFatal("%s", qPrintable(*failure));
        session = std::make_unique<LiveSession>([] { return kd4::test::olaOutput(); });
        session->open(file);
        session->sendTo(QStringLiteral("127.0.0.1"), QString::number(olad->port()), QStringLiteral("1"),
                        QString::number(address));
        // The tests go on to click and type in the editor, so its window has to be the active one
        // first.
        if (!session->backToTheEditor()) qFatal("the window did not become active");
        return *session;
    }

    // Reads the port from olad, so a test may call this only once the member is filled.
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(olad->port()); }

private slots:
    void initTestCase() {
        keepSettingsApart();
        // A skip in initTestCase() leaves out the whole class, including the tests that need no
        // server, such as toolRefuses().
        if (const std::optional<QString> reason = OladServer::missing())
            QSKIP(qPrintable(QStringLiteral("live output against olad not tested: ") + *reason));
    }
    void cleanup() {
        // The session goes first: ending the editor gives the universe its earlier mode back, and
        // olad has to be running for that. A test that made neither leaves both pointers empty,
        // and reset() then does nothing.
        session.reset();
        olad.reset();
    }

    void sendsTheDefaults_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("address");
        QTest::addColumn<DmxFrame>("frame");
        QTest::newRow("demoAtAddress1") << "demo.LDF" << 1 << demoFrame(1);
        // The highest address that fits eight channels: 505 + 8 - 1 = 512.
        QTest::newRow("demoEndingAt512") << "demo.LDF" << 505 << demoFrame(505);
        // Five channels from 200 on, so the 255 is expected in slot 204.
        QTest::newRow("cmyAtAddress200") << "cmy_source.LDF" << 200 << frameOf(200, {0, 0, 0, 0, 255});
    }
    void sendsTheDefaults() {
        QFETCH(QString, file);
        QFETCH(int, address);
        QFETCH(DmxFrame, frame);
        LiveSession& s = sending(qPrintable(file), address);
        // fetch() gives an optional; an empty one is unequal to the expected frame, so a failed
        // fetch is tried again like a wrong frame.
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(frame), kWaitMs);
        // The 21 characters are the length of the expected text. What follows, the addresses and
        // the note on merging, differs from row to row.
        QTRY_COMPARE(s.status().left(21), QStringLiteral("Sending to universe 1"));
    }

    // The rows come from a helper that tst_live_window uses too, so the same steps are checked
    // with a fake output and with olad.
    void sendsTheFocusedStep_data() { focusedStepRows(); }
    void sendsTheFocusedStep() {
        QFETCH(QString, file);
        QFETCH(kd4::GridId, grid);
        QFETCH(int, column);
        QFETCH(int, step);
        QFETCH(DmxFrame, frame);
        LiveSession& s = sending(qPrintable(file), 1);
        s.clickCellOf(grid, column, step);
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(frame), kWaitMs);
    }

    void sendsATypedDefaultAndItsUndo() {
        LiveSession& s = sending("demo.LDF", 1);
        s.typeDefault(8, QStringLiteral("77"));
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(demoFrame(1, 0, 0, 0, 0, 0, 77)), kWaitMs);
        // One undo takes back both typed digits: slot 8 goes from 77 to its default, not to 7.
        s.key(Qt::CTRL | Qt::Key_Z);
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(demoFrame(1)), kWaitMs);
    }

    // Killed: the status line says so and the editor goes on; started again, olad gets the current
    // frame with no action of the user.
    void oladKilledAndStartedAgain() {
        LiveSession& s = sending("demo.LDF", 1);
        // Waits until olad holds the frame, so that the kill hits an output that is already
        // working.
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(demoFrame(1)), kWaitMs);
        olad->kill();
        // Takes any reason after the address; the exact one, connection refused, is waited for
        // after the edit.
        QTRY_VERIFY_WITH_TIMEOUT(s.status().startsWith(QStringLiteral("Cannot reach olad at ") + server()),
                                 kWaitMs);
        // Edited while olad is down. The state must hold the text at once, and the value 66 is
        // what the restarted olad is expected to receive.
        s.typeDefault(8, QStringLiteral("66"));
        QCOMPARE(s.state.defaults[7].text, std::string("66"));
        QTRY_COMPARE_WITH_TIMEOUT(
            s.status(), QStringLiteral("Cannot reach olad at %1: connection refused").arg(server()), kWaitMs);
        // The editor's target is not entered again, so olad has to come back on the port it had
        // before.
        const std::optional<QString> failure = olad->start(1);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(demoFrame(1, 0, 0, 0, 0, 0, 66)), kWaitMs);
        QTRY_COMPARE(s.status(),
                     QStringLiteral("Sending to universe 1, addresses 1–8 (universe switched to HTP "
                                    "merge until Send is off)"));
    }

    // Stopped: every edit is taken at once while olad takes nothing; the status line says olad does
    // not answer; once olad goes on it holds the newest frame.
    void oladStopped() {
        LiveSession& s = sending("demo.LDF", 1);
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(demoFrame(1)), kWaitMs);
        olad->pause();
        // Nothing waits for olad between these edits, so one that blocked on it would show here.
        // After the resume only the last value, 99, is looked for.
        for (const char* text : {"1", "12", "120", "121", "99"}) {
            s.typeDefault(8, QString::fromLatin1(text));
            QCOMPARE(s.state.defaults[7].text, std::string(text));
        }
        // A paused olad does not refuse the connection, so the message differs from the one after
        // a kill.
        QTRY_COMPARE_WITH_TIMEOUT(s.status(), QStringLiteral("olad at %1 does not answer").arg(server()),
                                  kWaitMs);
        olad->resume();
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(demoFrame(1, 0, 0, 0, 0, 0, 99)), kWaitMs);
        QTRY_COMPARE(s.status(),
                     QStringLiteral("Sending to universe 1, addresses 1–8 (universe switched to HTP "
                                    "merge until Send is off)"));
    }

    // The tool's send: one frame, the defaults or a step of one table.
    void toolSends_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<DmxFrame>("frame");
        QTest::newRow("defaults") << QStringList{"demo.LDF", "--address", "1"} << demoFrame(1);
        QTest::newRow("defaultsEndingAt512") << QStringList{"demo.LDF", "--address", "505"} << demoFrame(505);
        // The tool counts steps from 1, while clickCellOf() counts from 0: step 2 here is step 1
        // there.
        QTest::newRow("colourStep2") << QStringList{"demo.LDF", "--address", "1", "--table",
                                                    "colour",   "--step",    "2"}
                                     << demoFrame(1, 0, 255, 0);
        QTest::newRow("cmyStep2") << QStringList{"cmy_source.LDF", "--address", "1", "--table", "cmy",
                                                 "--step",         "2"}
                                  << frameOf(1, {0, 128, 64, 20, 255});
        QTest::newRow("goboStep2") << QStringList{"demo.LDF", "--address", "1", "--table",
                                                  "gobo",     "--step",    "2"}
                                   << demoFrame(1, 0, 0, 0, 30);
        QTest::newRow("showStep1") << QStringList{"demo.LDF", "--address", "1", "--table",
                                                  "show",     "--step",    "1"}
                                   << demoFrame(1, 0, 0, 0, 0, 20);
    }
    void toolSends() {
        QFETCH(QStringList, arguments);
        QFETCH(DmxFrame, frame);
        olad = std::make_unique<OladServer>();
        // Universe 7 instead of the 1 of the other tests, so --universe has to take effect for the
        // frame to be found.
        const std::optional<QString> failure = olad->start(7);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        const ToolRun run =
            tool(QStringList{"send"} + arguments + QStringList{"--universe", "7", "--server", server()});
        // Compared before the exit status, so a failing run shows the tool's own message.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Asked once, without waiting: when the tool has ended with status 0, olad must already
        // hold the frame.
        QCOMPARE(olad->fetch(), std::optional(frame));
        // The universe merged highest first for the send, and has its mode back after it.
        QCOMPARE(olad->mergesHighest(), std::optional(false));
    }

    // Another source holds slot 200: Send keeps it, the fixture's slots follow the editor, and
    // the universe has its earlier mode back when Send goes off, and when the editor ends.
    void keepsOtherSources_data() {
        QTest::addColumn<bool>("editorEnds");
        QTest::newRow("sendGoesOff") << false;
        QTest::newRow("editorEnds") << true;
    }
    void keepsOtherSources() {
        QFETCH(bool, editorEnds);
        // Does not use sending(), because the other source must hold its slot before the editor
        // starts to send.
        olad = std::make_unique<OladServer>();
        const std::optional<QString> failure = olad->start(1);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        DmxFrame other{};
        other[199] = 255;
        QVERIFY(olad->holdFromAnotherSource(other));
        session = std::make_unique<LiveSession>([] { return kd4::test::olaOutput(); });
        session->open("demo.LDF");
        session->sendTo(QStringLiteral("127.0.0.1"), QString::number(olad->port()), QStringLiteral("1"),
                        QStringLiteral("100"));
        // The fixture covers 100 to 107 and the other source has a value only in slot 200, index
        // 199. Merging the highest of each slot therefore keeps both whole.
        DmxFrame merged = demoFrame(100);
        merged[199] = 255;
        QTRY_COMPARE_WITH_TIMEOUT(olad->fetch(), std::optional(merged), kWaitMs);
        QTRY_COMPARE(
            session->status(),
            QStringLiteral("Sending to universe 1, addresses 100–107 (universe switched to HTP merge "
                           "until Send is off)"));
        if (editorEnds)
            session.reset();
        else
            QTest::mouseClick(session->live().sendBox, Qt::LeftButton);
        // Waited for, since the mode comes back some time after the click, whereas the tool's test
        // asks after the process has ended.
        QTRY_COMPARE(olad->mergesHighest(), std::optional(false));
        // If the fetch fails, the frame of zeros stands in and the comparison fails, instead of an
        // empty optional being read.
        QCOMPARE(olad->fetch().value_or(DmxFrame{})[199], std::uint8_t(255));
    }

    void toolRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // 506 + 8 - 1 = 513 is one slot too far; the last start is 512 - 8 + 1 = 505.
        QTest::newRow("addressWhereItDoesNotFit") << QStringList{"demo.LDF", "--address", "506"}
                                                  << "demo.LDF: The fixture's 8 channels do not fit at "
                                                     "address 506: the last start address for them "
                                                     "is 505.\n";
        QTest::newRow("addressNotANumber") << QStringList{"demo.LDF", "--address", "x"}
                                           << "demo.LDF: The start address must be a number from 1 to 512.\n";
        // The steps a table holds are those of the file: the demo's gobo table has two, its show
        // table one; a step after them would send zeros.
        QTest::newRow("noSuchGoboStep")
            << QStringList{"demo.LDF", "--address", "1", "--table", "gobo", "--step", "12"}
            << "demo.LDF: there is no step 12 in the gobo table, which has 2 steps\n";
        QTest::newRow("noSuchStep") << QStringList{"demo.LDF", "--address", "1", "--table",
                                                   "show",     "--step",    "13"}
                                    << "demo.LDF: there is no step 13 in the show table, which has 1 step\n";
        QTest::newRow("tableWithoutChannels")
            << QStringList{"demo.LDF", "--address", "1", "--table", "cmy", "--step", "1"}
            << "demo.LDF: the profile has no channel in the cmy table\n";
        QTest::newRow("noProfile") << QStringList{"missing.LDF", "--address", "1"}
                                   << "missing.LDF: cannot be read: No such file or directory\n";
    }
    void toolRefuses() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Runs with no server started, so these refusals have to come from the arguments and the
        // profile before olad is needed.
        const ToolRun run = tool(QStringList{"send"} + arguments);
        QCOMPARE(run.err, message);
        QCOMPARE(run.status, 1);
    }

    void toolWithoutOlad() {
        OladServer none;  // its port, with nothing listening
        const ToolRun run = tool({"send", "demo.LDF", "--address", "1", "--server",
                                  QStringLiteral("127.0.0.1:%1").arg(none.port())});
        QCOMPARE(run.err, QStringLiteral("demo.LDF: Cannot reach olad at 127.0.0.1:%1: connection refused\n")
                              .arg(none.port()));
        QCOMPARE(run.status, 1);
    }

    void addressWhereTheFixtureDoesNotFit() {
        LiveSession& s = sending("demo.LDF", 506);
        QVERIFY(!s.live().sendBox->isChecked());
        QCOMPARE(s.status(), QStringLiteral("The fixture's 8 channels do not fit at address 506: the last "
                                            "start address for them is 505."));
        // A frame sent in spite of the refusal would need time to arrive. Without this pause the
        // check for an empty universe could pass too early.
        QTest::qWait(200);
        QCOMPARE(olad->fetch(), std::optional(DmxFrame{}));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included below, after the class is
// complete.
QTEST_MAIN(TestLiveOlad)
#include "tst_live_olad.moc"
