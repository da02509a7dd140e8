/*
 * Drives the library window with keys and mouse over a temporary copy of the test library, and
 * checks its rows, preview, status line and what reaches the editor. Most tests make a Session,
 * call open(), which returns once the window is filled, then type() a search and read rows(). A
 * definition chosen in the window goes through the callback set in open(), which puts the file
 * into the fake platform and has the editor open it in the chosen mode. Each Session has its own
 * library and cache, but the settings outlast it, so tests that add folders clear the list again.
 */
#include <array>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QPalette>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/main_window.h"
#include "core/fixture/trait_catalogue.h"
#include "fake_platform.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/library/fixture_library_window.h"
#include "gui/library/library_preview.h"
#include "gui/widgets/editor_settings.h"
#include "gui/widgets/page.h"
#include "library/library_folders.h"
#include "library_files.h"
#include "profile_states.h"

using namespace kd4;

namespace {

// The role lets one loop read both the text shown and the text given to a screen reader.
QStringList rowsOf(const QAbstractItemModel& model, int role = Qt::DisplayRole) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data(role).toString();
    return rows;
}

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Joins the four columns of a channel into one string, such as "1|Pan|Pan   |128", keeping blanks
// that pad a column.
QStringList channelRowsOf(const QTreeWidget& tree) {
    QStringList rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree.topLevelItem(i);
        rows << QStringLiteral("%1|%2|%3|%4").arg(item->text(0), item->text(1), item->text(2), item->text(3));
    }
    return rows;
}

// Typing only "zentrix" lists these three in this order, so tests that pick a row by number find
// the ColorSpot at row 2.
const QString kBeam250Row = QStringLiteral("Zentrix Beam 250, Moving Head, modes: 1 Channel 1 channels");
const QString kBeam2500Row = QStringLiteral("Zentrix Beam 2500, Moving Head, modes: 2 Channel 2 channels");
const QString kColorSpotRow =
    QStringLiteral("Zentrix ColorSpot 575 AT, Moving Head, modes: Standard 4 channels, Basic 2 channels");

// A copy of the test library, its index's cache, and an editor window to import into; the library
// window is made (and made again) by the test.
struct Session {
    // The order of the members matters: library and cache take their paths from folder, and editor
    // refers to state and platform, so those must be made first.
    QTemporaryDir folder;
    QString library = folder.filePath(QStringLiteral("fixtures"));
    QString cache = folder.filePath(QStringLiteral("cache/fixture-library.index"));
    EditingState state;
    FakePlatform platform;
    MainWindow editor{state, platform};
    // Declared last and so destroyed first, while the editor and platform that its callback uses
    // still exist.
    std::unique_ptr<FixtureLibraryWindow> window;

    Session() {
        // QVERIFY would only leave the constructor and let the test go on without its library;
        // qFatal ends the run.
        if (!library_files::copyInto(library)) qFatal("cannot copy the test library");
    }

    // A library window over the copy, shown and filled in.
    FixtureLibraryWindow& open() {
        // The new window is made before the assignment destroys the old one. A reference returned
        // by an earlier open() is dangling after this.
        window = std::make_unique<FixtureLibraryWindow>(
            QStringList{library}, cache,
            [this](const QString& path, std::optional<std::size_t> mode) {
                QFile file(path);
                // The editor gets its files from the platform, here a map from path to content, so
                // the real file is put there before openFile() is called.
                if (file.open(QIODevice::ReadOnly))
                    platform.files[path.toStdString()] = file.readAll().toStdString();
                editor.openFile(path, mode);
            },
            nullptr);
        window->show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // many tests ask for it.
        QApplication::setActiveWindow(window.get());
        // qWaitFor runs the event loop while the window fills. QVERIFY cannot be used here, since
        // it returns no value and this function must return a reference.
        if (!QTest::qWaitFor([&] { return !window->filling(); })) qFatal("the library did not fill");
        return *window;
    }

    void type(const QString& text) {
        // Clearing first makes the text replace an earlier search. The letters then arrive one by
        // one, as from a keyboard; an empty text sends none.
        window->searchBox->clear();
        QTest::keyClicks(window->searchBox, text);
    }
    QStringList rows() const { return rowsOf(*window->list->model()); }
};

}  // namespace

class TestLibraryWindow : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

