/*
 * Checks opening a profile file into an editing state with no window involved: which names are
 * taken, what a refused open leaves alone, which changes are told, and that an opened profile
 * saves back byte for byte. A test files bytes under a path in a scripted platform, calls
 * openProfileFile, and then looks at the state and at what the platform recorded, such as reads,
 * errors and writes. The refusal tests start from a state that already holds a profile and compare
 * it with a copy taken before the call, so a half-loaded file shows up as a difference.
 */
#include <QObject>
#include <QTest>

#include "core/profile/open_command.h"
#include "core/profile/save_commands.h"
#include "core/state/editing_state.h"
#include "fake_platform.h"
#include "profile_states.h"
#include "state_difference.h"

using namespace kd4;

namespace {

// The tests open their own files under other paths, so a currentFile that moved can be told from
// one that stayed.
constexpr char kOldFile[] = "/profiles/old.LDF";

// Expected files in an order that goes from tables to none and back: all three tables, none, a
// colour mix, CMY with a wheel, none, all three at their widest, a wheel beside a colour mix, none,
// all three again.
constexpr const char* kFilesInTurn[] = {
    "demo.LDF",          "no_tables.LDF",   "colour_step7.LDF",     "cmy_source.LDF",
    "channels_9_10.LDF", "wide_tables.LDF", "wheel_beside_rgb.LDF", "label_beyond_field.LDF",
    "demo.LDF"};

std::string bytesOf(const char* file) {
    return profile_states::expectedFile(file).toStdString();
}

// The scripted desktop, with files that cannot be read and a record of the files read.
class OpenPlatform : public FakePlatform {
public:
    // An entry here wins over contents filed under the same path, because readFile looks here
    // first.
    std::map<std::string, std::string> unreadable;  // path -> the system's reason
    // Holds each path asked for, in order, failed reads included. An empty list therefore proves
    // that a name was turned down before its file was touched.
    std::vector<std::string> reads;

    Result<std::string> readFile(const std::string& path) override {
        reads.push_back(path);
        if (const auto reason = unreadable.find(path); reason != unreadable.end())
            return Refused{reason->second};
        return FakePlatform::readFile(path);
    }
};

// An editor that holds an opened profile: what a refused Open must leave exactly as it is.
EditingState stateWithProfile() {
    EditingState state;
    OpenPlatform platform;
    platform.files[kOldFile] = bytesOf("demo.LDF");
    // The platform ends with this function and only the state is handed back, so a test starts
    // with a platform of its own whose reads and errors are still empty.
    openProfileFile(state, platform, kOldFile);
    // qFatal ends the whole run: a state without a profile would make the later comparisons prove
    // far less than they claim.
    if (state.currentFile != kOldFile) qFatal("the demo profile did not open");
    return state;
}

}  // namespace

