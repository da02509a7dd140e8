/*
 * Drives the main window through imports of fixture definitions and checks the mode dialog, the
 * resulting state, the messages, undo and the saved file. A fake platform supplies files and
 * dialog answers and collects messages; one test uses the real platform with Qt's own open dialog.
 * An open mode dialog holds up the click that started the import, so a test first calls
 * whenTheModeDialogShows and clicks afterwards. The answer given there runs while the dialog is up
 * and has to close it, and what was seen is left in a DialogSeen for the checks that follow.
 */
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/command_line.h"
#include "app/import_mode_dialog.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "core/fixture/trait_rules.h"
#include "definition_files.h"
#include "fake_platform.h"
#include "file_dialogs.h"
#include "gui/fixture/fixture_page.h"
#include "gui/widgets/page.h"
#include "profile_states.h"
#include "state_difference.h"

using namespace kd4;

namespace {

// Both paths exist only in the file map of the fake platform. Every definition is served under
// this one path, whatever data file its bytes come from, which is why the expected messages name
// spot.qxf.
constexpr char kDefinitionPath[] = "/definitions/spot.qxf";
constexpr char kProfilePath[] = "/profiles/demo.LDF";

// What the mode dialog showed when it came up, and what the test did there.
struct DialogSeen {
    // Stays false when no mode dialog came up, which is what importsWithoutTheDialog expects.
    bool shown = false;
    QStringList rows;
    QList<bool> enabled;
    int current = -1;
    // The looks for the dialog end with the test that waits for it: one still pending when the
    // test is over must not find the dialog of a later test.
    QObject looking;
};

// Runs `answer` on the mode dialog once it is up, after noting what it shows.
void whenTheModeDialogShows(DialogSeen& seen, std::function<void(ImportModeDialog&, QListWidget&)> answer,
                            int triesLeft = 100) {
    // The first look comes as soon as the event loop runs, the later ones 10 ms apart. Counting
    // down from 100 to 0 makes 101 looks in about a second. The 100 here must match the default of
    // triesLeft, since it marks the first look. The lambda keeps only a reference to seen, and
    // seen.looking as context drops a pending look when seen goes away.
    QTimer::singleShot(triesLeft == 100 ? 0 : 10, &seen.looking, [&seen, answer, triesLeft] {
        // Another modal widget gives null here as well, and is waited past as if nothing were
        // open.
        auto* dialog = qobject_cast<ImportModeDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // When the tries run out the search ends without a message, and the test learns of it
            // from seen.shown.
            if (triesLeft > 0) whenTheModeDialogShows(seen, answer, triesLeft - 1);
            return;
        }
        auto* list = dialog->findChild<QListWidget*>();
        seen.shown = true;
        for (int row = 0; row < list->count(); ++row) {
            seen.rows << list->item(row)->text();
            seen.enabled << bool(list->item(row)->flags() & Qt::ItemIsEnabled);
        }
        // Noted before the answer runs, because the answer may move the current row or close the
        // dialog.
        seen.current = list->currentRow();
        answer(*dialog, *list);
    });
}

// A window with a profile opened, so that an import has something to replace.
struct OpenedWindow {
    // The window is given the state and the platform, so both are declared before it: members are
    // made in this order and destroyed in the reverse one.
    EditingState state;
    FakePlatform platform;
    MainWindow window{state, platform};

    OpenedWindow() {
        // The file has to be in the platform's map before openFile asks for it.
        platform.files[kProfilePath] = profile_states::expectedFile("demo.LDF").toStdString();
        window.show();
        QApplication::setActiveWindow(&window);
        window.openFile(QString::fromLatin1(kProfilePath));
    }

    // "Open . . ." on the fixture page with the definition chosen in the open dialog.
    void openDefinition(const QString& dataName) {
        // Stores the bytes under the fixed path and queues that path as the answer of the open
        // dialog. If the mode dialog comes up, the click returns only once it has been closed, so
        // whatever answers it must be set up before this call.
        platform.files[kDefinitionPath] = definition_files::bytesOf(dataName).toStdString();
        platform.openNames.push_back(kDefinitionPath);
        QTest::mouseClick(window.fixturePage->openButton, Qt::LeftButton);
    }
};