private slots:
    void initTestCase() {
        // The settings, the cache and ~/.qlcplus of the editor's window are the test's own.
        qputenv("HOME", home_.path().toUtf8());
        // On Unix the places used in test mode lie below HOME, so HOME is set first.
        QStandardPaths::setTestModeEnabled(true);
    }

    void showsTheMatchingRowsAsTheUserTypes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        // The copy holds seven definitions. Six are listed by maker and model, and the one that
        // does not read is only counted in the status line.
        QTest::newRow("nothing")
            << ""
            << QStringList{"Orvane Flood.Panel 12, Color Changer, modes: RGB 3 channels",
                           "Orvane Pixel Wall 40, LED Bar (Pixels), none of its modes has 1 to 36 channels",
                           "Orvane Z-1520, Smoke, modes: 1 Channel 1 channels",
                           kBeam250Row,
                           kBeam2500Row,
                           kColorSpotRow};
        QTest::newRow("wholeWordFirst") << "beam 250" << QStringList{kBeam250Row, kBeam2500Row};
        QTest::newRow("anyOrderAndCase") << "575 COLORSPOT" << QStringList{kColorSpotRow};
        QTest::newRow("dash") << "z1520" << QStringList{"Orvane Z-1520, Smoke, modes: 1 Channel 1 channels"};
        // "Strobe" is in the name of the file that does not read, and still no row comes up.
        QTest::newRow("unreadableNotListed") << "strobe" << QStringList{};
    }
    void showsTheMatchingRowsAsTheUserTypes() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        Session session;
        FixtureLibraryWindow& window = session.open();
        QCOMPARE(window.windowTitle(), QStringLiteral("Fixture library"));
        QCOMPARE(QApplication::focusWidget(), window.searchBox);
        session.type(typed);
        QCOMPARE(session.rows(), rows);
        // A screen reader hears the row's text.
        QCOMPARE(rowsOf(*window.list->model(), Qt::AccessibleTextRole), rows);
        // The first row becomes current without a key press. With no rows the current index is
        // invalid, and its row is -1.
        QCOMPARE(window.list->currentIndex().row(), rows.isEmpty() ? -1 : 0);
        // The start of the line changes with the search, so only the count of unreadable files is
        // compared.
        QVERIFY(window.statusLine->text().endsWith(QStringLiteral("; 1 do not read")));
    }

    // The window answers at once: what is typed before the index is complete filters the rows as
    // they come.
    void answersWhileItFills() {
        Session session;
        // Made without open(), which would return only after the filling this test wants to catch.
        // The callback does nothing, as no definition is imported.
        session.window = std::make_unique<FixtureLibraryWindow>(
            QStringList{session.library}, session.cache, [](const QString&, std::optional<std::size_t>) {},
            nullptr);
        FixtureLibraryWindow& window = *session.window;
        // No events have been handled since the window was made, so it must still be filling and
        // have counted nothing.
        QVERIFY(window.filling());
        QCOMPARE(window.statusLine->text(), QStringLiteral("Looking for definitions; 0 definitions"));
        QTest::keyClicks(window.searchBox, QStringLiteral("beam"));
        QVERIFY(QTest::qWaitFor([&] { return !window.filling(); }));
        QCOMPARE(session.rows(), (QStringList{kBeam250Row, kBeam2500Row}));
        // The file that does not read is not among the 6; it is counted apart.
        QCOMPARE(window.statusLine->text(), QStringLiteral("2 of 6 definitions match; 1 do not read"));
        QCOMPARE(window.preview->title->text(), QStringLiteral("Zentrix Beam 250, Moving Head"));
    }

    // A window closed and gone while it fills stops its indexing and leaves no cache half written.
    void goneWhileItFills() {
        Session session;
        session.window = std::make_unique<FixtureLibraryWindow>(
            QStringList{session.library}, session.cache, [](const QString&, std::optional<std::size_t>) {},
            nullptr);
        // Destroys the window before any event was handled. The wait that follows runs the event
        // loop, so anything still on its way to the dead window would arrive then.
        session.window.reset();
        QTest::qWait(10);
        // Uses the same cache path as the window that is gone, so a damaged index left there would
        // show in the rows.
        session.open();
        session.type(QStringLiteral("zentrix"));
        QCOMPARE(session.rows(), (QStringList{kBeam250Row, kBeam2500Row, kColorSpotRow}));
    }

    void listRowsAreAccessible() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("beam"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.list);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        // The children follow the search: two rows match "beam", out of six in the library.
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(0)->text(QAccessible::Name), kBeam250Row);
        QCOMPARE(list->child(0)->role(), QAccessible::ListItem);
    }

    void rowWithoutAFittingModeIsGreyed() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("pixel"));
        // "pixel" matches only the Pixel Wall 40, whose one mode of 40 channels is over the limit
        // of 36.
        const QModelIndex row = window.list->model()->index(0, 0);
        // The row takes the colour of disabled text, yet it stays a row that can be current and
        // that Enter acts on.
        QCOMPARE(row.data(Qt::ForegroundRole).value<QBrush>(),
                 QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
        QCOMPARE(row.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("none of its modes has 1 to 36 channels"));
        QCOMPARE(window.preview->looks->text(), QStringLiteral("none of its modes has 1 to 36 channels"));
        QCOMPARE(window.preview->modeList->count(), 0);
        QCOMPARE(window.preview->channels->topLevelItemCount(), 0);
        // Enter hands it to the import, which refuses it as Open does.
        QTest::keyClick(window.searchBox, Qt::Key_Return);
        // The refusal travels from the window's callback through the editor to the fake platform,
        // which collects the message. The size is checked first because errors[0] needs an
        // element.
        QCOMPARE(session.platform.errors.size(), 1u);
        QVERIFY(session.platform.errors[0].ends_with(
            " cannot be imported: none of its modes has 1 to 36 channels."));
    }

    void upAndDownMoveInTheList() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("zentrix"));
        QCOMPARE(session.rows(), (QStringList{kBeam250Row, kBeam2500Row, kColorSpotRow}));
        // Typing left row 0 current, so two steps down reach row 2. The keys go to the search box,
        // which must keep the focus while the current row and the preview move.
        QTest::keyClick(window.searchBox, Qt::Key_Down);
        QTest::keyClick(window.searchBox, Qt::Key_Down);
        QCOMPARE(window.list->currentIndex().row(), 2);
        QCOMPARE(QApplication::focusWidget(), window.searchBox);
        QCOMPARE(window.preview->title->text(), QStringLiteral("Zentrix ColorSpot 575 AT, Moving Head"));
        QTest::keyClick(window.searchBox, Qt::Key_Up);
        QCOMPARE(window.list->currentIndex().row(), 1);
        QCOMPARE(window.preview->title->text(), QStringLiteral("Zentrix Beam 2500, Moving Head"));
    }

    void previewShowsTheProfileOfTheModeChosen() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("colorspot"));
        const LibraryPreview& preview = *window.preview;
        QCOMPARE(itemsOf(*preview.modeList), (QStringList{"Standard (4 channels)", "Basic (2 channels)"}));
        QCOMPARE(preview.modeList->currentIndex(), 0);  // the import's proposal: the most channels
        // Kept as a copy, because choosing another mode fills the tree anew and the two modes are
        // compared below.
        const QStringList channels = channelRowsOf(*preview.channels);
        QCOMPARE(channels.size(), 4);
        QCOMPARE(channels[0], QStringLiteral("1|Pan|Pan   |128"));
        // The third column is padded to six characters: "Pan" gets three blanks and "Tilt" two.
        QCOMPARE(channels[1], QStringLiteral("2|Tilt|Tilt  |128"));
        QVERIFY(channels[2].startsWith(QStringLiteral("3|Dimmer|")));
        preview.modeList->setCurrentIndex(1);
        // Basic has the first two channels of Standard, so its rows must equal the first two kept
        // above.
        QCOMPARE(channelRowsOf(*preview.channels), channels.mid(0, 2));
        QCOMPARE(session.state.shownCount, 0);  // nothing is imported until asked
    }

    void enterImportsTheModeChosen() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("colorspot"));
        window.preview->modeList->setCurrentIndex(1);
        // Counted before the import, so that the check below can ask for exactly one step more,
        // whatever the history held.
        const int steps = session.editor.history().stepCount();
        window.searchBox->setFocus();
        QTest::keyClick(window.searchBox, Qt::Key_Return);
        // Two channels prove that the chosen Basic mode was imported; the proposed Standard mode
        // would give four.
        QCOMPARE(session.state.shownCount, 2);
        QCOMPARE(session.state.traits[0], trait::Pan);
        // The path of the definition must not become the file being edited.
        QVERIFY(session.state.currentFile.empty());
        QCOMPARE(session.editor.history().stepCount(), steps + 1);
        QVERIFY(session.platform.errors.empty());
    }

    void doubleClickImportsTheProposedMode() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("zentrix"));
        // visualRect() is in the viewport's coordinates, so the clicks have to go to the viewport
        // and not to the list.
        const QRect row = window.list->visualRect(window.list->model()->index(2, 0));
        // The single click moves the current row from 0, where typing left it, to row 2 before the
        // double click.
        QTest::mouseClick(window.list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(window.list->viewport(), Qt::LeftButton, {}, row.center());
        // Four channels are the Standard mode of the ColorSpot, which the preview proposes when no
        // mode is picked.
        QCOMPARE(session.state.shownCount, 4);
    }

    void tabGoesThroughTheWindowInOrder() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        session.type(QStringLiteral("colorspot"));
        // The search box has the focus at the start and stands last here, so six Tabs must go once
        // round the window.
        const QList<QWidget*> order = {
            window.list,         window.preview->modeList, window.preview->channels, window.addFolderButton,
            window.importButton, window.searchBox};
        QList<QWidget*> visited;
        for (int i = 0; i < order.size(); ++i) {
            // The widget is asked for anew each time, because a Tab has to go to whatever the one
            // before it reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, order);
    }

    void escapeCloses() {
        Session session;
        FixtureLibraryWindow& window = session.open();
        QTest::keyClick(window.searchBox, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // The second window takes the definitions from the index; a file changed since is read again.
    void indexKeptBetweenOpenings() {
        Session session;
        // This first window writes the index that the later ones read.
        session.open();
        QVERIFY(QFile::exists(session.cache));
        const QString beam = session.library + QStringLiteral("/Zentrix/Zentrix-Beam-250.qxf");
        QFile file(beam);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Taken before the write, which changes it, so that it can be put back.
        const QDateTime modified = QFileInfo(beam).lastModified();
        // Both texts are nine characters long, so the file keeps its size and the write below
        // covers the old content completely.
        bytes.replace("Beam 250<", "Beam 251<");
        // Reading left the position at the end, hence the seek. The flush must come before the
        // time is set, or a later write of the buffer would change the time again.
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size() && file.flush());
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));

        session.open();
        session.type(QStringLiteral("beam"));
        // Size and time are as the index knows them, so the old name still shows, which proves
        // that the file was not read again.
        QCOMPARE(session.rows(), (QStringList{kBeam250Row, kBeam2500Row}));

        QVERIFY(file.setFileTime(modified.addSecs(10), QFileDevice::FileModificationTime));
        session.open();
        session.type(QStringLiteral("beam"));
        // The order turns with the new name: names are compared character by character, and at the
        // third digit the 0 of 2500 comes before the 1 of 251.
        QCOMPARE(session.rows(),
                 (QStringList{kBeam2500Row,
                              QStringLiteral("Zentrix Beam 251, Moving Head, modes: 1 Channel 1 channels")}));
    }

    void addedFoldersAreRead() {
        QTemporaryDir added;
        // The same definition as one in the library, under another file name and in another
        // folder; it must be listed a second time, not merged.
        QVERIFY(QFile::copy(library_files::folder() + QStringLiteral("/Orvane/Orvane-Z-1520.qxf"),
                            added.filePath(QStringLiteral("Fog.qxf"))));
        {
            EditorSettings settings;
            setAddedLibraryFolders(settings, {added.path()});
        }
        Session session;
        FixtureLibraryWindow& window = session.open();
        {
            // Cleared before the checks, because a failing check leaves the function and the
            // folder would stay in the settings for later tests.
            EditorSettings settings;
            setAddedLibraryFolders(settings, {});
        }
        session.type(QStringLiteral("z1520"));
        QCOMPARE(session.rows().size(), 2);
        QCOMPARE(window.statusLine->text(), QStringLiteral("2 of 7 definitions match; 1 do not read"));
    }

    // "Add Folder..." reads the folder chosen at once and keeps it for the next window.
    void addFolderKeepsTheFolder() {
        QTemporaryDir added;
        QVERIFY(QFile::copy(library_files::folder() + QStringLiteral("/Orvane/Orvane-Z-1520.qxf"),
                            added.filePath(QStringLiteral("Fog.qxf"))));
        Session session;
        FixtureLibraryWindow& window = session.open();
        // The context of the timer below. If the test ends early, its destruction cancels the
        // call, which refers to local variables.
        QObject looking;
        bool answered = false;
        // The click on the button does not return while the dialog is open, so the answer is
        // queued beforehand and runs from the event loop.
        QTimer::singleShot(0, &looking, [&] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; })) return;
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            answered = true;
            dialog->setDirectory(added.path());
            dialog->selectFile(added.path());
            // accept() is protected in QFileDialog but public in QDialog; the call is virtual and
            // still reaches the file dialog's own.
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(window.addFolderButton, Qt::LeftButton);
        // The answer gives up quietly if no file dialog appears, and this tells that case apart
        // from a folder that was not read.
        QVERIFY(answered);
        QVERIFY(QTest::qWaitFor([&] { return !window.filling(); }));
        session.type(QStringLiteral("z1520"));
        QCOMPARE(session.rows().size(), 2);
        QCOMPARE(addedLibraryFolders(EditorSettings()), QStringList{added.path()});
        // A newly made window knows the folder only from the settings. The reference named window
        // must not be used after this.
        FixtureLibraryWindow& again = session.open();
        QCOMPARE(again.statusLine->text(), QStringLiteral("7 definitions; 1 do not read"));
        EditorSettings settings;
        setAddedLibraryFolders(settings, {});
    }

    // Ctrl+Shift+O opens the one library window from every page, the focus in its search box; the
    // page keeps its place and size.
    void ctrlShiftOOnEveryPage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("fixturePage") << 0;
        QTest::newRow("colourMixPage") << 1;
        QTest::newRow("cmyPage") << 2;
        QTest::newRow("goboShowPage") << 3;
    }
    void ctrlShiftOOnEveryPage() {
        QFETCH(int, page);
        EditingState state;
        FakePlatform platform;
        MainWindow editor(state, platform);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        platform.files["/profiles/demo.LDF"] = profile_states::expectedFile("demo.LDF").toStdString();
        editor.openFile(QStringLiteral("/profiles/demo.LDF"));
        // The buttons are those of the page shown first, taken before a click changes the page.
        // The fixture page is that first page and needs no button, hence the null.
        const std::array<QPushButton*, 4> buttons = {nullptr, editor.currentPage().colourMixButton,
                                                     editor.currentPage().cmyButton,
                                                     editor.currentPage().goboShowButton};
        if (buttons[page]) QTest::mouseClick(buttons[page], Qt::LeftButton);
        const std::array<Page*, 4> pages = {editor.fixturePage, editor.colourMixPage, editor.cmyPage,
                                            editor.goboShowPage};
        const Page* shown = &editor.currentPage();
        QCOMPARE(shown, pages[page]);
        const QRect place = editor.geometry();
        // Keys go to the focused widget, or to the active window when nothing on the page has the
        // focus.
        const auto ctrlShiftO = [] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_O,
                            Qt::ControlModifier | Qt::ShiftModifier);
        };
        ctrlShiftO();
        // The window is a child of the editor, so the search finds it even when it is closed, and
        // a second one would be counted.
        const auto windows = editor.findChildren<FixtureLibraryWindow*>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->isVisible());
        // Although a child, it must be a window of its own, and not modal, so that the editor
        // stays usable beside it.
        QVERIFY(windows[0]->isWindow());
        QVERIFY(!windows[0]->isModal());
        QCOMPARE(windows[0]->focusWidget(), windows[0]->searchBox);
        QCOMPARE(&editor.currentPage(), shown);
        QCOMPARE(editor.geometry(), place);

        windows[0]->close();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        ctrlShiftO();
        // The same pointer as before: closing only hid the window, and the shortcut shows it again
        // instead of making another.
        QCOMPARE(editor.findChildren<FixtureLibraryWindow*>(), windows);
        QVERIFY(windows[0]->isVisible());
    }
};

// Widgets need a QApplication, which this main makes before the tests run.
QTEST_MAIN(TestLibraryWindow)
#include "tst_library_window.moc"
