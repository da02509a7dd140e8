/*
 * Tests the live window without any olad: FakeOutput writes what the window asks of its output
 * into an OutputLog, and the tests read that log. start() empties the log and makes a session
 * around a new fake; sending() also opens a profile, asks for Send and brings the editor back to
 * the front. Frames are in the log as soon as the action returns, so they are compared directly.
 * In the other direction a test calls log.report as the output would, and waits with QTRY until
 * the status line has changed.
 */
#include <memory>
#include <vector>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "gui/widgets/accessibility_events.h"
#include "live/live_output.h"
#include "live_session.h"

using kd4::DmxFrame;
using kd4::OutputStatus;
using kd4::OutputTarget;
using Kind = OutputStatus::Kind;

// Lets OutputTarget be a column of the test data in fieldChangedWhileSendingIsTaken_data(). The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(OutputTarget)

namespace {

// What the window asked of its output.
struct OutputLog {
    // One entry for each start, so its size tells whether a refused Send reached the output at
    // all.
    std::vector<OutputTarget> starts;
    std::vector<DmxFrame> frames;  // the start frames and the frames sent, in order
    int stops = 0;
    // The window's callback, stored by setStatusReport(). Tests call it to play the part of olad,
    // which works only once the window has been given its output.
    kd4::DmxOutput::StatusReport report;
};

// Records calls and sends nothing. It keeps a reference to the log, so the log has to live longer
// than the session that owns this output.
class FakeOutput : public kd4::DmxOutput {
public:
    explicit FakeOutput(OutputLog& log) : log_(log) {}
    void setStatusReport(StatusReport report) override { log_.report = std::move(report); }
    void start(const OutputTarget& target, const DmxFrame& frame) override {
        // A start counts in both lists, a send only in frames. A single Send with no edit after it
        // therefore gives one start and one frame.
        log_.starts.push_back(target);
        log_.frames.push_back(frame);
    }
    void send(const DmxFrame& frame) override { log_.frames.push_back(frame); }
    void stop() override { ++log_.stops; }

private:
    OutputLog& log_;
};

// The accessibility events the status line sent, with its name as each was sent.
QList<std::pair<QAccessible::Event, QString>>& events() {
    // The event sink is a plain function with no object to write to, so the list is static. It
    // keeps its entries from one test to the next, and a test clears it before listening.
    static QList<std::pair<QAccessible::Event, QString>> list;
    return list;
}

void recordEvent(QAccessibleEvent* event) {
    // Drops events of other widgets, such as the fields and the check box; an event without an
    // object is dropped too, as the cast gives null.
    if (!qobject_cast<QLabel*>(event->object())) return;
    QAccessibleInterface* part = event->accessibleInterface();
    // The name is read now because the label's text may have changed again by the time the test
    // compares. Without an interface the name is recorded as empty.
    events() << std::pair(event->type(), part ? part->text(QAccessible::Name) : QString());
}

// With nothing sent it returns a frame of zeros, so a test that expects values fails instead of
// reading the end of an empty vector. The reference holds only until the next frame is added.
const DmxFrame& lastFrame(const OutputLog& log) {
    static const DmxFrame none{};
    return log.frames.empty() ? none : log.frames.back();
}

}  // namespace

class TestLiveWindow : public QObject {
    Q_OBJECT

    OutputLog log;
    // Declared after the log, so it is destroyed before it; the fake output inside still refers to
    // the log.
    std::unique_ptr<LiveSession> session;

    LiveSession& start() {
        // Counts begin at zero again, also for a second session within one test, as in
        // fieldsAreKept().
        log = {};
        session = std::make_unique<LiveSession>(
            [this] { return kd4::LoadedOutput(std::make_unique<FakeOutput>(log)); });
        return *session;
    }

    // A session with `file` open, sending to localhost:9010, the editor's window active.
    LiveSession& sending(const char* file, const char* universe, const char* address) {
        LiveSession& s = start();
        // Checked twice: here for the newly shown editor, and again below after sendTo(), which
        // works in the live window.
        if (!s.active) qFatal("the editor's window did not become active");
        s.open(file);
        s.sendTo(QStringLiteral("localhost"), QStringLiteral("9010"), QString::fromLatin1(universe),
                 QString::fromLatin1(address));
        if (!s.backToTheEditor()) qFatal("the editor's window did not become active");
        return s;
    }

private slots:
    void initTestCase() { keepSettingsApart(); }
    void cleanup() {
        // The session ends before the settings are cleared, so anything stored while it ends is
        // cleared too. Without the clearing, firstRunDefaults() could find the fields of an
        // earlier test.
        session.reset();
        kd4::EditorSettings().clear();
    }

