#include <deque>
#include <functional>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/widgets/page.h"
#include "gui/widgets/value_grid.h"
#include "profile_states.h"
#include "state_difference.h"

namespace {

// The real files, with the save-file dialog answered and the error box recorded by the test.
class ScriptedDialogs : public kd4::QtPlatform {
public:
    std::deque<std::string> saveNames;
    std::vector<std::string> errors;
    std::vector<std::string> questions;  // answered with Cancel

    std::optional<std::string> askSaveFileName(const std::string&, const std::string&) override {
        if (saveNames.empty()) return std::nullopt;
        const std::string name = saveNames.front();
        saveNames.pop_front();
        return name;
    }
    bool realBoxes = false;  // each error also in the real box, closed with OK as soon as it is up

    void showError(const std::string& message) override {
        errors.push_back(message);
        if (!realBoxes) return;
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        QtPlatform::showError(message);
    }
    QStringList shownPlaces;  // what the real boxes showed below the message
    void showRefusal(const std::string& message, const std::string& place) override {
        errors.push_back(message);
        if (!realBoxes) return;
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownPlaces << box->informativeText();
                box->button(QMessageBox::Ok)->click();
            }
        });
        QtPlatform::showRefusal(message, place);
    }
    bool askOkCancel(const std::string& question) override {
        questions.push_back(question);
        return false;
    }
    ChangedFile askChangedFile(const std::string& question) override {
        questions.push_back(question);
        return ChangedFile::Cancel;
    }
    std::deque<UnsavedChanges> closeAnswers;  // an unscripted question is Cancel
    UnsavedChanges askSaveChanges(const std::string& question) override {
        questions.push_back(question);
        if (closeAnswers.empty()) return UnsavedChanges::Cancel;
        const UnsavedChanges answer = closeAnswers.front();
        closeAnswers.pop_front();
        return answer;
    }
};

using Change = std::function<void(kd4::EditingState&)>;
// The widget that must have the focus, found in the window.
using Focus = std::function<QWidget*(kd4::MainWindow&)>;

// The worked example with a second gobo channel (channel 7, steps like the first), so that a gobo
// step can be filled in one column only.
kd4::EditingState demoWithTwoGobos() {
    kd4::EditingState state = profile_states::demo();
    state.traits[6] = kd4::trait::GoboWheel;
    state.labels[6] = "Gobo2";
    state.defaults[6] = {"0", true};
    state.goboShowColumns[0][1] = 7;
    profile_states::fillColumn(state.goboCells, 1, {"11", "", "31"});
    return state;
}

// The toolbar button of `page` (0 fixture, 1 colour mix, 2 Gobo/Show, 3 CMY) that leads to `target`.
Focus toolbarButton(int page, kd4::PageKind target) {
    return [page, target](kd4::MainWindow& window) -> QWidget* {
        kd4::Page* pages[] = {window.fixturePage, window.colourMixPage, window.goboShowPage, window.cmyPage};
        return pages[page]->buttonShowing(target);
    };
}

Focus box(const char* name) {
    return [name](kd4::MainWindow& window) { return window.findChild<QWidget*>(QString::fromLatin1(name)); };
}