// The file that kd4-profile-tool writes for a definition of tests/data.
QByteArray toolOutput(const QString& dataName, const QString& mode) {
    // On failure the result is a text in place of the file's bytes, so the comparison in the test
    // fails and shows the reason. The folder is deleted on return, which is why the whole file is
    // read first.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.LDF"));
    QProcess tool;
    tool.start(QStringLiteral(KD4_TOOL),
               {QStringLiteral("import"), QStringLiteral("--mode"), mode,
                QStringLiteral(KD4_TEST_DATA "/") + dataName, QStringLiteral("-o"), out});
    // waitForFinished is also false when the tool could not be started or takes longer than its
    // default time limit.
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        return "the tool failed: " + tool.readAllStandardError();
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return "no output";
    return file.readAll();
}

}  // namespace

class TestImportWindow : public QObject {
    Q_OBJECT

private slots:
    // The dialog lists every mode with its count, the ones that do not fit as not available, and
    // starts on the mode the tool would take; the keys choose another.
    void importsTheModeChosenInTheDialog_data() {
        QTest::addColumn<int>("keyUps");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("count");
        // The dialog starts on row 1, Standard, so no key press imports that mode and one Up
        // reaches Basic on row 0. The count is a text because it is compared with the text of a
        // box.
        QTest::newRow("proposedStandard") << 0 << QStringLiteral("Standard") << QStringLiteral("9");
        QTest::newRow("upToBasic") << 1 << QStringLiteral("Basic") << QStringLiteral("4");
    }

    void importsTheModeChosenInTheDialog() {
        QFETCH(int, keyUps);
        QFETCH(QString, mode);
        QFETCH(QString, count);
        OpenedWindow opened;
        // The page and the number of history steps are noted first, to show that the import stays
        // on the same page and adds exactly one step.
        Page& before = opened.window.currentPage();
        const int steps = opened.window.history().stepCount();

        DialogSeen seen;
        whenTheModeDialogShows(seen, [keyUps](ImportModeDialog&, QListWidget& list) {
            for (int i = 0; i < keyUps; ++i)
                QTest::keyClick(&list, Qt::Key_Up);
            // Return in the list accepts the current row and closes the dialog, which lets the
            // click on the open button return.
            QTest::keyClick(&list, Qt::Key_Return);
        });
        opened.openDefinition(QStringLiteral("import_demo.qxf"));

        QVERIFY(seen.shown);
        QCOMPARE(seen.rows, (QStringList{"Basic (4 channels)", "Standard (9 channels)"}));
        QCOMPARE(seen.current, 1);
        QCOMPARE(opened.platform.errors, std::vector<std::string>());
        QCOMPARE(&opened.window.currentPage(), &before);
        QCOMPARE(opened.window.fixturePage->fixtureNameBox->text(), QStringLiteral("DemoS250"));
        QCOMPARE(opened.window.fixturePage->channelCountBox->text(), count);
        // The import replaced the opened profile and its file: the next Save asks for a name.
        QVERIFY(opened.state.currentFile.empty());
        QCOMPARE(opened.window.history().stepCount(), steps + 1);

        // The name is given without an ending; the file is then looked up as spot.LDF, so saving
        // has to add the ending.
        opened.platform.saveNames.push_back("/profiles/spot");
        QTest::mouseClick(opened.window.fixturePage->saveButton, Qt::LeftButton);
        QCOMPARE(opened.platform.saveDialogs, 1);
        QCOMPARE(opened.platform.errors, std::vector<std::string>());
        const QByteArray saved = QByteArray::fromStdString(opened.platform.files.at("/profiles/spot.LDF"));
        // The command-line tool writes the same bytes for the same definition and mode.
        QCOMPARE(saved, toolOutput(QStringLiteral("import_demo.qxf"), mode));
        // Standard is also compared with a stored file, which would catch an error that the window
        // and the tool have in common.
        if (mode == u"Standard") QCOMPARE(saved, profile_states::expectedFile("import_demo.LDF"));
    }