class TestOpenCommand : public QObject {
    Q_OBJECT

private slots:
    void namesThatAreNotProfilesAreIgnoredSilently_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("other extension") << "/p/demo.txt";
        QTest::newRow("extension after LDF") << "/p/demo.LDF.bak";
        QTest::newRow("LDF without its dot") << "/p/demoLDF";
        // Three characters, fewer than the four of the extension, so a check that looks at the
        // last four has to mind the length first.
        QTest::newRow("shorter than the extension") << "LDF";
        QTest::newRow("no extension") << "/p/demo";
    }
    void namesThatAreNotProfilesAreIgnoredSilently() {
        QFETCH(QString, name);
        EditingState state = stateWithProfile();
        const EditingState before = state;
        OpenPlatform platform;
        // The contents are a profile that opens under a proper name in the next test, so only the
        // name can be the reason that nothing happens here.
        platform.files[name.toStdString()] = bytesOf("open_no_tables.LDF");
        openProfileFile(state, platform, name.toStdString());
        // Silent means both: the file is not read, and no error box is shown.
        QVERIFY(platform.reads.empty());
        QVERIFY(platform.errors.empty());
        COMPARE_STATES(state, before);
    }

    // The extension counts in any letter case, but the path has to come back untouched:
    // /p/demo.ldf stays in lower case, and the space and the earlier dot in the last row cut
    // nothing off.
    void openedFileBecomesCurrentExactlyAsNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("upper case") << "/p/Demo.LDF";
        QTest::newRow("lower case") << "/p/demo.ldf";
        QTest::newRow("mixed case") << "/p/demo.Ldf";
        QTest::newRow("path with spaces and dots") << "/home/a user/v1.2 profiles/x.LDF";
    }
    void openedFileBecomesCurrentExactlyAsNamed() {
        QFETCH(QString, name);
        EditingState state = stateWithProfile();
        OpenPlatform platform;
        platform.files[name.toStdString()] = bytesOf("open_no_tables.LDF");
        openProfileFile(state, platform, name.toStdString());
        QVERIFY(platform.errors.empty());
        QCOMPARE(QString::fromStdString(state.currentFile), name);
        // PLAIN comes from the new file while the state began with demo.LDF, so the contents were
        // replaced and not just the path.
        QCOMPARE(state.fixtureName, std::string("PLAIN"));
    }

    void unreadableFileShowsTheSystemsReason() {
        EditingState state = stateWithProfile();
        const EditingState before = state;
        OpenPlatform platform;
        platform.unreadable["/p/locked.LDF"] = "Permission denied";
        openProfileFile(state, platform, "/p/locked.LDF");
        QCOMPARE(platform.errors.size(), std::size_t(1));
        const QString message = QString::fromStdString(platform.errors.front());
        // Only the path and the system's reason are looked for, which leaves the wording around
        // them free to change.
        QVERIFY2(message.contains("/p/locked.LDF") && message.contains("Permission denied"),
                 qPrintable(message));
        COMPARE_STATES(state, before);
    }

    void malformedFileIsRefusedWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("text ends before the show table") << "open_bad_truncated.LDF"
                                                         << "Line 106";
        QTest::newRow("channel count above 36") << "open_bad_channel_count.LDF"
                                                << "Line 12";
        QTest::newRow("DMX line of a channel missing") << "open_bad_missing_dmx_line.LDF"
                                                       << "Line 51";
    }
    void malformedFileIsRefusedWhole() {
        QFETCH(QString, file);
        QFETCH(QString, line);
        EditingState state = stateWithProfile();
        const EditingState before = state;
        OpenPlatform platform;
        // Each row is filed under the same path, so the rows differ in contents alone; the name is
        // a proper one and the refusal has to come from reading.
        platform.files["/p/bad.LDF"] = bytesOf(qPrintable(file));
        openProfileFile(state, platform, "/p/bad.LDF");
        QCOMPARE(platform.errors.size(), std::size_t(1));
        const QString message = QString::fromStdString(platform.errors.front());
        QVERIFY2(message.contains("not a valid profile") && message.contains(line), qPrintable(message));
        // Nothing of the file reaches the editor, and Save still writes to the old file.
        COMPARE_STATES(state, before);
        QCOMPARE(state.currentFile, std::string(kOldFile));
    }

    void buildsOverTheirLimitsAreReported() {
        // Five Red channels with a colour table, six Gobo channels and a show table: the file
        // opens, and the colour-mix and Gobo/Show builds say why they stopped.
        EditingState state;
        OpenPlatform platform;
        platform.files["/p/limits.LDF"] = bytesOf("open_over_limits.LDF");
        openProfileFile(state, platform, "/p/limits.LDF");
        // The whole list is compared, so the order counts: Red before Gobo, one message for each
        // and none besides.
        QCOMPARE(platform.errors,
                 (std::vector<std::string>{"Red 属性超出最大数量", "Gobo 属性超出最大数量"}));
        // The messages refuse nothing: the count and the path are already those of the new file.
        QCOMPARE(state.shownCount, 12);
        QCOMPARE(state.currentFile, std::string("/p/limits.LDF"));
    }

    // What the editor shows otherwise than the file holds (and a Save would write so) is told in
    // one box, line by line; a file the editor takes as it is opens without a word.
    void openTellsWhatItChanged_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("changes");
        // An empty list stands for no box at all, not for a box with nothing in it.
        QTest::newRow("nothingChanged") << "demo.LDF" << QStringList{};
        QTest::newRow("valuesAbove255")
            << "open_above_255.LDF"
            << QStringList{"Line 49: the default value 300 of channel 1 is above 255: it is taken as 255.",
                           "Line 65: step 1 of the colour table holds 999, above 255: it is taken as 255.",
                           "Line 66: step 2 of the colour table holds 256, above 255: it is taken as 255.",
                           "Line 101: step 1 of the gobo table holds 300, above 255: it is taken as 255.",
                           "Line 113: step 1 of the show table holds 256, above 255: it is taken as 255."};
        QTest::newRow("longNameLongLabelUnknownLetter")
            << "open_every_problem.LDF"
            << QStringList{
                   "Line 8: the fixture name has 300 bytes, more than the 8 its box takes: it is cut to 8.",
                   "Line 54: the letter code V of channel 6 names no trait: it is left without one.",
                   "Line 55: the default value 300 of channel 7 is above 255: it is taken as 255.",
                   "Line 55: the label of channel 7 has 5000 bytes, more than the 6 its box takes: it is cut "
                   "to 6.",
                   "Line 70: step 1 of the colour table holds 999, above 255: it is taken as 255.",
                   "Line 71: step 2 of the colour table holds 256, above 255: it is taken as 255.",
                   "Line 106: step 1 of the gobo table holds 300, above 255: it is taken as 255."};
    }
    void openTellsWhatItChanged() {
        QFETCH(QString, file);
        QFETCH(QStringList, changes);
        EditingState state;
        OpenPlatform platform;
        platform.files["/p/x.LDF"] = bytesOf(qPrintable(file));
        // A changed value is no refusal, so the call still returns true even when a message is
        // shown.
        QVERIFY(openProfileFile(state, platform, "/p/x.LDF"));
        std::vector<std::string> expected;
        // However many changes there are, they make one message. The five of valuesAbove255 become
        // a single string of six lines, the heading and one line for each change.
        if (!changes.isEmpty())
            expected.push_back(
                ("/p/x.LDF was read with these changes, which a Save would keep:\n" + changes.join('\n'))
                    .toStdString());
        QCOMPARE(platform.errors, expected);
    }

    // Profiles opened one after another in one editor, from tables to none and back: each becomes
    // the state a fresh editor reaches with it, and Save writes it back as it was read.
    void profilesOpenedInTurnSaveBackAsRead() {
        // State and platform are shared by the whole loop on purpose: a table left over from an
        // earlier file can only show when the next one is opened over it.
        EditingState state;
        OpenPlatform platform;
        for (const char* file : kFilesInTurn) {
            const std::string path = std::string("/p/") + file;
            const std::string bytes = bytesOf(file);
            platform.files[path] = bytes;
            QVERIFY2(openProfileFile(state, platform, path), file);

            // The yardstick: the same bytes opened in an editor that has held nothing before. Any
            // difference between the two states is something an earlier profile left behind.
            EditingState fresh;
            OpenPlatform freshPlatform;
            freshPlatform.files[path] = bytes;
            openProfileFile(fresh, freshPlatform, path);
            QVERIFY2(state == fresh,
                     qPrintable(QStringLiteral("%1: %2").arg(
                         QString::fromLatin1(file), state_difference::firstDifference(state, fresh))));

            // With the file taken away, the lookup after the save can find only what the save
            // wrote. Left in place, the bytes filed above would match even if nothing had been
            // written.
            platform.files.erase(path);
            QCOMPARE(saveFixture(state, platform), (SaveOutcome{true, std::nullopt}));
            QVERIFY2(platform.files.at(path) == bytes, file);
        }
        // Errors pile up over the loop, so one look at the end covers each open and each save made
        // with this platform.
        QCOMPARE(platform.errors, std::vector<std::string>());
        QCOMPARE(platform.saveDialogs, 0);
    }

    void saveAfterOpenWritesWithoutAsking() {
        EditingState state;
        OpenPlatform platform;
        // The lower-case ending is what makes the check on the written name tell something: a Save
        // that added or changed the extension would write to another path.
        platform.files["/p/demo.ldf"] = bytesOf("demo.LDF");
        openProfileFile(state, platform, "/p/demo.ldf");
        platform.files.erase("/p/demo.ldf");
        QCOMPARE(saveFixture(state, platform), (SaveOutcome{true, std::nullopt}));
        QCOMPARE(platform.saveDialogs, 0);
        QCOMPARE(platform.questions.size(), std::size_t(0));
        // Written to the name as opened, no extension added.
        QCOMPARE(platform.writes, std::vector<std::string>{"/p/demo.ldf"});
        QVERIFY(platform.files.at("/p/demo.ldf") == bytesOf("demo.LDF"));
    }

    // Names at the edge of the rule: the extension with nothing before it is taken, while one
    // letter more or one letter less after the dot is not.
    void profileFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("x.LDF") << "x.LDF" << true;
        QTest::newRow("x.ldf") << "x.ldf" << true;
        QTest::newRow("x.lDf") << "x.lDf" << true;
        QTest::newRow(".LDF alone") << ".LDF" << true;
        QTest::newRow("x.LDFX") << "x.LDFX" << false;
        QTest::newRow("x.LD") << "x.LD" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Asks the name check directly, with no file and no platform behind it.
    void profileFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QCOMPARE(isProfileFileName(name.toStdString()), taken);
    }
};

// The guiless main makes a QCoreApplication, which is enough because no widget is created here,
// and so the test needs no display. The moc file has to be included below because the class with
// Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestOpenCommand)
#include "tst_open_command.moc"
