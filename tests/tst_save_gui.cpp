#include <deque>

#include <QTemporaryDir>
#include <QtTest>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "gui/fixture/fixture_page.h"
#include "gui/widgets/page.h"
#include "profile_states.h"

namespace {

// The real files, with the save-file dialog answered and the error box recorded by the test.
class ScriptedDialogs : public kd4::QtPlatform {
public:
    std::deque<std::string> saveNames;
    std::vector<std::string> errors;
    std::vector<std::string> questions;  // answered with Cancel

    std::optional<std::string> askSaveFileName(const std::string&) override {
        if (saveNames.empty()) return std::nullopt;
        const std::string name = saveNames.front();
        saveNames.pop_front();
        return name;
    }
    void showError(const std::string& message) override { errors.push_back(message); }
    bool askOkCancel(const std::string& question) override {
        questions.push_back(question);
        return false;
    }
};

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
        QPushButton* buttons[] = {nullptr, window_->Form1->Button3, window_->Form1->Button4,
                                  window_->Form1->Button5};
        if (buttons[page]) QTest::mouseClick(buttons[page], Qt::LeftButton);
        state_ = profile_states::demo();
        window_->currentPage().refresh();
        return window_->currentPage();
    }

private slots:
    void init() {
        state_ = {};
        platform_.saveNames.clear();
        platform_.errors.clear();
        platform_.questions.clear();
        dir_ = std::make_unique<QTemporaryDir>();
        window_ = std::make_unique<kd4::MainWindow>(state_, platform_);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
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
            QTest::mouseClick(shown.Button7, Qt::LeftButton);
        QCOMPARE(platform_.errors, std::vector<std::string>());
        QCOMPARE(platform_.questions, std::vector<std::string>());
        QCOMPARE(contents(dir_->filePath("demo.LDF")), profile_states::expectedFile("demo.LDF"));
        QCOMPARE(state_.currentFile, dir_->filePath("demo.LDF").toStdString());
        QCOMPARE(&window_->currentPage(), &shown);
    }

    void saveAs_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("goboShowPageButton") << 2 << false;
        QTest::newRow("colourMixPageCtrlShiftS") << 1 << true;
    }
    // "Save Fixture As " writes the file and leaves the current file as it was.
    void saveAs() {
        QFETCH(int, page);
        QFETCH(bool, shortcut);
        kd4::Page& shown = showPageWithDemo(page);
        platform_.saveNames = {dir_->filePath("other").toStdString()};
        if (shortcut)
            QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::mouseClick(shown.Button2, Qt::LeftButton);
        QCOMPARE(contents(dir_->filePath("other.LDF")), profile_states::expectedFile("demo.LDF"));
        QVERIFY(state_.currentFile.empty());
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
        state_.Edits[7].text = "12a";
        QTest::mouseClick(button == 7 ? shown.Button7 : shown.Button2, Qt::LeftButton);
        QCOMPARE(platform_.errors, std::vector<std::string>{"\"12a\" is not a number."});
        QVERIFY(!QFile::exists(target));
        QCOMPARE(state_.currentFile, currentFile ? target.toStdString() : std::string());
        // The next command runs as usual.
        state_.Edits[7].text = "128";
        QTest::mouseClick(shown.Button2, Qt::LeftButton);
        QCOMPARE(contents(target), profile_states::expectedFile("demo.LDF"));
        QCOMPARE(&window_->currentPage(), &shown);
    }

    // The error box tells why nothing was saved.
    void failuresAreShown() {
        kd4::Page& shown = showPageWithDemo(0);
        state_.Edit1.clear();
        QTest::mouseClick(shown.Button7, Qt::LeftButton);
        QCOMPARE(platform_.errors, std::vector<std::string>{"Please enter the fixtyre name "});
        state_ = profile_states::demo();
        const std::string missing = dir_->filePath("missing/x").toStdString();
        platform_.saveNames = {missing};
        QTest::mouseClick(shown.Button7, Qt::LeftButton);
        QCOMPARE(platform_.errors.size(), std::size_t(2));
        QVERIFY(platform_.errors[1].starts_with("Cannot save " + missing + ".LDF: "));
        QVERIFY(state_.currentFile.empty());
    }
};

QTEST_MAIN(TestSaveGui)
#include "tst_save_gui.moc"
