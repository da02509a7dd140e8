#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "fake_platform.h"
#include "gui/fixture/fixture_page.h"
#include "gui/widgets/page.h"
#include "profile_states.h"

using namespace kd4;

namespace {

constexpr char kDemoPath[] = "/profiles/demo.LDF";

// The toolbar button of the fixture page that leads to a page of this kind, or none for the
// fixture page itself.
QPushButton* wayTo(MainWindow& window, Page::Kind kind) {
    switch (kind) {
        case Page::Kind::Fixture:
            return nullptr;
        case Page::Kind::ColourMix:
            return window.Form1->Button3;
        case Page::Kind::Cmy:
            return window.Form1->Button5;
        case Page::Kind::GoboShow:
            return window.Form1->Button4;
    }
    return nullptr;
}

// The names the open dialog's file list shows as choosable.
QStringList listedNames(QFileDialog& dialog, int expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view) return {QStringLiteral("no file list")};
    QStringList names;
    // The file system model fills in the background; wait for it without a fixed pause.
    for (int attempt = 0; attempt < 200 && names.size() < expected; ++attempt) {
        QTest::qWait(10);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (view->model()->flags(index) & Qt::ItemIsEnabled) names << index.data().toString();
        }
    }
    names.sort();
    return names;
}

}  // namespace

Q_DECLARE_METATYPE(Page::Kind)

class TestOpenPage : public QObject {
    Q_OBJECT

private slots:
    void openLeavesThePageOnScreen_data() {
        QTest::addColumn<Page::Kind>("kind");
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("fixture page, button") << Page::Kind::Fixture << false;
        QTest::newRow("colour-mix page, button") << Page::Kind::ColourMix << false;
        QTest::newRow("CMY page, button") << Page::Kind::Cmy << false;
        QTest::newRow("Gobo/Show page, button") << Page::Kind::GoboShow << false;
        QTest::newRow("fixture page, Ctrl+O") << Page::Kind::Fixture << true;
        QTest::newRow("Gobo/Show page, Ctrl+O") << Page::Kind::GoboShow << true;
    }
    void openLeavesThePageOnScreen() {
        QFETCH(Page::Kind, kind);
        QFETCH(bool, byShortcut);
        EditingState state;
        FakePlatform platform;
        platform.openNames.push_back(kDemoPath);
        platform.files[kDemoPath] = profile_states::expectedFile("demo.LDF").toStdString();
        MainWindow window(state, platform);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (QPushButton* button = wayTo(window, kind)) QTest::mouseClick(button, Qt::LeftButton);
        Page& page = window.currentPage();
        QCOMPARE(page.kind(), kind);

        if (byShortcut)
            QTest::keyClick(&page, Qt::Key_O, Qt::ControlModifier);
        else
            QTest::mouseClick(page.Button1, Qt::LeftButton);

        QCOMPARE(platform.openDialogs, 1);
        QCOMPARE(&window.currentPage(), &page);
        QCOMPARE(window.size(), page.clientSize());
        QVERIFY(platform.errors.empty());
        QCOMPARE(state.Edit1, std::string("DEMO"));
        QCOMPARE(state.currentFile, std::string(kDemoPath));
        // Every page shows the opened profile, the fixture page too while it is not on screen.
        QCOMPARE(window.Form1->Edit1->text(), QStringLiteral("DEMO"));
        QCOMPARE(window.Form1->Memo1->text(), QStringLiteral("8"));
    }

    void expectedFilesOpenAndSaveBackFromTheWindow_data() {
        QTest::addColumn<QString>("file");
        const QStringList files =
            QDir(QStringLiteral(KD4_TEST_DATA)).entryList({QStringLiteral("*.LDF")}, QDir::Files);
        for (const QString& file : files)
            if (!file.startsWith(QStringLiteral("open_"))) QTest::newRow(qPrintable(file)) << file;
    }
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
        QTest::mouseClick(window.currentPage().Button1, Qt::LeftButton);
        QTest::mouseClick(window.currentPage().Button7, Qt::LeftButton);
        QCOMPARE(platform.errors, std::vector<std::string>());
        QCOMPARE(platform.saveDialogs, 0);
        QCOMPARE(platform.writes, std::vector<std::string>{path});
        QVERIFY(platform.files.at(path) == bytes);
    }

    // Profiles opened one after another in one window, from tables to none and back, on whichever
    // page is on screen: each saves back as it was read, and the page stays.
    void profilesOpenedInTurnSaveBackFromTheWindow_data() {
        QTest::addColumn<Page::Kind>("kind");
        QTest::newRow("fixture page") << Page::Kind::Fixture;
        QTest::newRow("colour-mix page") << Page::Kind::ColourMix;
        QTest::newRow("Gobo/Show page") << Page::Kind::GoboShow;
    }
    void profilesOpenedInTurnSaveBackFromTheWindow() {
        QFETCH(Page::Kind, kind);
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
            QTest::mouseClick(page.Button1, Qt::LeftButton);
            QCOMPARE(QString::fromStdString(state.currentFile), QString::fromStdString(path));
            platform.files.erase(path);
            QTest::mouseClick(page.Button7, Qt::LeftButton);
            QCOMPARE(platform.errors, std::vector<std::string>());
            QVERIFY2(platform.files.count(path) && platform.files.at(path) == bytes, qPrintable(file));
            QCOMPARE(&window.currentPage(), &page);
        }
        QCOMPARE(platform.saveDialogs, 0);
    }

    void openDialogListsProfilesInAnyLetterCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"a.LDF", "b.ldf", "c.Ldf", "d.txt", "e.LDF.bak"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir::setCurrent(dir.path()));

        QStringList listed;
        QTimer::singleShot(0, [&listed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            listed = listedNames(*dialog, 3);
            // Choose the file with the lower-case extension, as a user would.
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nameBox) nameBox->setText(QStringLiteral("b.ldf"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QtPlatform platform;
        const std::optional<std::string> chosen = platform.askOpenFileName();

        QCOMPARE(listed, (QStringList{"a.LDF", "b.ldf", "c.Ldf"}));
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(*chosen), dir.filePath(QStringLiteral("b.ldf")));
    }
};

QTEST_MAIN(TestOpenPage)
#include "tst_open_page.moc"
