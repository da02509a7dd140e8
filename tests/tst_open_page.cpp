/*
 * Checks opening files from the main window: with the button, with Ctrl+O, by a drop and through
 * the real file dialog. Apart from the dialog test, a FakePlatform supplies the file contents, the
 * names chosen and the answers to questions; the tests send mouse, key or drag events and then
 * compare the editing state, the boxes of the page and what the platform recorded. A name chosen
 * in the dialog has to be queued before the click, since an empty queue means Cancel. A dropped
 * file is opened only after the drop event has returned, so the drop tests let the event loop run
 * before they look.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "definition_files.h"
#include "fake_platform.h"
#include "file_dialogs.h"
#include "gui/fixture/fixture_page.h"
#include "gui/widgets/page.h"
#include "profile_states.h"
#include "state_difference.h"
#include "window_session.h"

using namespace kd4;

namespace {

// This path is filed in the scripted platform's map and no test creates it on disk. The drop tests
// build their file URLs from it as well.
constexpr char kDemoPath[] = "/profiles/demo.LDF";

// The toolbar button of the fixture page that leads to a page of this kind, or none for the
// fixture page itself.
QPushButton* wayTo(MainWindow& window, PageKind kind) {
    // The buttons all sit on the fixture page, so this serves only while that page is on screen,
    // as it is in a new window. A caller takes the null for the fixture page to mean that no click
    // is needed.
    switch (kind) {
        case PageKind::Fixture:
            return nullptr;
        case PageKind::ColourMix:
            return window.fixturePage->colourMixButton;
        case PageKind::Cmy:
            return window.fixturePage->cmyButton;
        case PageKind::GoboShow:
            return window.fixturePage->goboShowButton;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is added without a case.
    return nullptr;
}

// Where a drop lands: on the window's own background, or on a text box that takes dropped text.
enum class DropTarget { Window, NameBox };

// Both branches are cast because a line edit and a main window are unrelated pointer types, and
// the conditional operator needs one common type.
QWidget* widgetOf(MainWindow& window, DropTarget target) {
    return target == DropTarget::NameBox ? static_cast<QWidget*>(window.fixturePage->fixtureNameBox)
                                         : static_cast<QWidget*>(&window);
}

// Drags `mime` over `target` the way a file manager does (copy or move offered), and drops it
// there when the drag is taken. Returns whether the window took the drag, with a copy.
bool dragAndDrop(QWidget* target, const QMimeData& mime) {
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // sendEvent delivers at once and returns when the handlers are done, so the events can live on
    // the stack. They keep only a pointer to the mime data, which the caller must keep alive until
    // this function returns.
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Where the drag is turned down a real source drops nothing, so no drop is sent either. A move
    // counts as turned down too: after a move the source may delete its own file, and opening a
    // profile must not cost the user that file.
    if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction) return false;
    QDropEvent drop(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

}  // namespace

// These macros specialise a Qt template, so they stand at global scope, after the enums and ahead
// of the test tables that use them as column types.
Q_DECLARE_METATYPE(PageKind)
Q_DECLARE_METATYPE(DropTarget)

class TestOpenPage : public QObject {
    Q_OBJECT

private slots:
    void openLeavesThePageOnScreen_data() {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("fixture page, button") << PageKind::Fixture << false;
        QTest::newRow("colour-mix page, button") << PageKind::ColourMix << false;
        QTest::newRow("CMY page, button") << PageKind::Cmy << false;
        QTest::newRow("Gobo/Show page, button") << PageKind::GoboShow << false;
        QTest::newRow("fixture page, Ctrl+O") << PageKind::Fixture << true;
        QTest::newRow("Gobo/Show page, Ctrl+O") << PageKind::GoboShow << true;
    }
    void openLeavesThePageOnScreen() {
        QFETCH(PageKind, kind);
        QFETCH(bool, byShortcut);
        WindowSession<FakePlatform> session;
        // The names bind to the parts of the session by position, so their order here has to
        // follow the order of its members.
        auto& [state, platform, window, active] = session;
        QVERIFY(active);
        platform.openNames.push_back(kDemoPath);
        platform.files[kDemoPath] = profile_states::expectedFile("demo.LDF").toStdString();
        // No button for the fixture page means no click, and the test goes on from the page the
        // window started with.
        if (QPushButton* button = wayTo(window, kind)) QTest::mouseClick(button, Qt::LeftButton);
        Page& page = window.currentPage();
        QCOMPARE(page.kind(), kind);

        // Both ways go through the page on screen: the key is sent to that page and the click to
        // its own Open button.
        if (byShortcut)
            QTest::keyClick(&page, Qt::Key_O, Qt::ControlModifier);
        else
            QTest::mouseClick(page.openButton, Qt::LeftButton);

        QCOMPARE(platform.openDialogs, 1);
        // Addresses are compared, so the page must be the very same object; going away and coming
        // back to a new page of the same kind would fail.
        QCOMPARE(&window.currentPage(), &page);
        QCOMPARE(window.size(), page.clientSize());
        QVERIFY(platform.errors.empty());
        QCOMPARE(state.fixtureName, std::string("DEMO"));
        QCOMPARE(state.currentFile, std::string(kDemoPath));
        // Every page shows the opened profile, the fixture page too while it is not on screen.
        QCOMPARE(window.fixturePage->fixtureNameBox->text(), QStringLiteral("DEMO"));
        // The fixture page is looked at even when another page was on screen during the open,
        // which catches a refresh that reaches only the visible page.
        QCOMPARE(window.fixturePage->channelCountBox->text(), QStringLiteral("8"));
    }

    void cancelInTheDialogDoesNothing() {
        EditingState state;
        FakePlatform platform;
        // One name for two clicks: the first opens the demo profile and uses the name up, the
        // second is the cancelled dialog.
        platform.openNames.push_back(kDemoPath);
        platform.files[kDemoPath] = profile_states::expectedFile("demo.LDF").toStdString();
        MainWindow window(state, platform);
        QTest::mouseClick(window.fixturePage->openButton, Qt::LeftButton);
        // Copied after the first open, so that Cancel is tried over a profile that is already open
        // and has something to lose.
        const EditingState before = state;
        QTest::mouseClick(window.fixturePage->openButton, Qt::LeftButton);  // the queue is empty: Cancel
        QCOMPARE(platform.openDialogs, 2);
        QVERIFY(platform.errors.empty());
        COMPARE_STATES(state, before);
    }

    // A file dropped onto the window opens as Open opens it; the file's path never lands in a box
    // as text. Several files, a folder, or a name that is neither a profile's nor a definition's are
    // refused at the drag: no copy cursor, nothing opened, nothing typed.
    void dropOpensOneFile_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("opened");  // "" for none
        QTest::addColumn<QString>("error");   // "" for none
        const QString demo = QString::fromLatin1(kDemoPath);
        QTest::newRow("window, one file")
            << DropTarget::Window << QStringList{demo} << true << demo << QString();
        QTest::newRow("name box, one file")
            << DropTarget::NameBox << QStringList{demo} << true << demo << QString();
        // The drag is taken because the name is a profile's; the contents are judged only at
        // opening, so the refusal comes as an error box and not at the drag.
        QTest::newRow("a file that is no profile: refused as Open refuses it")
            << DropTarget::Window << QStringList{QStringLiteral("/profiles/bad.LDF")} << true << QString()
            << "/profiles/bad.LDF is not a valid profile.";
        QTest::newRow("several files: refused at the drag")
            << DropTarget::Window << QStringList{demo, QStringLiteral("/profiles/bad.LDF")} << false
            << QString() << QString();
        // The same file named twice still counts as several files.
        QTest::newRow("several files over a box: refused at the drag")
            << DropTarget::NameBox << QStringList{demo, demo} << false << QString() << QString();
        QTest::newRow("a text file over a box: refused at the drag")
            << DropTarget::NameBox << QStringList{QStringLiteral("/profiles/notes.txt")} << false << QString()
            << QString();
        QTest::newRow("a folder named like a profile: refused at the drag")
            << DropTarget::Window << QStringList{QStringLiteral(KD4_TEST_DATA "/folder.LDF")} << false
            << QString() << QString();
    }
    void dropOpensOneFile() {
        QFETCH(DropTarget, target);
        QFETCH(QStringList, files);
        QFETCH(bool, taken);
        QFETCH(QString, opened);
        QFETCH(QString, error);
        // Deletes its folder and what is in it when the test function ends, whichever check ends
        // it.
        QTemporaryDir folders;
        // The row for a folder is written before any temporary folder exists, so its path is
        // replaced here by one that is made on the spot.
        for (QString& file : files)
            if (file.endsWith(QStringLiteral("folder.LDF"))) {
                file = folders.filePath(QStringLiteral("folder.LDF"));
                // A real folder is needed: by its name alone folder.LDF looks like a profile, and
                // only the disk can tell otherwise.
                QVERIFY(QDir().mkpath(file));
            }
        EditingState state;
        FakePlatform platform;
        platform.files[kDemoPath] = profile_states::expectedFile("demo.LDF").toStdString();
        platform.files["/profiles/bad.LDF"] =
            profile_states::expectedFile("open_bad_truncated.LDF").toStdString();
        // The text file holds a proper profile, so its name is the only ground for refusing it.
        platform.files["/profiles/notes.txt"] = profile_states::expectedFile("demo.LDF").toStdString();
        MainWindow window(state, platform);
        window.show();
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        mime.setUrls(urls);
        // A line edit takes dropped text by itself. With the path offered as text too, the name
        // box rows show that the window gets in first and the path is not typed into the box.
        mime.setText(files.join(QLatin1Char('\n')));  // as file managers offer it too

        QCOMPARE(dragAndDrop(widgetOf(window, target), mime), taken);
        QTest::qWait(0);  // the file is opened once the drop is over

        QCOMPARE(QString::fromStdString(state.currentFile), opened);
        // For a refused drop the box must still be empty, which also shows that no path was typed
        // into it.
        QCOMPARE(window.fixturePage->fixtureNameBox->text(),
                 opened.isEmpty() ? QString() : QStringLiteral("DEMO"));
        QCOMPARE(platform.openDialogs, 0);
        // One error at most: a drag that was refused shows no box, and a file refused after the
        // drop shows exactly one.
        QCOMPARE(platform.errors.size(), std::size_t(error.isEmpty() ? 0 : 1));
        // Only the beginning is compared, so the message may go on with the details of what was
        // wrong.
        if (!error.isEmpty()) QVERIFY(QString::fromStdString(platform.errors.front()).startsWith(error));
    }

    // Every way of opening over changes not saved asks first, as closing does: Cancel and a save
    // that writes nothing keep the profile, its file and its mark; Discard and a save that wrote
    // open the file, which is then clean.
    void openOverUnsavedChangesAsksFirst_data() {
        using Answer = Platform::UnsavedChanges;
        QTest::addColumn<QString>("way");     // "dialog", "drop", "import"
        QTest::addColumn<bool>("fromAFile");  // the profile edited was opened from Spot16b.LDF
        QTest::addColumn<QString>("typed");   // at the end of the fixture name; "" for no change
        // The answers are held as int, a type the table takes without being registered, and are
        // cast back to the enum when they are queued.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("error");
        const QString toSpot16 = QStringLiteral("Save changes to Spot16b.LDF before opening Spot16.LDF?");
        QTest::newRow("dialog, cancel")
            << "dialog" << true << "X" << QList<int>{int(Answer::Cancel)} << toSpot16 << false << QString();
        QTest::newRow("dialog, discard")
            << "dialog" << true << "X" << QList<int>{int(Answer::Discard)} << toSpot16 << true << QString();
        QTest::newRow("dialog, save")
            << "dialog" << true << "X" << QList<int>{int(Answer::Save)} << toSpot16 << true << QString();
        // Nothing is typed in this row, yet the question is expected: a row with an error has its
        // name box emptied first, and that is the change not saved.
        QTest::newRow("dialog, save refused") << "dialog" << true << "" << QList<int>{int(Answer::Save)}
                                              << toSpot16 << false << "Please enter the fixtyre name ";
        // The profile edited came from no file, so Save has to ask for a name. None is supplied,
        // which counts as a cancelled dialog, and the open is given up with nothing written.
        QTest::newRow("dialog, new profile saved but the save dialog cancelled")
            << "dialog" << false << "X" << QList<int>{int(Answer::Save)}
            << "Save changes to the new profile before opening Spot16.LDF?" << false << QString();
        // An empty question means that none may be asked, so no answer is queued and the file
        // opens straight away.
        QTest::newRow("dialog, no change")
            << "dialog" << true << "" << QList<int>{} << QString() << true << QString();
        QTest::newRow("drop, cancel")
            << "drop" << true << "X" << QList<int>{int(Answer::Cancel)} << toSpot16 << false << QString();
        QTest::newRow("drop, save") << "drop" << true << "X" << QList<int>{int(Answer::Save)} << toSpot16
                                    << true << QString();
        QTest::newRow("import, cancel")
            << "import" << true << "X" << QList<int>{int(Answer::Cancel)}
            << "Save changes to Spot16b.LDF before opening par.qxf?" << false << QString();
        QTest::newRow("import, discard")
            << "import" << true << "X" << QList<int>{int(Answer::Discard)}
            << "Save changes to Spot16b.LDF before opening par.qxf?" << true << QString();
    }
    void openOverUnsavedChangesAsksFirst() {
        QFETCH(QString, way);
        QFETCH(bool, fromAFile);
        QFETCH(QString, typed);
        QFETCH(QList<int>, answers);
        QFETCH(QString, question);
        QFETCH(bool, opened);
        QFETCH(QString, error);
        const std::string edited = "/profiles/Spot16b.LDF";
        const std::string target = way == u"import" ? "/profiles/par.qxf" : "/profiles/Spot16.LDF";
        // A row that edits a file starts empty and opens that file below; the others start with
        // the demo profile already in the state and no file behind it.
        WindowSession<FakePlatform> session(fromAFile ? EditingState{} : profile_states::demo());
        auto& [state, platform, window, active] = session;
        QVERIFY(active);
        platform.files[edited] = profile_states::expectedFile("demo.LDF").toStdString();
        platform.files[target] = way == u"import"
                                     ? definition_files::bytesOf("modes_one.qxf").toStdString()
                                     : profile_states::expectedFile("no_tables.LDF").toStdString();
        // Nothing has been changed at this point, so this open must not ask. A question here would
        // be recorded and upset the comparison of questions further down.
        if (fromAFile) window.openFile(QString::fromStdString(edited));
        QLineEdit* name = window.fixturePage->fixtureNameBox;
        QTest::mouseClick(name, Qt::LeftButton);
        // The cursor goes to the end whatever spot the click hit, so typing X turns DEMO into
        // DEMOX, the name the saved bytes are checked for.
        QTest::keyClick(name, Qt::Key_End);
        // A name taken away makes the save refuse.
        if (!error.isEmpty()) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(name, Qt::Key_Backspace);
        }
        QTest::keyClicks(name, typed);
        // Taken after the typing and before the open: a cancelled open has to keep the typed
        // change as well, not only the profile as it was read.
        const EditingState before = state;
        const bool modified = window.isWindowModified();
        // Confirms the starting point: the window is marked as changed in just those rows that
        // expect a question.
        QCOMPARE(modified, !question.isEmpty());
        for (int answer : answers)
            platform.unsavedAnswers.push_back(static_cast<Platform::UnsavedChanges>(answer));

        if (way == u"drop") {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(target))});
            QVERIFY(dragAndDrop(&window, mime));
            // Runs the event loop while the mime data is still in scope, so that the open put off
            // by the drop takes place before the checks.
            QTest::qWait(0);
        } else {
            platform.openNames.push_back(target);
            QTest::keyClick(&window.currentPage(), Qt::Key_O, Qt::ControlModifier);
        }

        // The whole list is compared, so a second question would fail the row just as a missing
        // one would.
        QCOMPARE(platform.questions, question.isEmpty() ? std::vector<std::string>()
                                                        : std::vector<std::string>{question.toStdString()});
        QCOMPARE(platform.errors, error.isEmpty() ? std::vector<std::string>()
                                                  : std::vector<std::string>{error.toStdString()});
        if (opened) {
            // An imported definition leaves currentFile empty, so the profile made from it is not
            // tied to par.qxf; a profile opened from its own file keeps that path.
            QCOMPARE(state.currentFile, way == u"import" ? std::string() : target);
            // The name is compared with the one before the open, typed letter included, so it can
            // differ only if the new file replaced the profile.
            QVERIFY(state.fixtureName != before.fixtureName);
            QVERIFY(!window.isWindowModified());
        } else {
            COMPARE_STATES(state, before);
            QCOMPARE(window.isWindowModified(), modified);
        }
        // Save wrote the edited profile before it was replaced; no other answer writes.
        const bool saved = !answers.isEmpty() && answers.first() == int(Platform::UnsavedChanges::Save) &&
                           error.isEmpty() && fromAFile;
        QCOMPARE(platform.writes, saved ? std::vector<std::string>{edited} : std::vector<std::string>());
        // The file must hold the edit and nothing else new: the expected bytes are those of the
        // demo file with the one line of the device name changed.
        if (saved)
            QCOMPARE(
                QByteArray::fromStdString(platform.files.at(edited)),
                profile_states::expectedFile("demo.LDF").replace("DEVICE  DEMO\r\n", "DEVICE  DEMOX\r\n"));
    }

    // The clean mark follows what was read: a profile just opened is unchanged, and a refused Open
    // leaves changes not saved as they were, so that closing still asks.
    void openMovesTheCleanMarkOnlyWhenItReads_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("read");
        QTest::newRow("profile read") << "demo.LDF" << true;
        QTest::newRow("profile refused") << "open_bad_truncated.LDF" << false;
        // With no file named, nothing is filed under the path and the read itself fails, where the
        // row above fails on the contents.
        QTest::newRow("file that cannot be read") << "" << false;
    }
    void openMovesTheCleanMarkOnlyWhenItReads() {
        QFETCH(QString, file);
        QFETCH(bool, read);
        WindowSession<FakePlatform> session;
        auto& [state, platform, window, active] = session;
        QVERIFY(active);
        const std::string path = "/profiles/next.LDF";
        if (!file.isEmpty())
            platform.files[path] = profile_states::expectedFile(qPrintable(file)).toStdString();
        // One typed letter is enough to make the profile changed, so the open that follows has a
        // question to ask.
        QTest::keyClicks(window.fixturePage->fixtureNameBox, QStringLiteral("Z"));
        // Discard lets the open go as far as reading the file. The point of the refused rows is
        // that this answer alone must not clear the mark.
        platform.unsavedAnswers = {Platform::UnsavedChanges::Discard};
        window.openFile(QString::fromStdString(path));
        QCOMPARE(platform.errors.size(), std::size_t(read ? 0 : 1));
        QCOMPARE(window.isWindowModified(), !read);
        QCOMPARE(window.history().isClean(), read);
        // Forgets the question asked by the open, so that the count below is that of closing
        // alone.
        platform.questions.clear();
        // The one answer was used up by the open. If the file was read, closing has nothing to ask
        // and succeeds; if it was refused, closing asks again, finds no answer and the window
        // stays open.
        QCOMPARE(window.close(), read);
        QCOMPARE(platform.questions.size(), std::size_t(read ? 0 : 1));
    }

    // What is not a local file is no drop for the window; text still drops into a box.
    void dragsWithoutALocalFileAreLeftAlone() {
        EditingState state;
        FakePlatform platform;
        MainWindow window(state, platform);
        window.show();
        QMimeData web;
        // The name ends like a profile's, so the drag can only be refused because the address is
        // not that of a local file.
        web.setUrls({QUrl(QStringLiteral("https://example.org/demo.LDF"))});
        QVERIFY(!dragAndDrop(&window, web));
        QMimeData text;
        text.setText(QStringLiteral("NAME"));
        QVERIFY(dragAndDrop(window.fixturePage->fixtureNameBox, text));
        QCOMPARE(window.fixturePage->fixtureNameBox->text(), QStringLiteral("NAME"));
        // Dropped text reaches the state just as typed text does.
        QCOMPARE(state.fixtureName, std::string("NAME"));
        QVERIFY(state.currentFile.empty());
    }

    void expectedFilesOpenAndSaveBackFromTheWindow_data() { profile_states::addExpectedFileRows(); }
    void expectedFilesOpenAndSaveBackFromTheWindow() {
        QFETCH(QString, file);
        const std::string path = "/profiles/" + file.toStdString();
        const std::string bytes = profile_states::expectedFile(qPrintable(file)).toStdString();
        EditingState state;
        FakePlatform platform;
        platform.openNames.push_back(path);
        platform.files[path] = bytes;
        MainWindow window(state, platform);
        window.show();
        QTest::mouseClick(window.currentPage().openButton, Qt::LeftButton);
        QTest::mouseClick(window.currentPage().saveButton, Qt::LeftButton);
        QCOMPARE(platform.errors, std::vector<std::string>());
        QCOMPARE(platform.saveDialogs, 0);
        // The file was left in the map, so its contents alone would match even without a save.
        // This list is what proves that Save wrote, once and to the path opened.
        QCOMPARE(platform.writes, std::vector<std::string>{path});
        QVERIFY(platform.files.at(path) == bytes);
    }

    // Profiles opened one after another in one window, from tables to none and back, on whichever
    // page is on screen: each saves back as it was read, and the page stays.
    void profilesOpenedInTurnSaveBackFromTheWindow_data() {
        QTest::addColumn<PageKind>("kind");
        QTest::newRow("fixture page") << PageKind::Fixture;
        QTest::newRow("colour-mix page") << PageKind::ColourMix;
        QTest::newRow("Gobo/Show page") << PageKind::GoboShow;
    }
    void profilesOpenedInTurnSaveBackFromTheWindow() {
        QFETCH(PageKind, kind);
        // The same files in the same order as kFilesInTurn in tst_open_command.cpp, here opened
        // and saved with the buttons of one window that stays open throughout.
        const QStringList files{
            "demo.LDF",          "no_tables.LDF",   "colour_step7.LDF",     "cmy_source.LDF",
            "channels_9_10.LDF", "wide_tables.LDF", "wheel_beside_rgb.LDF", "label_beyond_field.LDF",
            "demo.LDF"};
        EditingState state;
        FakePlatform platform;
        MainWindow window(state, platform);
        window.show();
        if (QPushButton* button = wayTo(window, kind)) QTest::mouseClick(button, Qt::LeftButton);
        Page& page = window.currentPage();
        QCOMPARE(page.kind(), kind);

        for (const QString& file : files) {
            const std::string path = "/profiles/" + file.toStdString();
            const std::string bytes = profile_states::expectedFile(qPrintable(file)).toStdString();
            platform.openNames.push_back(path);
            platform.files[path] = bytes;
            QTest::mouseClick(page.openButton, Qt::LeftButton);
            // This also shows that a profile just saved counts as unchanged: a question before the
            // next open would find no answer queued, and the path would stay the old one.
            QCOMPARE(QString::fromStdString(state.currentFile), QString::fromStdString(path));
            // Taken away so that only the save can bring it back; the count below is checked first
            // because at() throws for a path that is missing.
            platform.files.erase(path);
            QTest::mouseClick(page.saveButton, Qt::LeftButton);
            QCOMPARE(platform.errors, std::vector<std::string>());
            QVERIFY2(platform.files.count(path) && platform.files.at(path) == bytes, qPrintable(file));
            // The reference taken before the loop must still be the page on screen after each
            // open, which is also what lets the loop go on clicking its buttons.
            QCOMPARE(&window.currentPage(), &page);
        }
        QCOMPARE(platform.saveDialogs, 0);
    }

    // The dialog starts on the filter of every file Open takes: profiles and definitions, in any
    // letter case, named without its patterns.
    void openDialogListsProfilesAndDefinitionsInAnyLetterCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Five of the eight should be listed. The others are a text file, a profile name with a
        // further extension, and an XML file. They stay empty, since a dialog lists names and does
        // not read contents.
        for (const char* name :
             {"a.LDF", "b.ldf", "c.Ldf", "d.txt", "e.LDF.bak", "f.qxf", "g.QxF", "h.xml"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The call below is given no folder, so the dialog is expected to start in the current
        // one. This setting holds for the whole process.
        QVERIFY(QDir::setCurrent(dir.path()));

        QStringList listed;
        QString filterShown;
        // Has to be set up before the dialog is asked for: askOpenFileName returns only once the
        // dialog is closed, and the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&listed, &filterShown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // With no dialog found both results stay empty, and the comparisons at the end fail.
            if (!dialog) return;
            listed = file_dialogs::listedNames(*dialog, 5);
            // The names looked up here and below belong to the child widgets of Qt's own file
            // dialog; a native dialog of the desktop has no such children.
            if (auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                filterShown = filters->currentText();
            // Choose the file with the lower-case extension, as a user would.
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nameBox) nameBox->setText(QStringLiteral("b.ldf"));
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class. It is virtual, and the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        QtPlatform platform;
        const std::optional<std::string> chosen = platform.askOpenFileName();

        QCOMPARE(filterShown, QStringLiteral("All supported (*.LDF *.qxf)"));
        // Both extensions are matched in mixed letter case, and e.LDF.bak stays out because the
        // pattern has to match up to the end of the name.
        QCOMPARE(listed, (QStringList{"a.LDF", "b.ldf", "c.Ldf", "f.qxf", "g.QxF"}));
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(*chosen), dir.filePath(QStringLiteral("b.ldf")));
    }
};

// Widgets need a QApplication, which this main creates when the test is built with Qt Widgets; the
// guiless one would not do here.
QTEST_MAIN(TestOpenPage)
#include "tst_open_page.moc"