    // Ctrl+L opens the window on every page, and the page keeps its place and size.
    void ctrlLOnEveryPage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("fixturePage") << 0;
        QTest::newRow("colourMixPage") << 1;
        QTest::newRow("cmyPage") << 2;
        QTest::newRow("goboShowPage") << 3;
    }
    void ctrlLOnEveryPage() {
        QFETCH(int, page);
        LiveSession& s = start();
        QVERIFY(s.active);
        s.open("demo.LDF");
        // Page 0 needs no call, since the fixture page is the one shown after opening a profile.
        if (page == 1) s.showColourMix();
        if (page == 2) s.showCmy();
        if (page == 3) s.showGoboShow();
        // Kept as a pointer, so the later comparison asks for the very same page object and not
        // for an equal one.
        const kd4::Page* shown = &s.window.currentPage();
        const QRect place = s.window.geometry();
        s.key(Qt::CTRL | Qt::Key_L);
        QVERIFY(s.live().isVisible());
        // It must be a top-level window of its own, not a part laid out inside the editor.
        QVERIFY(s.live().isWindow());
        QCOMPARE(&s.window.currentPage(), shown);
        QCOMPARE(s.window.geometry(), place);
        QCOMPARE(s.window.size(), shown->clientSize());
        QCOMPARE(s.status(), QStringLiteral("Not sending"));
    }

    // Without the output's module, Ctrl+L says that live output is not installed, and opens nothing.
    void ctrlLWithoutTheModule() {
        // A new, empty folder, so the module is certain to be absent whatever is installed on the
        // machine.
        const QTemporaryDir folder;
        const QString module = folder.filePath(QStringLiteral("kd4-ola-output.so"));
        // Built by hand without LiveSession, so that the platform's list of errors can be read.
        // The state and the platform come before the window, which uses both and is destroyed
        // first.
        kd4::EditingState state;
        FakePlatform platform;
        kd4::MainWindow window(state, platform);
        window.setLiveOutput([&module] { return kd4::loadOutputFrom(module); });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(platform.errors,
                 std::vector<std::string>{"Live output is not installed: there is no module " +
                                          module.toStdString() + "."});
        // A failed load leaves no live window behind, not even a hidden one.
        QVERIFY(!window.liveOutput());
    }

    void refusesFields_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("universe");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("noHost")
            << ""
            << "9010"
            << "1"
            << "1"
            << "The OLA server must be an IPv4 address (such as 192.168.1.20) or localhost.";
        QTest::newRow("portNotANumber") << "localhost"
                                        << "90x"
                                        << "1"
                                        << "1"
                                        << "The port must be a number from 1 to 65535.";
        // An empty field is refused and not read as 0, although 0 is a valid universe.
        QTest::newRow("universeEmpty") << "localhost"
                                       << "9010"
                                       << ""
                                       << "1"
                                       << "The universe must be a number from 0 to 4294967295.";
        // Just below the range: DMX slots are counted from 1.
        QTest::newRow("addressZero") << "localhost"
                                     << "9010"
                                     << "1"
                                     << "0"
                                     << "The start address must be a number from 1 to 512.";
        QTest::newRow("fixtureDoesNotFit")
            << "localhost"
            << "9010"
            << "1"
            << "506"
            << "The fixture's 8 channels do not fit at address 506: the last start address for them is 505.";
    }
    void refusesFields() {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, universe);
        QFETCH(QString, address);
        QFETCH(QString, message);
        LiveSession& s = start();
        s.open("demo.LDF");
        s.sendTo(host, port, universe, address);
        QVERIFY(!s.live().sendBox->isChecked());
        QCOMPARE(s.status(), message);
        // The refusal comes before the output is touched, so no target reached it.
        QVERIFY(log.starts.empty());
        // Mended, Send goes on.
        s.sendTo("localhost", "9010", "1", "505");
        QVERIFY(s.live().sendBox->isChecked());
        // Still one in total, so the refused attempt left no start behind. At 505 the eight
        // channels end exactly at 512.
        QCOMPARE(log.starts.size(), std::size_t(1));
    }

    void sendsDefaultsAndShowsStatus() {
        LiveSession& s = start();
        s.open("demo.LDF");
        s.sendTo("localhost", "9010", "1", "1");
        // The extra parentheses keep the commas within the braces from being read as further
        // arguments of the macro.
        QCOMPARE(log.starts, (std::vector<OutputTarget>{{"localhost", 9010, 1}}));
        QCOMPARE(lastFrame(log), demoFrame(1));
        // Nothing has been reported yet, so the window sets this text by itself as Send goes on.
        QCOMPARE(s.status(), QStringLiteral("Connecting to olad at localhost:9010"));
        // The report carries no text, and the line ends after the addresses. With a reason, as in
        // the next report, the text follows the message.
        log.report({Kind::Sending, {}});
        QTRY_COMPARE(s.status(), QStringLiteral("Sending to universe 1, addresses 1–8"));
        log.report({Kind::Unreachable, "connection refused"});
        QTRY_COMPARE(s.status(), QStringLiteral("Cannot reach olad at localhost:9010: connection refused"));
        log.report({Kind::NotAnswering, {}});
        QTRY_COMPARE(s.status(), QStringLiteral("olad at localhost:9010 does not answer"));
        QTest::mouseClick(s.live().sendBox, Qt::LeftButton);
        QCOMPARE(log.stops, 1);
        // The click has already stopped the output; the text is waited for after the output's own
        // report that it is off.
        log.report({Kind::Off, {}});
        QTRY_COMPARE(s.status(), QStringLiteral("Not sending"));
    }

    // The focused cell's step on the table pages, the defaults on the fixture page.
    void followsWhatIsShown_data() {
        // Brings the columns as well as the shared rows, so it has to come before the rows added
        // here.
        focusedStepRows();
        // Steps count from 0 here: index 2 is the third step, with blue at 255.
        QTest::newRow("colourMixStep3")
            << "demo.LDF" << kd4::GridId::ColourMix << 0 << 2 << demoFrame(1, 0, 0, 255);
        QTest::newRow("wheelStep4") << "cmy_source.LDF" << kd4::GridId::Wheel << 0 << 3
                                    << frameOf(1, {0, 0, 0, 40, 255});
    }
    void followsWhatIsShown() {
        QFETCH(QString, file);
        QFETCH(kd4::GridId, grid);
        QFETCH(int, column);
        QFETCH(int, step);
        QFETCH(DmxFrame, frame);
        LiveSession& s = sending(qPrintable(file), "1", "1");
        s.clickCellOf(grid, column, step);
        QCOMPARE(lastFrame(log), frame);
        // The focus going to the live window keeps the step on the fixture.
        s.live().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.live()));
        // The grid loses the focus here. The last frame must still be the step, whether nothing
        // was sent or the same frame was sent again.
        s.live().addressBox->setFocus();
        QCOMPARE(lastFrame(log), frame);
        // Back on the fixture page: the defaults.
        QVERIFY(s.backToTheEditor());
        s.showFixture();
        // The two profiles have different defaults, so the file of the row decides which frame is
        // expected.
        QCOMPARE(lastFrame(log), file == "demo.LDF" ? demoFrame(1) : frameOf(1, {0, 0, 0, 0, 255}));
    }

    void movesWithTheKeys() {
        LiveSession& s = sending("demo.LDF", "1", "1");
        s.showColourMix();
        // Column 1 of the first step is clicked, yet the frame holds that step's whole colour,
        // 255, 0, 0. Each Down then moves on by one step.
        s.clickCell(s.window.colourMixPage->grid, 1, 0);
        QCOMPARE(lastFrame(log), demoFrame(1, 255, 0, 0));
        s.key(Qt::Key_Down);
        QCOMPARE(lastFrame(log), demoFrame(1, 0, 255, 0));
        s.key(Qt::Key_Down);
        QCOMPARE(lastFrame(log), demoFrame(1, 0, 0, 255));
    }

    void editsUndoAndOpenChangeTheOutput() {
        LiveSession& s = sending("demo.LDF", "2", "11");
        s.typeDefault(8, QStringLiteral("77"));
        // At address 11 the eighth channel lies in slot 18, which is where the 77 is expected.
        QCOMPARE(lastFrame(log), frameOf(11, {255, 0, 0, 0, 0, 0, 0, 77}));
        s.showColourMix();
        s.clickCell(s.window.colourMixPage->grid, 0, 0);
        // Selects the cell's text, so that the 9 replaces 255 and is not added to it.
        s.key(Qt::CTRL | Qt::Key_A);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        // The step sets the colour channels; the last channel is not in this table and keeps its
        // edited default of 77.
        QCOMPARE(lastFrame(log), frameOf(11, {255, 9, 0, 0, 0, 0, 0, 77}));
        s.key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(lastFrame(log), frameOf(11, {255, 255, 0, 0, 0, 0, 0, 77}));
        // The second undo takes back the edit of the default, made on the other page. Channel 8 is
        // 128 again and red falls to 0, so the output now shows the defaults and no longer the
        // step.
        s.key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(lastFrame(log), frameOf(11, {255, 0, 0, 0, 0, 0, 0, 128}));
        s.open("cmy_source.LDF");
        // The new profile has five channels, so the slots 16 to 18 that the old one used are back
        // at zero.
        QCOMPARE(lastFrame(log), frameOf(11, {0, 0, 0, 0, 255}));
        QCOMPARE(s.status(), QStringLiteral("Connecting to olad at localhost:9010"));
        log.report({Kind::Sending, {}});
        // The range follows the new profile: 11 + 5 - 1 = 15.
        QTRY_COMPARE(s.status(), QStringLiteral("Sending to universe 2, addresses 11–15"));
    }

    // A block pasted from a spreadsheet is an edit like any other.
    void pasteChangesTheOutput() {
        LiveSession& s = sending("demo.LDF", "1", "1");
        s.clickCellOf(kd4::GridId::ColourMix, 0, 1);
        QCOMPARE(lastFrame(log), demoFrame(1, 0, 255, 0));
        // One row of three cells: tabs part the columns, and the line end that closes the row must
        // not become part of the 9 or a further row.
        QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\t9\r\n"));
        s.key(Qt::CTRL | Qt::Key_V);
        QCOMPARE(lastFrame(log), demoFrame(1, 7, 8, 9));
    }

    // A profile that grows past 512 while sending stops the output.
    void profileGrowingPastTheEndStops() {
        LiveSession& s = sending("demo.LDF", "1", "505");
        QVERIFY(s.live().sendBox->isChecked());
        // One click adds a ninth channel: 505 + 9 - 1 = 513 no longer fits, and the last start
        // becomes 512 - 9 + 1 = 504.
        QTest::mouseClick(s.window.fixturePage->countSpinner->upButton, Qt::LeftButton);
        // The window turns Send off by itself; the test never clicks the box.
        QCOMPARE(log.stops, 1);
        QVERIFY(!s.live().sendBox->isChecked());
        QCOMPARE(s.status(),
                 QStringLiteral("The fixture's 9 channels do not fit at address 505: the last start "
                                "address for them is 504."));
    }

    void fieldsAreKept() {
        {
            // The inner block ends the life of this reference before the session behind it is
            // destroyed.
            LiveSession& s = start();
            s.sendTo("10.0.0.7", "9011", "3", "40");
            QVERIFY(s.live().sendBox->isChecked());
        }
        // Needed before start(), which would otherwise build the new session while the old one
        // still exists, too early for fields stored as the old one ends.
        session.reset();
        LiveSession& again = start();
        again.key(Qt::CTRL | Qt::Key_L);
        QCOMPARE(again.live().fieldBox("host")->text(), QStringLiteral("10.0.0.7"));
        QCOMPARE(again.live().fieldBox("port")->text(), QStringLiteral("9011"));
        QCOMPARE(again.live().fieldBox("universe")->text(), QStringLiteral("3"));
        QCOMPARE(again.live().addressBox->text(), QStringLiteral("40"));
        // The fields are kept but not the Send state: a new session does not begin to send until
        // asked.
        QVERIFY(!again.live().sendBox->isChecked());
    }

    // The live window is the editor's: closing the editor ends the program with it open.
    void closingTheEditorEndsWithTheLiveWindowOpen() {
        LiveSession& s = start();
        s.key(Qt::CTRL | Qt::Key_L);
        QVERIFY(s.live().isVisible());
        // The event loop ends by itself once the editor is closed, or else by the timer with 1.
        QTimer::singleShot(0, &s.window, [&s] { s.window.close(); });
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // A field changed while sending, left with Tab or Enter, moves the output there.
    void fieldChangedWhileSendingIsTaken_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<OutputTarget>("target");
        QTest::addColumn<int>("address");
        QTest::newRow("universeLeftWithTab")
            << "universe"
            << "4" << int(Qt::Key_Tab) << OutputTarget{"localhost", 9010, 4} << 1;
        QTest::newRow("portLeftWithEnter")
            << "port"
            << "9020" << int(Qt::Key_Return) << OutputTarget{"localhost", 9020, 1} << 1;
        // The spaces are typed into the field and must be gone from the target the output gets.
        QTest::newRow("hostWithSpacesTrimmed")
            << "host"
            << " 127.0.0.1 " << int(Qt::Key_Tab) << OutputTarget{"127.0.0.1", 9010, 1} << 1;
        // The address is no part of the target, which stays the same in this row; the move shows
        // in the frame alone.
        QTest::newRow("addressLeftWithTab")
            << "address"
            << "20" << int(Qt::Key_Tab) << OutputTarget{"localhost", 9010, 1} << 20;
    }
    void fieldChangedWhileSendingIsTaken() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(OutputTarget, target);
        QFETCH(int, address);
        LiveSession& s = sending("demo.LDF", "1", "1");
        kd4::LiveOutputWindow& w = s.live();
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        // The address box is a member of the window, while the other fields are looked up by name.
        QLineEdit* box = field == "address" ? w.addressBox : w.fieldBox(field);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        // The key that leaves the field is what makes the window take the text; typing alone is
        // not relied on.
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(log.starts.back(), target);
        // In the address row the target check would pass with the first start as well, so this
        // comparison is the one that proves the move.
        QCOMPARE(lastFrame(log), demoFrame(address));
        QVERIFY(w.sendBox->isChecked());
    }

    // What the editor shows while Send is off is what Send sends when it goes on.
    void shownWhileOffIsSentAtOn() {
        LiveSession& s = start();
        s.open("demo.LDF");
        s.key(Qt::CTRL | Qt::Key_L);
        QVERIFY(s.backToTheEditor());
        s.clickCellOf(kd4::GridId::Gobo, 0, 1);
        // The click chose a step, but while Send is off nothing may reach the output.
        QVERIFY(log.frames.empty());
        s.sendTo("localhost", "9010", "1", "1");
        // Exactly one frame, the gobo step itself: the defaults are not sent first and then
        // replaced.
        QCOMPARE(log.frames.size(), std::size_t(1));
        QCOMPARE(lastFrame(log), demoFrame(1, 0, 0, 0, 30));
    }

    // Every status is plain text: markup in a host or in olad's own words is shown as typed.
    void statusIsPlainText() {
        LiveSession& s = sending("demo.LDF", "1", "1");
        QCOMPARE(s.live().statusLine->textFormat(), Qt::PlainText);
        const std::string markup = "<img src=\"/tmp/x.png\"><font size=7>big</font>";
        // The reported text is expected letter by letter after the fixed words, with its angle
        // brackets still in it.
        log.report({Kind::Refused, markup});
        QTRY_COMPARE(s.status(), QStringLiteral("olad refused the frame: ") + QString::fromStdString(markup));
        QTest::mouseClick(s.live().sendBox, Qt::LeftButton);
        s.sendTo("<b>localhost</b>", "9010", "1", "1");
        QCOMPARE(
            s.status(),
            QStringLiteral("The OLA server must be an IPv4 address (such as 192.168.1.20) or localhost."));
    }

    // The window takes the focus when opened, can be resized, sizes to its status, and closes with
    // Escape and with Ctrl+L; the output goes on.
    void opensWithFocusResizesAndCloses_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        // The key and its modifier are packed into one int to fit the column, and are taken apart
        // again below before the click.
        QTest::newRow("ctrlL") << (Qt::CTRL | Qt::Key_L).toCombined();
    }
    void opensWithFocusResizesAndCloses() {
        QFETCH(int, key);
        LiveSession& s = start();
        s.open("demo.LDF");
        s.key(Qt::CTRL | Qt::Key_L);
        kd4::LiveOutputWindow& w = s.live();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QCOMPARE(QApplication::focusWidget(), w.fieldBox("host"));
        // Equal minimum and maximum sizes would mean a window that cannot be resized.
        QVERIFY(w.minimumSize() != w.maximumSize());
        QTest::mouseClick(w.sendBox, Qt::LeftButton);
        // Three hundred letters without a space, then a recognisable end, to make the status need
        // far more room than usual.
        log.report({Kind::Refused, std::string(300, 'x') + " the end"});
        QTRY_VERIFY(s.status().endsWith(QStringLiteral(" the end")));
        // Lets the layout take up the longer text before the label is measured.
        QApplication::processEvents();
        // The label must be at least as high as its text needs at the present width, or the end
        // would be cut off.
        QVERIFY(w.statusLine->height() >= w.statusLine->heightForWidth(w.statusLine->width()));
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
        QVERIFY(!w.isVisible());
        // Closing hides the window only: the output was not stopped, and the box is still ticked.
        QCOMPARE(log.stops, 0);
        QVERIFY(w.sendBox->isChecked());
    }

    // While Send is on, the editor's title says where the output goes; off, the title is as before.
    void titleShowsTheLiveOutput() {
        LiveSession& s = start();
        s.open("demo.LDF");
        // Read before Send goes on, so the later comparisons do not depend on how the title names
        // the profile.
        const QString title = s.window.windowTitle();
        s.sendTo("localhost", "9010", "3", "100");
        QCOMPARE(s.window.windowTitle(), title + QStringLiteral(" — live: universe 3, address 100"));
        s.live().addressBox->setText(QStringLiteral("101"));
        // To Qt, setText() is not an edit by the user; Return makes the field count as finished,
        // and the window then takes the 101.
        QTest::keyClick(s.live().addressBox, Qt::Key_Return);
        QCOMPARE(s.window.windowTitle(), title + QStringLiteral(" — live: universe 3, address 101"));
        QTest::mouseClick(s.live().sendBox, Qt::LeftButton);
        QCOMPARE(s.window.windowTitle(), title);
    }

    // What assistive technology is told: the status line's text is its name, and a change is
    // announced; a refused field is an alert.
    void statusIsSpoken() {
        LiveSession& s = start();
        s.open("demo.LDF");
        s.key(Qt::CTRL | Qt::Key_L);
        QLabel* line = s.live().statusLine;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(line);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Not sending"));
        // The list may hold events of earlier tests, and the comparison below is with the whole
        // list.
        events().clear();
        // The sink is set just around the action under test, so opening the window adds nothing to
        // the list.
        kd4::accessibility::setEventSink(recordEvent);
        s.sendTo("localhost", "9010", "1", "506");
        kd4::accessibility::setEventSink(nullptr);
        const QString refusal = QStringLiteral(
            "The fixture's 8 channels do not fit at address 506: the last start address for them is 505.");
        QCOMPARE(spoken->text(QAccessible::Name), refusal);
        // Order matters: the name changes first, then the alert comes, and at both moments the
        // label already bears the refusal. A refusal that announced anything more would fail as
        // well.
        QCOMPARE(events(), (QList<std::pair<QAccessible::Event, QString>>{{QAccessible::NameChanged, refusal},
                                                                          {QAccessible::Alert, refusal}}));
        events().clear();
        kd4::accessibility::setEventSink(recordEvent);
        s.sendTo("localhost", "9010", "1", "1");
        log.report({Kind::Sending, {}});
        QTRY_COMPARE(spoken->text(QAccessible::Name), QStringLiteral("Sending to universe 1, addresses 1–8"));
        kd4::accessibility::setEventSink(nullptr);
        // Only the last event is compared, because the line passes through other texts, such as
        // Connecting, before this one.
        QCOMPARE(events().back(),
                 std::pair(QAccessible::NameChanged, QStringLiteral("Sending to universe 1, addresses 1–8")));
    }

    // Relies on cleanup() having cleared the settings after the test before, so that the window
    // shows its built-in values.
    void firstRunDefaults() {
        LiveSession& s = start();
        s.key(Qt::CTRL | Qt::Key_L);
        QCOMPARE(s.live().fieldBox("host")->text(), QStringLiteral("localhost"));
        QCOMPARE(s.live().fieldBox("port")->text(), QStringLiteral("9010"));
        QCOMPARE(s.live().fieldBox("universe")->text(), QStringLiteral("1"));
        QCOMPARE(s.live().addressBox->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestLiveWindow)
#include "tst_live_window.moc"