// The editor of a grid, open on `cell`; nothing when it is open elsewhere.
Focus cellOf(kd4::ValueGrid* (*grid)(kd4::MainWindow&), int cell) {
    return [grid, cell](kd4::MainWindow& window) -> QWidget* {
        kd4::ValueGrid* g = grid(window);
        return g->currentCell() == cell ? g->findChild<QLineEdit*>() : nullptr;
    };
}
kd4::ValueGrid* colourMixGrid(kd4::MainWindow& window) {
    return window.colourMixPage->grid;
}
kd4::ValueGrid* goboGrid(kd4::MainWindow& window) {
    return window.goboShowPage->goboGrid;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The file buttons and shortcuts of the running editor, on every page.
class TestSaveGui : public QObject {
    Q_OBJECT
private:
    kd4::EditingState state_;
    ScriptedDialogs platform_;
    std::unique_ptr<kd4::MainWindow> window_;
    std::unique_ptr<QTemporaryDir> dir_;

    // Shows the page that the toolbar button of the fixture page leads to, then fills the fixture
    // page and the grids with the worked example.
    kd4::Page& showPageWithDemo(int page) {
        QPushButton* buttons[] = {nullptr, window_->fixturePage->colourMixButton,
                                  window_->fixturePage->goboShowButton, window_->fixturePage->cmyButton};
        if (buttons[page]) QTest::mouseClick(buttons[page], Qt::LeftButton);
        state_ = profile_states::demo();
        window_->currentPage().refresh();
        return window_->currentPage();
    }

    // A new window whose undo history starts from `state`.
    void startWindow(const kd4::EditingState& state) {
        window_.reset();
        state_ = state;
        window_ = std::make_unique<kd4::MainWindow>(state_, platform_);
        window_->fixturePage->spinnerSetFromCode();
        window_->fixturePage->refresh();
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

private slots:
    void init() {
        platform_.realBoxes = false;
        platform_.saveNames.clear();
        platform_.errors.clear();
        platform_.questions.clear();
        platform_.closeAnswers.clear();
        dir_ = std::make_unique<QTemporaryDir>();
        startWindow({});
    }
    void cleanup() { window_.reset(); }

    void save_data() {
        QTest::addColumn<int>("page");  // 0 fixture, 1 colour mix, 2 Gobo/Show, 3 CMY
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("fixturePageButton") << 0 << false;
        QTest::newRow("colourMixPageButton") << 1 << false;
        QTest::newRow("goboShowPageButton") << 2 << false;
        QTest::newRow("cmyPageButton") << 3 << false;
        QTest::newRow("fixturePageCtrlS") << 0 << true;
        QTest::newRow("cmyPageCtrlS") << 3 << true;
    }
    // "Save" without a current file asks for a name, writes the worked example exactly and makes
    // the file current; the page stays on screen.
    void save() {
        QFETCH(int, page);
        QFETCH(bool, shortcut);
        kd4::Page& shown = showPageWithDemo(page);
        platform_.saveNames = {dir_->filePath("demo").toStdString()};
        if (shortcut)
            QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(shown.saveButton, Qt::LeftButton);
        QCOMPARE(platform_.errors, std::vector<std::string>());
        QCOMPARE(platform_.questions, std::vector<std::string>());
        QCOMPARE(contents(dir_->filePath("demo.LDF")), profile_states::expectedFile("demo.LDF"));
        QCOMPARE(state_.currentFile, dir_->filePath("demo.LDF").toStdString());
        QCOMPARE(&window_->currentPage(), &shown);
    }

    // Save asks before it writes over a file that another program wrote since it was saved, or
    // that was made read-only; cancelled, the file stays as it is.
    void saveAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("question");
        QTest::newRow("changedOnDisk")
            << false << "B.LDF was changed on disk since it was opened. Replace it with the profile shown?";
        QTest::newRow("readOnly") << true << "B.LDF is read-only. Replace it anyway?";
    }
    void saveAsksBeforeReplacing() {
        QFETCH(bool, readOnly);
        QFETCH(QString, question);
        kd4::Page& shown = showPageWithDemo(0);
        const QString file = dir_->filePath("B.LDF");
        platform_.saveNames = {file.toStdString()};
        QTest::mouseClick(shown.saveButton, Qt::LeftButton);
        QCOMPARE(state_.currentFile, file.toStdString());
        QByteArray kept = profile_states::expectedFile("demo.LDF");
        if (readOnly) {
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            kept = "written by another program";
            QFile other(file);
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write(kept) == kept.size());
        }
        QTest::mouseClick(shown.saveButton, Qt::LeftButton);
        QCOMPARE(platform_.questions, std::vector<std::string>{question.toStdString()});
        QCOMPARE(contents(file), kept);
    }

    void saveAs_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("goboShowPageButton") << 2 << false;
        QTest::newRow("colourMixPageCtrlShiftS") << 1 << true;
    }
    // "Save Fixture As " writes the file and makes it the current file, so that the next Save writes
    // there and not to the file saved away from; the title names it.
    void saveAs() {
        QFETCH(int, page);
        QFETCH(bool, shortcut);
        kd4::Page& shown = showPageWithDemo(page);
        platform_.saveNames = {dir_->filePath("other").toStdString()};
        if (shortcut)
            QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::mouseClick(shown.saveAsButton, Qt::LeftButton);
        QCOMPARE(contents(dir_->filePath("other.LDF")), profile_states::expectedFile("demo.LDF"));
        QCOMPARE(state_.currentFile, dir_->filePath("other.LDF").toStdString());
        QCOMPARE(window_->windowTitle(), QString("other.LDF[*] — Brisvane KD4 Profile Creator"));
        QCOMPARE(&window_->currentPage(), &shown);
    }

    // A text the file cannot hold (a default value that is not a number, which no box lets the user
    // type) stops the save in the error box: nothing is written, and the editor goes on.
    void compositionErrorShownInTheErrorBox_data() {
        QTest::addColumn<int>("button");  // 7 Save, 2 Save Fixture As
        QTest::addColumn<bool>("currentFile");
        QTest::newRow("saveWithoutCurrentFile") << 7 << false;
        QTest::newRow("saveOntoCurrentFile") << 7 << true;
        QTest::newRow("saveFixtureAs") << 2 << false;
    }
    void compositionErrorShownInTheErrorBox() {
        QFETCH(int, button);
        QFETCH(bool, currentFile);
        kd4::Page& shown = showPageWithDemo(2);
        const QString target = dir_->filePath("demo.LDF");
        if (currentFile) state_.currentFile = target.toStdString();
        platform_.saveNames = {dir_->filePath("demo").toStdString(), dir_->filePath("demo").toStdString()};
        state_.defaults[7].text = "12a";
        QTest::mouseClick(button == 7 ? shown.saveButton : shown.saveAsButton, Qt::LeftButton);
        QCOMPARE(platform_.errors, std::vector<std::string>{"\"12a\" is not a number."});
        QVERIFY(!QFile::exists(target));
        QCOMPARE(state_.currentFile, currentFile ? target.toStdString() : std::string());
        // The next command runs as usual.
        state_.defaults[7].text = "128";
        QTest::mouseClick(shown.saveAsButton, Qt::LeftButton);
        QCOMPARE(contents(target), profile_states::expectedFile("demo.LDF"));
        QCOMPARE(&window_->currentPage(), &shown);
    }

    // The error box tells why nothing was saved.
    void failuresAreShown() {
        kd4::Page& shown = showPageWithDemo(0);
        state_.fixtureName.clear();
        QTest::mouseClick(shown.saveButton, Qt::LeftButton);
        QCOMPARE(platform_.errors, std::vector<std::string>{"Please enter the fixtyre name "});
        state_ = profile_states::demo();
        const std::string missing = dir_->filePath("missing/x").toStdString();
        platform_.saveNames = {missing};
        QTest::mouseClick(shown.saveButton, Qt::LeftButton);
        QCOMPARE(platform_.errors.size(), std::size_t(2));
        QVERIFY(platform_.errors[1].starts_with("Cannot save " + missing + ".LDF: "));
        QVERIFY(state_.currentFile.empty());
    }

    // After a refused save the message stays as it is, and once its box is closed the focus is at
    // the place to mend, on its page: a box, a cell breaking a table's gap rule, or the first cell
    // of a page that must be built.
    void focusAfterRefusal_data() {
        QTest::addColumn<int>("page");  // where Save is pressed: 0 fixture, 1 colour mix, 2 Gobo/Show, 3 CMY
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<QString>("place");  // the second line of the error box
        QTest::newRow("nameBox") << 0 << Change([](kd4::EditingState& s) { s.fixtureName.clear(); })
                                 << "Please enter the fixtyre name " << 0 << box("fixtureNameBox")
                                 << "fixture name";
        QTest::newRow("nameBoxFromTheColourMixPage")
            << 1 << Change([](kd4::EditingState& s) { s.fixtureName.clear(); })
            << "Please enter the fixtyre name " << 0 << box("fixtureNameBox") << "fixture name";
        QTest::newRow("countBox") << 0 << Change([](kd4::EditingState& s) { s.shownCount = 0; })
                                  << "The number of channels can not be 0" << 0 << box("channelCountBox")
                                  << "channel count";
        QTest::newRow("labelBox") << 0 << Change([](kd4::EditingState& s) { s.labels[7].clear(); })
                                  << "There name is empty" << 0 << box("labelBox8") << "channel 8";
        QTest::newRow("defaultBox") << 3 << Change([](kd4::EditingState& s) { s.defaults[0].text.clear(); })
                                    << "There default value is empty" << 0 << box("defaultBox1")
                                    << "channel 1";
        QTest::newRow("traitSelectorFromTheGoboShowPage")
            << 2 << Change([](kd4::EditingState& s) { s.traits[7] = kd4::trait::None; })
            << "There attribute is empty" << 0 << box("traitSelector8") << "channel 8";
        QTest::newRow("rowOfACountNotAppliedYet")
            << 0 << Change([](kd4::EditingState& s) { s.shownCount = 9; }) << "There name is empty" << 0
            << box("labelBox9") << "channel 9";
        QTest::newRow("colourCellFromTheFixturePage")
            << 0 << Change([](kd4::EditingState& s) { s.colourMixCells[24 + 2].text.clear(); })
            << "Color input error" << 1 << cellOf(colourMixGrid, 24 + 2) << "RGBWAU page, step 3, G---1";
        QTest::newRow("colourCellOnItsPage")
            << 1 << Change([](kd4::EditingState& s) { s.colourMixCells[24 + 2].text.clear(); })
            << "Color input error" << 1 << cellOf(colourMixGrid, 24 + 2) << "RGBWAU page, step 3, G---1";
        QTest::newRow("goboCellFromTheCmyPage")
            << 3 << Change([](kd4::EditingState& s) { s.goboCells[24 + 0].text.clear(); })
            << "GoBo input error" << 2 << cellOf(goboGrid, 24) << "Gobo/Show page, step 1, Gobo2";
        QTest::newRow("colourMixPageToBuild")
            << 0 << Change([](kd4::EditingState& s) { s.pendingPages[1] = kd4::pending::ColourMix; })
            << "Please enter RGBWAU value of" << 0 << toolbarButton(0, kd4::PageKind::ColourMix)
            << "RGBWAU page: press \"RGBWAU\" to build it";
        QTest::newRow("goboShowPageToBuildFromAnotherTablePage")
            << 1 << Change([](kd4::EditingState& s) { s.stalePages[kd4::stale::GoboShow] = 1; })
            << "Please enter GoBo_Show value of" << 1 << toolbarButton(1, kd4::PageKind::GoboShow)
            << "Gobo/Show page: press \"Gobo--Show\" to build it";
        QTest::newRow("cmyPageToBuildFromItself")
            << 3 << Change([](kd4::EditingState& s) { s.stalePages[kd4::stale::Cmy] = 1; })
            << "Please enter CMY-Color_W value of" << 0 << toolbarButton(0, kd4::PageKind::Cmy)
            << "CMY-Color_W page: press \"CMY-Color_W\" to build it";
        QTest::newRow("traitOverItsLimit") << 0 << Change([](kd4::EditingState& s) {
            for (int i : {0, 5, 6, 7})
                s.traits[i] = kd4::trait::Red;
        }) << "This property exceeded the maximum number of"
                                           << 0 << box("traitSelector8") << "channel 8";
    }
    void focusAfterRefusal() {
        QFETCH(int, page);
        QFETCH(Change, change);
        QFETCH(QString, message);
        QFETCH(int, pageAfter);
        QFETCH(Focus, focus);
        QFETCH(QString, place);
        // Every table page built once, as a user who filled them would have, then the page to save from.
        state_ = demoWithTwoGobos();
        window_->fixturePage->spinnerSetFromCode();
        window_->fixturePage->refresh();
        for (QPushButton* kd4::Page::*button : {&kd4::Page::colourMixButton, &kd4::Page::goboShowButton,
                                                &kd4::Page::cmyButton, &kd4::Page::fixtureButton})
            QTest::mouseClick(window_->currentPage().*button, Qt::LeftButton);
        kd4::Page& fixture = *window_->fixturePage;
        QPushButton* ways[] = {nullptr, fixture.colourMixButton, fixture.goboShowButton, fixture.cmyButton};
        if (ways[page]) QTest::mouseClick(ways[page], Qt::LeftButton);
        change(state_);
        for (kd4::Page* p :
             {static_cast<kd4::Page*>(window_->fixturePage), static_cast<kd4::Page*>(window_->colourMixPage),
              static_cast<kd4::Page*>(window_->goboShowPage), static_cast<kd4::Page*>(window_->cmyPage)})
            p->refresh();
        platform_.realBoxes = true;
        platform_.shownPlaces.clear();

        kd4::Page& shown = window_->currentPage();
        QTest::mouseClick(shown.saveButton, Qt::LeftButton);

        QCOMPARE(QString::fromStdString(platform_.errors.empty() ? "" : platform_.errors.back()), message);
        QCOMPARE(platform_.errors.size(), std::size_t(1));
        QCOMPARE(platform_.shownPlaces, QStringList{place});
        kd4::Page* pages[] = {window_->fixturePage, window_->colourMixPage, window_->goboShowPage,
                              window_->cmyPage};
        QCOMPARE(&window_->currentPage(), pages[pageAfter]);
        QWidget* expected = focus(*window_);
        QVERIFY(expected);
        // The window's focus, which it takes up again once it is active after the box.
        QCOMPARE(window_->focusWidget(), expected);
    }

    // A refused save changes nothing, even when it asks for a page to be built: the page is not
    // built for the user, the undo history keeps its redo steps, and Enter on the button that has
    // the focus builds and shows the page.
    void refusalBuildsNothing_data() {
        QTest::addColumn<int>("page");  // where Save is pressed
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("built");  // the page Enter builds
        QTest::newRow("colourMixFromTheFixturePage")
            << 0 << Change([](kd4::EditingState& s) { s.pendingPages[1] = kd4::pending::ColourMix; }) << 1;
        QTest::newRow("goboShowFromTheColourMixPage")
            << 1 << Change([](kd4::EditingState& s) { s.stalePages[kd4::stale::GoboShow] = 1; }) << 2;
    }
    void refusalBuildsNothing() {
        QFETCH(int, page);
        QFETCH(Change, change);
        QFETCH(int, built);
        startWindow(demoWithTwoGobos());
        kd4::Page& fixture = *window_->fixturePage;
        QPushButton* ways[] = {nullptr, fixture.colourMixButton, fixture.goboShowButton, fixture.cmyButton};
        if (ways[page]) QTest::mouseClick(ways[page], Qt::LeftButton);
        // A step done and undone on this page: its redo must outlive the refusal.
        if (page == 0) {
            QTest::keyClicks(window_->findChild<QLineEdit*>("fixtureNameBox"), "X");
        } else {
            window_->currentPage().focusFirstCellInUse();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), "7");
        }
        window_->undo();
        QVERIFY(window_->history().canRedo());
        change(state_);
        const kd4::EditingState before = state_;
        const std::size_t steps = window_->history().stepCount();

        QTest::mouseClick(window_->currentPage().saveButton, Qt::LeftButton);
        QCOMPARE(platform_.errors.size(), std::size_t(1));
        COMPARE_STATES(state_, before);
        QCOMPARE(window_->history().stepCount(), steps);
        QVERIFY(window_->history().canRedo());

        kd4::Page* pages[] = {window_->fixturePage, window_->colourMixPage, window_->goboShowPage,
                              window_->cmyPage};
        QCOMPARE(QApplication::focusWidget(), window_->currentPage().buttonShowing(pages[built]->kind()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(&window_->currentPage(), pages[built]);
        QCOMPARE(platform_.errors.size(), std::size_t(1));
    }

    // The title names the current file once there is one, with the mark of changes not saved.
    void titleFollowsTheCurrentFileAndItsChanges() {
        startWindow(profile_states::demo());
        const QString caption = QStringLiteral("Brisvane KD4 Profile Creator");
        QLineEdit* name = window_->findChild<QLineEdit*>("fixtureNameBox");
        // A profile without a file carries the mark after the program's name, and without changes
        // the caption is the name alone.
        QCOMPARE(window_->windowHandle()->title(), caption);
        QVERIFY(!window_->isWindowModified());
        QTest::keyClicks(name, "X");
        QVERIFY(window_->isWindowModified());
        QCOMPARE(window_->windowHandle()->title(), caption + "*");
        window_->undo();
        QCOMPARE(window_->windowHandle()->title(), caption);
        window_->redo();
        platform_.saveNames = {dir_->filePath("a").toStdString()};
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window_->windowTitle(), "a.LDF[*] — " + caption);
        QCOMPARE(window_->windowFilePath(), dir_->filePath("a.LDF"));
        QVERIFY(!window_->isWindowModified());
        QTest::keyClicks(name, "Y");
        QVERIFY(window_->isWindowModified());
        window_->undo();
        QVERIFY(!window_->isWindowModified());
        window_->redo();
        QVERIFY(window_->isWindowModified());
        // Undo and redo never change where Save writes.
        window_->undo();
        window_->undo();
        QCOMPARE(state_.currentFile, dir_->filePath("a.LDF").toStdString());
    }

    // Closing asks only when the profile differs from what was last opened or saved; Save writes
    // it, and the window stays open on Cancel or on a save that wrote nothing.
    void closeAsksAboutChangesNotSaved_data() {
        using Answer = kd4::Platform::UnsavedChanges;
        QTest::addColumn<bool>("saveFirst");  // Save As "demo" before the change
        QTest::addColumn<QString>("typed");   // into the name box; empty for no change
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("device");  // the DEVICE line of demo.LDF afterwards; empty for no file
        QTest::newRow("noChange") << true << "" << int(Answer::Cancel) << "" << true << QByteArray("DEMO");
        QTest::newRow("discard") << true << "X" << int(Answer::Discard)
                                 << "Save changes to demo.LDF before closing?" << true << QByteArray("DEMO");
        QTest::newRow("cancel") << true << "X" << int(Answer::Cancel)
                                << "Save changes to demo.LDF before closing?" << false << QByteArray("DEMO");
        QTest::newRow("save") << true << "X" << int(Answer::Save)
                              << "Save changes to demo.LDF before closing?" << true << QByteArray("DEMOX");
        QTest::newRow("saveWithoutAFileCancelledInTheDialog")
            << false << "X" << int(Answer::Save) << "Save changes to the new profile before closing?" << false
            << QByteArray();
    }
    void closeAsksAboutChangesNotSaved() {
        QFETCH(bool, saveFirst);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, closed);
        QFETCH(QByteArray, device);
        startWindow(profile_states::demo());
        if (saveFirst) {
            platform_.saveNames = {dir_->filePath("demo").toStdString()};
            QTest::mouseClick(window_->fixturePage->saveButton, Qt::LeftButton);
        }
        QTest::keyClicks(window_->findChild<QLineEdit*>("fixtureNameBox"), typed);
        platform_.closeAnswers = {static_cast<kd4::Platform::UnsavedChanges>(answer)};
        QCOMPARE(window_->close(), closed);
        QCOMPARE(window_->isVisible(), !closed);
        QCOMPARE(platform_.questions, question.isEmpty() ? std::vector<std::string>()
                                                         : std::vector<std::string>{question.toStdString()});
        QCOMPARE(platform_.errors, std::vector<std::string>());
        QByteArray expected;
        if (!device.isEmpty())
            expected = profile_states::expectedFile("demo.LDF")
                           .replace("DEVICE  DEMO\r\n", "DEVICE  " + device + "\r\n");
        QCOMPARE(contents(dir_->filePath("demo.LDF")), expected);
    }

    // A save that wrote nothing, refused or cancelled, leaves the changes marked as not saved, so
    // that closing still asks about them.
    void saveThatWritesNothingKeepsTheChangesMarked_data() {
        QTest::addColumn<QString>(
            "chosen");  // the name the save dialog returns, in the folder; "" for Cancel
        QTest::addColumn<bool>("nameCleared");
        QTest::addColumn<QString>("error");  // the start of the error box's text
        QTest::newRow("dialogCancelled") << "" << false << "";
        QTest::newRow("refusedByTheValidation") << "a" << true << "Please enter the fixtyre name ";
        QTest::newRow("writeFailed") << "missing/a" << false << "Cannot save ";
        QTest::newRow("replaceNotConfirmed") << "there" << false << "";
    }
    void saveThatWritesNothingKeepsTheChangesMarked() {
        QFETCH(QString, chosen);
        QFETCH(bool, nameCleared);
        QFETCH(QString, error);
        startWindow(profile_states::demo());
        QFile there(dir_->filePath("there.LDF"));
        QVERIFY(there.open(QIODevice::WriteOnly));
        there.close();
        QLineEdit* name = window_->findChild<QLineEdit*>("fixtureNameBox");
        if (nameCleared) {
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(name, "X");
        }
        if (!chosen.isEmpty()) platform_.saveNames = {dir_->filePath(chosen).toStdString()};
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(platform_.errors.empty() ? "" : platform_.errors.front())
                     .left(error.size()),
                 error);
        QVERIFY(state_.currentFile.empty());
        QVERIFY(window_->isWindowModified());
        platform_.questions.clear();
        QVERIFY(!window_->close());
        QCOMPARE(platform_.questions,
                 std::vector<std::string>{"Save changes to the new profile before closing?"});
    }

    // Save reads the count the rows show: a count typed is applied first, when the box loses the
    // focus or when Save is reached by its shortcut from the box, and a text that is no count goes
    // back to the count shown.
    void saveReadsTheCountTheRowsShow_data() {
        QTest::addColumn<QString>("typed");  // over the count of the worked example, 8
        QTest::addColumn<QString>("then");   // "tab", "enter" or "" before Ctrl+S, or "button" for Save
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("file");
        QTest::newRow("tabThenCtrlS") << "7"
                                      << "tab" << 7 << "demo_7_channels.LDF";
        QTest::newRow("ctrlSInTheBox") << "7"
                                       << "" << 7 << "demo_7_channels.LDF";
        QTest::newRow("saveButton") << "7"
                                    << "button" << 7 << "demo_7_channels.LDF";
        QTest::newRow("aboveTheMostThenEnter") << "40"
                                               << "enter" << 8 << "demo.LDF";
        QTest::newRow("aboveTheMostThenTab") << "40"
                                             << "tab" << 8 << "demo.LDF";
        QTest::newRow("emptyThenCtrlS") << ""
                                        << "" << 8 << "demo.LDF";
    }
    void saveReadsTheCountTheRowsShow() {
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(int, rows);
        QFETCH(QString, file);
        startWindow(profile_states::demo());
        auto* box = window_->findChild<QLineEdit*>("channelCountBox");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        if (then == u"tab") QTest::keyClick(box, Qt::Key_Tab);
        if (then == u"enter") QTest::keyClick(box, Qt::Key_Return);
        platform_.saveNames = {dir_->filePath("demo").toStdString()};
        if (then == u"button")
            QTest::mouseClick(window_->fixturePage->saveButton, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(platform_.errors, std::vector<std::string>());
        QCOMPARE(box->text(), QString::number(rows));
        QCOMPARE(state_.rowsShown, rows);
        QCOMPARE(contents(dir_->filePath("demo.LDF")), profile_states::expectedFile(qPrintable(file)));
        QVERIFY(!window_->isWindowModified());
    }

    // A refused save on closing keeps the window open with its message.
    void closeKeepsTheWindowWhenTheSaveIsRefused() {
        startWindow(profile_states::demo());
        platform_.saveNames = {dir_->filePath("demo").toStdString()};
        QTest::mouseClick(window_->fixturePage->saveButton, Qt::LeftButton);
        QLineEdit* name = window_->findChild<QLineEdit*>("fixtureNameBox");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        platform_.closeAnswers = {kd4::Platform::UnsavedChanges::Save};
        QVERIFY(!window_->close());
        QCOMPARE(platform_.errors, std::vector<std::string>{"Please enter the fixtyre name "});
        QCOMPARE(contents(dir_->filePath("demo.LDF")), profile_states::expectedFile("demo.LDF"));
    }
};

QTEST_MAIN(TestSaveGui)
#include "tst_save_gui.moc"