    // The limits are 1 and 36 channels: the modes with 36 can be chosen, the ones with 0, 37 and
    // 40 cannot. The rows that fit are 0, 2 and 4, so two Downs lead from 0 over 2 to 4.
    void listsTheModesThatDoNotFitAsNotAvailable() {
        OpenedWindow opened;
        DialogSeen seen;
        whenTheModeDialogShows(seen, [](ImportModeDialog&, QListWidget& list) {
            // The keys pass over the modes that are not available: twice Down from the mode
            // proposed, the first, ends on the last mode that fits.
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Return);
        });
        opened.openDefinition(QStringLiteral("modes.qxf"));

        QCOMPARE(seen.rows,
                 (QStringList{"Tiny (2 channels)", "Forty (40 channels, not available)",
                              "Thirty-six A (36 channels)", "Empty (0 channels, not available)",
                              "Thirty-six B (36 channels)", "Thirty-seven (37 channels, not available)"}));
        QCOMPARE(seen.enabled, (QList<bool>{true, false, true, false, true, false}));
        QCOMPARE(seen.current, 0);
        QCOMPARE(opened.window.fixturePage->fixtureNameBox->text(), QStringLiteral("Modes"));
        // "Thirty-six B" begins at "Ch 5".
        QCOMPARE(QString::fromStdString(opened.state.labels[0]), QStringLiteral("Ch5"));
    }

    // A mode's row says its channel count once: not again after a name that says it.
    void modeRowsSayTheCountOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("row");
        QTest::newRow("nameWithoutCount") << "Standard" << 9 << "Standard (9 channels)";
        QTest::newRow("oneChannel") << "Dimmer" << 1 << "Dimmer (1 channel)";
        // The name already gives the count when the same number is followed by a word for channel.
        // The next two rows show the short form, joined on directly or with a dash, in small or
        // capital letters.
        QTest::newRow("nameSaysChannels") << "18 Channel" << 18 << "18 Channel";
        QTest::newRow("nameSaysCh") << "Extended 18ch" << 18 << "Extended 18ch";
        QTest::newRow("nameSaysCountWithADash") << "Mode 2 (18-CH)" << 18 << "Mode 2 (18-CH)";
        // The number matches, but no word for channel follows it, so it may mean something else
        // and the count is added.
        QTest::newRow("otherNumberInTheName") << "Mode 18" << 18 << "Mode 18 (18 channels)";
        // Here the word is there but the number is not the mode's own, so the real count must
        // still be shown.
        QTest::newRow("nameSaysAnotherCount") << "16 Channel" << 18 << "16 Channel (18 channels)";
        // "118ch" ends in "18ch", yet its number is 118. A plain search for the text would wrongly
        // take it as the count.
        QTest::newRow("longerNumberEndingInTheCount") << "118ch" << 18 << "118ch (18 channels)";
        // Leaving out the count does not leave out the warning: 40 is over the limit of 36, so the
        // remark stays, without a second 40.
        QTest::newRow("notAvailable") << "40 Channel" << 40 << "40 Channel (not available)";
        QTest::newRow("notAvailableWithCount") << "Huge" << 40 << "Huge (40 channels, not available)";
    }
    void modeRowsSayTheCountOnce() {
        QFETCH(QString, name);
        QFETCH(int, channels);
        QFETCH(QString, row);
        Definition definition;
        // Only the length of the channel list matters for the row; its entries are all zero.
        definition.modes = {{name, std::vector<int>(static_cast<std::size_t>(channels))}};
        // The dialog is never shown here: its rows are complete once it has been constructed.
        const ImportModeDialog dialog(definition, 0, nullptr);
        QCOMPARE(dialog.findChild<QListWidget*>()->item(0)->text(), row);
    }

    // The dialog is wide enough for its title in full, in a bold face as title bars often use.
    void modeDialogShowsItsTitleInFull() {
        Definition definition;
        definition.manufacturer = QStringLiteral("Elation Professional");
        definition.model = QStringLiteral("Proteus Hybrid");
        definition.modes = {{QStringLiteral("18 Channel"), std::vector<int>(18)}};
        ImportModeDialog dialog(definition, 0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Elation Professional Proteus Hybrid"));
        dialog.show();
        // The width is measured only after the window is really up, when its layout has settled.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QFont bold = dialog.font();
        bold.setBold(true);
        // The dialog must be wider than the bold title by more than 100 pixels, so a width that
        // just holds the text is not enough.
        QVERIFY(dialog.width() > QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100);
    }

    void cancelInTheModeDialogChangesNothing() {
        OpenedWindow opened;
        // A full copy, taken by value, so the later comparison does not look at the state that the
        // import may have changed.
        const EditingState before = opened.state;
        const int steps = opened.window.history().stepCount();
        DialogSeen seen;
        whenTheModeDialogShows(
            seen, [](ImportModeDialog& dialog, QListWidget&) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        opened.openDefinition(QStringLiteral("import_demo.qxf"));
        QVERIFY(seen.shown);
        COMPARE_STATES(opened.state, before);
        // A cancelled import must not leave an undo step either, or the next undo would seem to do
        // nothing.
        QCOMPARE(opened.window.history().stepCount(), steps);
        QVERIFY(opened.platform.errors.empty());
    }

    // One mode that fits is taken without a question; none, or a broken file, is refused with a
    // message and changes nothing. What needs a look is news in an information box, in the
    // window's words: which channels and why.
    void importsWithoutTheDialog_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("notice");
        // An empty error or notice means that no such message may appear.
        QTest::newRow("oneModeFits") << QStringLiteral("modes_one.qxf") << QStringLiteral("One mode")
                                     << QString() << QString();
        // DEMO is the name of the profile that was open before, so finding it afterwards shows
        // that the refused import replaced nothing.
        QTest::newRow("noModeFits") << QStringLiteral("modes_none.qxf") << QStringLiteral("DEMO")
                                    << QStringLiteral(
                                           "/definitions/spot.qxf cannot be imported: none of its modes has "
                                           "1 to 36 channels.")
                                    << QString();
        // A notice does not stop the import: the name becomes Par and the list of errors stays
        // empty.
        QTest::newRow("guessedDefault")
            << QStringLiteral("guessed_shutter.qxf") << QStringLiteral("Par") << QString()
            << QStringLiteral(
                   "Before you save, look at channel 2 on the fixture page:\n"
                   "- channel 2 \"Strobe\": default 10 guessed from capability \"Shutter open\"");
        // The fifth Pan sits on channel 5 and the sixth Gobo on channel 11. Each is one over its
        // limit of four or five, hence the two counts of one, and both channels are named again
        // below with the reason.
        QTest::newRow("limitsChangedChannels")
            << QStringLiteral("limits_traits.qxf") << QStringLiteral("Limits") << QString()
            << QStringLiteral(
                   "Pan \u00d71, Gobo \u00d71 over the limit of four per trait, five for Gobo: made Generic "
                   "Channel.\n\n"
                   "Before you save, look at channels 5, 11 on the fixture page:\n"
                   "- channel 5 \"Pan 5\" (Pan): This property exceeded the maximum number of\n"
                   "- channel 11 \"Gobo 6\" (Gobo): This property exceeded the maximum number of");
    }

    void importsWithoutTheDialog() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QFETCH(QString, notice);
        OpenedWindow opened;
        DialogSeen seen;
        // Set up although no dialog is expected: if one came up all the same, nobody would close
        // it and the click would hang. This way it is closed and the check of seen.shown fails.
        whenTheModeDialogShows(seen, [](ImportModeDialog& dialog, QListWidget&) { dialog.reject(); });
        opened.openDefinition(file);
        QVERIFY(!seen.shown);
        QCOMPARE(opened.window.fixturePage->fixtureNameBox->text(), name);
        // The whole list of messages is compared, so a second message fails the test as much as a
        // missing one.
        const std::vector<std::string> errors =
            error.isEmpty() ? std::vector<std::string>() : std::vector<std::string>{error.toStdString()};
        QCOMPARE(opened.platform.errors, errors);
        const std::vector<std::string> notices =
            notice.isEmpty() ? std::vector<std::string>() : std::vector<std::string>{notice.toStdString()};
        QCOMPARE(opened.platform.notices, notices);
    }

    void refusesABrokenDefinition() {
        OpenedWindow opened;
        const EditingState before = opened.state;
        opened.platform.files[kDefinitionPath] = "<FixtureDefinition>\n <Model>Spot\n</FixtureDefinition>\n";
        opened.platform.openNames.push_back(kDefinitionPath);
        QTest::mouseClick(opened.window.fixturePage->openButton, Qt::LeftButton);
        COMPARE_STATES(opened.state, before);
        QCOMPARE(opened.platform.errors.size(), 1u);
        // Only the beginning is compared exactly, since the rest of the message is Qt's wording
        // and may differ between its versions.
        QVERIFY2(QString::fromStdString(opened.platform.errors[0])
                     .startsWith(QStringLiteral(
                         "/definitions/spot.qxf is not a valid fixture definition.\nLine 3: ")),
                 opened.platform.errors[0].c_str());
        // Qt's own text ends in a full stop already: no second one.
        QVERIFY2(opened.platform.errors[0].ends_with(".") && !opened.platform.errors[0].ends_with(".."),
                 opened.platform.errors[0].c_str());
    }

    void undoBringsBackTheProfileBefore() {
        OpenedWindow opened;
        const EditingState before = opened.state;
        opened.openDefinition(QStringLiteral("modes_one.qxf"));
        QCOMPARE(opened.window.fixturePage->fixtureNameBox->text(), QStringLiteral("One mode"));
        // The key goes to the name box, yet it has to take back the whole import and not just the
        // text in that box.
        QTest::keyClick(opened.window.fixturePage->fixtureNameBox, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(opened.window.fixturePage->fixtureNameBox->text(), QStringLiteral("DEMO"));
        COMPARE_STATES(opened.state, before);
    }

    // The mode dialog shows the longest mode name and its count in full, and comes up centred on
    // the window, also when the definition is named on the command line.
    void modeDialogFitsItsModesCentredOnTheWindow_data() {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("fromTheOpenButton") << false;
        QTest::newRow("fromTheCommandLine") << true;
    }
    void modeDialogFitsItsModesCentredOnTheWindow() {
        QFETCH(bool, atStart);
        EditingState state;
        FakePlatform platform;
        platform.files[kDefinitionPath] = definition_files::bytesOf("modes_long_names.qxf").toStdString();
        MainWindow window(state, platform);
        // Near the corner of the screen a dialog larger than the window may not fit around its
        // centre, which is the case that the edge rule below allows for.
        window.move(40, 30);
        DialogSeen seen;
        int widest = 0, shownWidth = 0;
        QRect dialogFrame, screen;
        QPoint windowCentre;
        // Sizes and positions are copied out while the dialog is up, because it is closed at the
        // end of this answer and the checks come later.
        whenTheModeDialogShows(seen, [&](ImportModeDialog& dialog, QListWidget& list) {
            widest = list.sizeHintForColumn(0);
            shownWidth = list.viewport()->width();
            dialogFrame = dialog.frameGeometry();
            screen = window.screen()->availableGeometry();
            windowCentre = window.frameGeometry().center();
            dialog.reject();
        });
        window.show();
        if (atStart) {
            kd4::openAtStart(window, platform, {QString::fromLatin1(kDefinitionPath), {}});
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            platform.openNames.push_back(kDefinitionPath);
            QTest::mouseClick(window.fixturePage->openButton, Qt::LeftButton);
        }
        // Started from the command line, the dialog may come up only after openAtStart has
        // returned, so the test keeps the event loop running until it has been seen.
        QTRY_VERIFY(seen.shown);
        QVERIFY(seen.rows.value(0).endsWith(QStringLiteral("(3 channels)")));
        // The viewport is the part of the list that shows rows; if it is at least as wide as the
        // widest row wants, no text is cut off.
        QVERIFY2(shownWidth >= widest, qPrintable(QStringLiteral("%1 < %2").arg(shownWidth).arg(widest)));
        // Centred on the window, as far as the screen lets it be: a dialog that would leave the
        // screen keeps to its edge.
        QVERIFY(screen.contains(dialogFrame));
        const QPoint offset = dialogFrame.center() - windowCentre;
        const auto centredOrAtEdge = [](int off, int low, int high, int screenLow, int screenHigh) {
            // One pixel of difference comes from halving odd sizes. Otherwise the dialog may lie
            // off centre only where an edge of the screen stops it. With the window's centre at
            // 300, a dialog 700 wide would start at -50; moved to 0 its centre is 349, so off is
            // 49 and low equals screenLow.
            return std::abs(off) <= 1 || (off < 0 && high == screenHigh) || (off > 0 && low == screenLow);
        };
        QVERIFY2(centredOrAtEdge(offset.x(), dialogFrame.left(), dialogFrame.right(), screen.left(),
                                 screen.right()) &&
                     centredOrAtEdge(offset.y(), dialogFrame.top(), dialogFrame.bottom(), screen.top(),
                                     screen.bottom()),
                 qPrintable(QStringLiteral("dialog centre %1,%2, window centre %3,%4")
                                .arg(dialogFrame.center().x())
                                .arg(dialogFrame.center().y())
                                .arg(windowCentre.x())
                                .arg(windowCentre.y())));
    }

    void openDialogListsDefinitionsInAnyLetterCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The files stay empty, since the open dialog goes by their names alone.
        for (const char* name : {"a.LDF", "b.qxf", "c.QXF", "d.Qxf", "e.xml"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // askOpenFileName takes no folder, and the test counts on the dialog starting in the
        // current one.
        QVERIFY(QDir::setCurrent(dir.path()));

        QStringList filters, listed;
        // This has to be set up before askOpenFileName, which returns only after its dialog has
        // been closed.
        QTimer::singleShot(0, [&filters, &listed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            filters = dialog->nameFilters();
            // The third filter is the one for qxf files alone, so a.LDF must vanish from the list
            // along with e.xml. Reading it with value gives an empty text instead of a crash if
            // there are fewer filters.
            dialog->selectNameFilter(filters.value(2));
            listed = file_dialogs::listedNames(*dialog, 3);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("c.QXF"));
            // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
            // through the base class still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        QtPlatform platform;
        const std::optional<std::string> chosen = platform.askOpenFileName();

        // Each letter is given in both cases, as in [Qq], so the patterns match any spelling even
        // where file names are case-sensitive.
        QCOMPARE(filters, (QStringList{"All supported (*.LDF *.qxf) (*.[Ll][Dd][Ff] *.[Qq][Xx][Ff])",
                                       "*.LDF (*.[Ll][Dd][Ff])", "*.qxf (*.[Qq][Xx][Ff])"}));
        QCOMPARE(listed, (QStringList{"b.qxf", "c.QXF", "d.Qxf"}));
        QCOMPARE(QString::fromStdString(chosen.value_or("")), dir.filePath(QStringLiteral("c.QXF")));
    }
};

// Widgets are shown and clicked here, so the test needs a main that creates a QApplication.
QTEST_MAIN(TestImportWindow)
#include "tst_import_window.moc"
