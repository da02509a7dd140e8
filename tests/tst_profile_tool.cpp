/*
 * Runs the command-line tool with many argument lists and compares its exit status, standard
 * output, standard error and the files it leaves with fixed expectations. Most tests go through
 * tool(), whose ToolRun holds the two texts and the status; the terminal test starts the program
 * under `script` instead, because it needs a terminal. Status 0 means done, also when an existing
 * profile was kept, 1 means that an input or output was refused or nothing was found, and 2 means
 * a wrong command line. Tests that write do so in a temporary folder of their own, so they do not
 * depend on the order they run in.
 */
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/version.h"
#include "library_files.h"
#include "profile_states.h"
#include "special_files.h"
#include "tool_run.h"

namespace {

// A file that cannot be opened gives the text "missing" and not an empty array, so a comparison
// tells an absent file from an empty one and shows which it was.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Replaces what the file held. It returns void because QVERIFY leaves with a plain return, and
// that return leaves this helper only: the calling test goes on after a failed open. The bytes
// reach the disk when the QFile is destroyed at the end, so a tool started after the call sees
// them whole.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A home, cache and settings folder of the test's own for the tool's `find`, so that it reads no
// folder and no setting of the user's and writes its index here.
struct FindHome {
    // Removed with its contents when the FindHome is destroyed, so the object must outlive the
    // tool runs that use its environment.
    QTemporaryDir folder;
    QProcessEnvironment environment() const {
        // Starts from the system's environment, so that the search path and the like stay, and
        // replaces three variables. The cache and config folders are only named here, not made: a
        // test that puts a file into one must make it first.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        return environment;
    }
};

}  // namespace

// Qt Test calls a slot ending in _data once and then runs the slot of the same name once for each
// row it added; QFETCH reads the row's columns by name and type, so both sides must agree on them.
// A failed QCOMPARE or QVERIFY returns from the slot at once, which makes the order of checks and
// clean-up matter.
class TestProfileTool : public QObject {
    Q_OBJECT

private slots:
    // Problems of a profile are expected on standard output and failures to read one on standard
    // error. Status 1 follows from either, also where the problem is one the tool puts right
    // itself, such as a default of 300 taken as 255.
    void checksProfiles_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("goodFilesSayNothing")
            << QStringList{"demo.LDF", "wide_tables.LDF", "import_demo.LDF"} << 0 << QString() << QString();
        // The good file given first adds no line of its own, and one bad file is enough to make
        // the status of the whole run 1.
        QTest::newRow("aFileThatIsNoProfileGivesItsLine")
            << QStringList{"demo.LDF", "open_bad_truncated.LDF"} << 1
            << QStringLiteral("open_bad_truncated.LDF:106: the text ends before the GEND line\n")
            << QString();
        // Problems come file by file in the order of the arguments. Within open_over_limits.LDF
        // the two that belong to an attribute as a whole carry no line number and stand before
        // those that do.
        QTest::newRow("everyProblemOfOpenAndSave")
            << QStringList{"open_over_limits.LDF", "open_unknown_letter.LDF"} << 1
            << QStringLiteral(
                   "open_over_limits.LDF: Red 属性超出最大数量\n"
                   "open_over_limits.LDF: Gobo 属性超出最大数量\n"
                   "open_over_limits.LDF:53: This property exceeded the maximum number of\n"
                   "open_over_limits.LDF:59: This property exceeded the maximum number of\n"
                   "open_unknown_letter.LDF:50: the letter code V of channel 2 names no trait: it is left "
                   "without one\n"
                   "open_unknown_letter.LDF:50: There attribute is empty\n")
            << QString();
        // Five Pan channels, a letter no trait has, a default of 300, a name of 300 bytes, a label
        // of 5,000 and values above 255: each on its line, in file order.
        QTest::newRow("everyProblemInFileOrder")
            << QStringList{"open_every_problem.LDF"} << 1
            << QStringLiteral(
                   "open_every_problem.LDF:8: the fixture name has 300 bytes, more than the 8 its box "
                   "takes: "
                   "it is cut to 8\n"
                   "open_every_problem.LDF:53: This property exceeded the maximum number of\n"
                   "open_every_problem.LDF:54: the letter code V of channel 6 names no trait: it is left "
                   "without one\n"
                   "open_every_problem.LDF:54: There attribute is empty\n"
                   "open_every_problem.LDF:55: the default value 300 of channel 7 is above 255: it is taken "
                   "as 255\n"
                   "open_every_problem.LDF:55: the label of channel 7 has 5000 bytes, more than the 6 its "
                   "box "
                   "takes: it is cut to 6\n"
                   "open_every_problem.LDF:70: step 1 of the colour table holds 999, above 255: it is taken "
                   "as 255\n"
                   "open_every_problem.LDF:71: step 2 of the colour table holds 256, above 255: it is taken "
                   "as 255\n"
                   "open_every_problem.LDF:106: step 1 of the gobo table holds 300, above 255: it is taken "
                   "as 255\n")
            << QString();
        // The unreadable file comes first, and nothing but its own message is expected: demo.LDF
        // after it is a good file and stays silent.
        QTest::newRow("aFileThatCannotBeRead")
            << QStringList{"missing.LDF", "demo.LDF"} << 1 << QString()
            << QStringLiteral("missing.LDF: cannot be read: No such file or directory\n");
    }

    void checksProfiles() {
        QFETCH(QStringList, files);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The two texts are compared before the status, because the first mismatch ends the row: a
        // failure then shows what the tool said and not just a wrong number.
        const ToolRun run = tool(QStringList{"check"} + files);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
    }

    // Each row gives a command line and the middle part of the message expected for it; the text
    // around it is the same for all rows and is added by the test below.
    void refusesAWrongCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("noCommand") << QStringList{} << QStringLiteral("no command given");
        QTest::newRow("unknownCommand")
            << QStringList{"convert", "a.qxf"} << QStringLiteral("unknown command 'convert'");
        QTest::newRow("unknownOption")
            << QStringList{"check", "--fast", "demo.LDF"} << QStringLiteral("Unknown option 'fast'.");
        QTest::newRow("checkWithoutFiles")
            << QStringList{"check"} << QStringLiteral("check needs at least one profile");
        // An option that exists but belongs to another command is refused as well. Which side the
        // message names depends on the option: -o given to check yields "check takes no options",
        // while --dir or --address given to check names the command that owns it.
        QTest::newRow("checkWithAnOption")
            << QStringList{"check", "-o", "x.LDF", "demo.LDF"} << QStringLiteral("check takes no options");
        QTest::newRow("importWithoutOutput")
            << QStringList{"import", "import_demo.qxf"}
            << QStringLiteral("import needs either -o OUT.LDF or --out-dir DIR");
        QTest::newRow("importWithBothOutputs")
            << QStringList{"import", "-o", "a.LDF", "--out-dir", "out", "import_demo.qxf"}
            << QStringLiteral("use either -o or --out-dir, not both");
        QTest::newRow("importWithoutDefinition")
            << QStringList{"import", "-o", "a.LDF"} << QStringLiteral("import needs a definition");
        QTest::newRow("oneOutputForTwo")
            << QStringList{"import", "-o", "a.LDF", "import_demo.qxf", "slots.qxf"}
            << QStringLiteral("-o takes one definition; use --out-dir for several");
        QTest::newRow("sendWithoutAddress")
            << QStringList{"send", "demo.LDF"} << QStringLiteral("send needs --address A");
        QTest::newRow("sendTwoProfiles")
            << QStringList{"send", "demo.LDF", "cmy_source.LDF", "--address", "1"}
            << QStringLiteral("send takes one profile");
        QTest::newRow("sendTableWithoutStep")
            << QStringList{"send", "demo.LDF", "--address", "1", "--table", "gobo"}
            << QStringLiteral("--table and --step go together");
        QTest::newRow("sendUnknownTable")
            << QStringList{"send", "demo.LDF", "--address", "1", "--table", "rgb", "--step", "1"}
            << QStringLiteral("there is no table 'rgb' (colour, cmy, gobo or show)");
        QTest::newRow("sendStepNotANumber")
            << QStringList{"send", "demo.LDF", "--address", "1", "--table", "gobo", "--step", "x"}
            << QStringLiteral("--step takes a step number from 1, not 'x'");
        // Steps count from 1, so 0 gets the same message as the text 'x' in the row above.
        QTest::newRow("sendStepZero")
            << QStringList{"send", "demo.LDF", "--address", "1", "--table", "gobo", "--step", "0"}
            << QStringLiteral("--step takes a step number from 1, not '0'");
        QTest::newRow("sendWithAnImportOption")
            << QStringList{"send", "demo.LDF", "--address", "1", "--force"}
            << QStringLiteral("send takes --address, --universe, --server, --table and --step");
        QTest::newRow("findWithoutWords")
            << QStringList{"find", "--dir", "library"} << QStringLiteral("find needs at least one word");
        QTest::newRow("findWithAnImportOption")
            << QStringList{"find", "beam", "--force"} << QStringLiteral("find takes --dir only");
        // A missing folder for find counts as a wrong command line, status 2. An --out-dir that is
        // no folder is a failure of the run instead, status 1, as makesTheFolderOrRefusesItOnce
        // expects.
        QTest::newRow("findInAMissingFolder") << QStringList{"find", "beam", "--dir", "nowhere"}
                                              << QStringLiteral("--dir nowhere is not a folder");
        QTest::newRow("dirOutsideFind")
            << QStringList{"check", "demo.LDF", "--dir", "library"} << QStringLiteral("--dir is find's");
        QTest::newRow("checkWithASendOption")
            << QStringList{"check", "demo.LDF", "--address", "1"}
            << QStringLiteral("--address, --universe, --server, --table and --step are send's");
    }

    void refusesAWrongCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const ToolRun run = tool(arguments);
        // 2 is kept for wrong command lines, so a script can tell them from a profile or
        // definition that was refused, which gives 1. Standard output must stay empty, so that
        // nothing of the complaint ends up in piped results.
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err,
                 QStringLiteral("kd4-profile-tool: %1\nTry 'kd4-profile-tool --help'.\n").arg(problem));
    }

    void tellsItsUseAndVersion() {
        const ToolRun help = tool({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith(QStringLiteral("Usage: ")));
        QVERIFY(help.out.contains(
            QStringLiteral("import [--mode NAME] [--force] [--explain] DEFINITION.qxf -o OUT.LDF")));
        QVERIFY(help.out.contains(
            QStringLiteral("import [--mode NAME] [--force] [--explain] --out-dir DIR DEFINITION.qxf ...")));
        QVERIFY(help.out.contains(QStringLiteral("find WORDS... [--dir DIR]...")));
        QVERIFY(help.out.contains(QStringLiteral("send FILE.LDF --address A")));
        QVERIFY(help.err.isEmpty());
        const ToolRun version = tool({"--version"});
        QCOMPARE(version.status, 0);
        // KD4_VERSION has to be a string literal: the compiler joins it with the literals on both
        // sides. The expected text therefore follows a new version without a change here.
        QCOMPARE(version.out, QStringLiteral("kd4-profile-tool " KD4_VERSION "\n"));
    }

    void findsDefinitions_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");  // the files' paths below the library, their lines
        const QString beam250 =
            QStringLiteral("Zentrix/Zentrix-Beam-250.qxf: Zentrix Beam 250 (Moving Head; 1 Channel 1)");
        const QString beam2500 =
            QStringLiteral("Zentrix/Zentrix-Beam-2500.qxf: Zentrix Beam 2500 (Moving Head; 2 Channel 2)");
        // The words may come in any order and all must fit. "250" also fits Beam 2500, so both are
        // listed, and the order is part of the expectation: the model with exactly 250 stands
        // before the one that merely begins with it.
        QTest::newRow("bestFirst") << QStringList{"250", "zentrix", "beam"} << 0
                                   << QStringList{beam250, beam2500};
        // The first argument holds a space and still matches maker and model together, while
        // "2500" rules out the Beam 250.
        QTest::newRow("oneWordOfTwo") << QStringList{"zentrix beam", "2500"} << 0 << QStringList{beam2500};
        QTest::newRow("dashesIgnored")
            << QStringList{"orvane", "z1520"} << 0
            << QStringList{"Orvane/Orvane-Z-1520.qxf: Orvane Z-1520 (Smoke; 1 Channel 1)"};
        QTest::newRow("twoModes")
            << QStringList{"ZENTRIX", "colorspot"} << 0
            << QStringList{
                   "Zentrix/Zentrix-ColorSpot-575-AT.qxf: Zentrix ColorSpot 575 AT (Moving Head; "
                   "Standard 4, Basic 2)"};
        // A definition without a mode of 1 to 36 channels is still found and listed, with status
        // 0; the line says why it cannot be imported.
        QTest::newRow("noFittingMode") << QStringList{"orvane", "pixel"} << 0
                                       << QStringList{
                                              "Orvane/Orvane-Pixel-Wall-40.qxf: Orvane Pixel Wall 40 (LED "
                                              "Bar (Pixels); none of its modes has 1 to 36 channels)"};
        // Finding nothing gives status 1 with both outputs empty. A definition that cannot be read
        // is treated like one that does not match: the test below expects no message on standard
        // error for it either.
        QTest::newRow("unreadableNotListed") << QStringList{"orvane", "strobe"} << 1 << QStringList{};
        QTest::newRow("none") << QStringList{"zentrix", "smoke"} << 1 << QStringList{};
    }
    void findsDefinitions() {
        QFETCH(QStringList, words);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        // Static, so all rows share one home: it is made at the first row and lives until the
        // program ends. An index the tool writes in one row is there for the next, so the rows
        // also cover searching with an index already in place.
        static const FindHome home;
        const ToolRun run = tool(QStringList{"find"} + words + QStringList{"--dir", library_files::folder()},
                                 home.environment());
        QCOMPARE(run.status, status);
        QString expected;
        // Each expected line is the library folder as given to --dir, a slash, the row's text and
        // a line end. A row without lines thus expects an output that is wholly empty.
        for (const QString& line : lines)
            expected += library_files::folder() + u'/' + line + u'\n';
        QCOMPARE(run.out, expected);
        QVERIFY(run.err.isEmpty());
    }

    // Without --dir the tool reads the user's QLC+ folder and the folders added in the editor's
    // library window, and keeps its index in the user's cache folder.
    void findsInTheEditorsFolders() {
        // A home of its own and not the shared one above: this test fills it with definitions and
        // settings, and checks that the index was newly written into it.
        const FindHome home;
        const QString user = home.folder.filePath(QStringLiteral(".qlcplus/fixtures"));
        const QString added = home.folder.filePath(QStringLiteral("added"));
        QVERIFY(library_files::copyInto(user));
        QVERIFY(QDir().mkpath(added));
        QVERIFY(QFile::copy(library_files::folder() + QStringLiteral("/Orvane/Orvane-Z-1520.qxf"),
                            added + QStringLiteral("/Fog.qxf")));
        // The folder must exist before the settings are written, since writeFile opens a file but
        // makes no folder.
        QDir().mkpath(home.folder.filePath(QStringLiteral("config/Norvik-KD4 Quorrant")));
        // A section and a key in INI form, which QSettings reads as library/folders. The path is
        // the one made above, so the added folder is known to the tool through the settings alone.
        writeFile(home.folder.filePath(QStringLiteral("config/Norvik-KD4 Quorrant/Norvik-KD4 Quorrant.conf")),
                  "[library]\nfolders=" + added.toUtf8() + "\n");
        const ToolRun run = tool({"find", "orvane", "z1520"}, home.environment());
        QCOMPARE(run.status, 0);
        // The user's folder is listed before the added one. Both files hold the same definition
        // and both are expected: results are per file and are not merged by maker and model.
        // Fog.qxf also shows that the name comes from the file's content and not from its file
        // name.
        QCOMPARE(run.out,
                 user + QStringLiteral("/Orvane/Orvane-Z-1520.qxf: Orvane Z-1520 (Smoke; 1 Channel 1)\n") +
                     added + QStringLiteral("/Fog.qxf: Orvane Z-1520 (Smoke; 1 Channel 1)\n"));
        QVERIFY(QFile::exists(
            home.folder.filePath(QStringLiteral("cache/kd4-profile-tool/fixture-library.index"))));
    }

    // The three rows expect the same bytes, which pins two rules at once: without --mode the tool
    // takes the mode "Standard" of this definition, and a mode's name is matched without regard to
    // letter case.
    void importsOneDefinition_data() {
        QTest::addColumn<QStringList>("mode");
        QTest::newRow("modeProposed") << QStringList{};
        QTest::newRow("modeNamed") << QStringList{"--mode", "Standard"};
        QTest::newRow("modeNamedInAnyLetterCase") << QStringList{"--mode", "sTANDARD"};
    }

    void importsOneDefinition() {
        QFETCH(QStringList, mode);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("spot.LDF"));
        const ToolRun run = tool(QStringList{"import"} + mode + QStringList{"import_demo.qxf", "-o", out});
        // A conversion that changed nothing to fit the limits is silent on both outputs. The texts
        // are checked before the file, so a refusal is reported with its reason and not as a
        // difference in content.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(contentsOf(out), profile_states::expectedFile("import_demo.LDF"));
    }

    // -o names the profile as the editor's Save As does: ".LDF" is added unless the name ends so.
    void outputNamedAsTheEditorSaves_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("written");
        QTest::newRow("noExtension") << "spot"
                                     << "spot.LDF";
        QTest::newRow("upperCaseExtension") << "spot.LDF"
                                            << "spot.LDF";
        // Only ".LDF" in capitals counts as the extension, so "spot.ldf" is taken as a name
        // without one and becomes "spot.ldf.LDF".
        QTest::newRow("lowerCaseExtension") << "spot.ldf"
                                            << "spot.ldf.LDF";
    }
    void outputNamedAsTheEditorSaves() {
        QFETCH(QString, output);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const ToolRun run = tool({"import", "import_demo.qxf", "-o", dir.filePath(output)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // The listing must hold the one expected name, so a second file under the name as typed,
        // or a temporary file left behind, fails the test as well.
        QCOMPARE(special_files::entriesOf(dir.path()), QStringList{written});
        QCOMPARE(contentsOf(dir.filePath(written)), profile_states::expectedFile("import_demo.LDF"));
    }

    // -o naming a folder writes nothing there and fails: the folder is for --out-dir.
    void outputThatIsAFolderIsRefused() {
        QTemporaryDir dir;
        const ToolRun run = tool({"import", "--force", "import_demo.qxf", "-o", dir.path()});
        // One call of arg() fills both places of %1, so the folder's path is expected twice in the
        // message.
        QCOMPARE(run.err,
                 QStringLiteral("kd4-profile-tool: %1 is a folder; --out-dir %1 writes one profile per "
                                "definition there\n")
                     .arg(dir.path()));
        QCOMPARE(run.status, 1);
        QCOMPARE(special_files::entriesOf(dir.path()), QStringList{});
        // With the rule that adds ".LDF", a folder /tmp/x given to -o could turn into a file
        // /tmp/x.LDF beside it. That file would lie outside the temporary folder and would not be
        // removed with it, so its absence is checked apart from the empty listing.
        QVERIFY(!QFileInfo::exists(dir.path() + ".LDF"));
    }

    // A profile that exists is kept unless --force, as with --out-dir; a read-only one too, which
    // keeps its permissions when it is replaced.
    void keepsAnExistingOutputUnlessForced_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("writable") << 0644;
        QTest::newRow("readOnly") << 0444;
    }
    void keepsAnExistingOutputUnlessForced() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("spot.LDF"));
        writeFile(out, "mine");
        // The mode is set after the content is written: a file of mode 0444 could not be opened
        // for writing by an ordinary user.
        QCOMPARE(::chmod(qPrintable(out), mode_t(mode)), 0);
        const ToolRun kept = tool({"import", "import_demo.qxf", "-o", out});
        // Keeping the file is no failure: the status is 0 and only the message on standard error
        // tells that nothing was written.
        QCOMPARE(kept.status, 0);
        QCOMPARE(kept.err, QStringLiteral("import_demo.qxf: %1 exists; --force replaces it\n").arg(out));
        QCOMPARE(contentsOf(out), QByteArray("mine"));
        const ToolRun forced = tool({"import", "--force", "import_demo.qxf", "-o", out});
        QCOMPARE(forced.status, 0);
        QCOMPARE(contentsOf(out), profile_states::expectedFile("import_demo.LDF"));
        struct stat status {};
        QCOMPARE(::stat(qPrintable(out), &status), 0);
        // The mask drops the file type and keeps the permission bits: a regular file of mode 0444
        // has st_mode 0100444, and 0100444 & 07777 is 0444. The row's mode must have outlived the
        // replacement.
        QCOMPARE(int(status.st_mode & 07777), mode);
    }

    // What -o names with --force must be a new or a regular file that no definition of the run
    // is: a definition, in any spelling or through a link, a FIFO or a device stays as it is.
    void neverReplacesWhatIsNoProfile_data() {
        QTest::addColumn<QString>("target");  // in the test's folder, which holds def.qxf
        QTest::addColumn<QString>("reason");
        // The %1 stays in the text here and is filled in the test with the output path, which
        // exists only once the temporary folder has been made.
        const QString definition = QStringLiteral("%1 is a definition of this run; it is never replaced");
        // -o def.qxf writes def.qxf.LDF, as the editor names it: a definition is reached only
        // through another name of its file.
        QTest::newRow("aHardLinkToTheDefinition") << "hard.LDF" << definition;
        QTest::newRow("aLinkToTheDefinitionSpelledOtherwise") << "sub/../link.LDF" << definition;
        QTest::newRow("aLinkToTheDefinition") << "link.LDF" << definition;
        QTest::newRow("aFifo") << "fifo.LDF"
                               << "cannot write %1: it is a FIFO (named pipe), not a regular file";
        QTest::newRow("aLinkToADevice") << "null.LDF"
                                        << "cannot write %1: it is a device, not a regular file";
    }
    void neverReplacesWhatIsNoProfile() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString definition = dir.filePath(QStringLiteral("def.qxf"));
        QVERIFY(QFile::copy(QStringLiteral(KD4_TEST_DATA "/import_demo.qxf"), definition));
        // Needed for the target "sub/../link.LDF": the system resolves that path only when sub
        // exists.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(definition, dir.filePath(QStringLiteral("link.LDF"))));
        // A hard link is a second name of the same file with nothing in its path that leads to the
        // first, so resolving links and comparing paths cannot find it. The tool has to recognise
        // the file itself, for example by its device and inode numbers.
        QCOMPARE(::link(qPrintable(definition), qPrintable(dir.filePath(QStringLiteral("hard.LDF")))), 0);
        QCOMPARE(::mkfifo(qPrintable(dir.filePath(QStringLiteral("fifo.LDF"))), 0644), 0);
        // Only this row needs a device node, which an ordinary user cannot make, so the other rows
        // run without root. The link leads to a node in the test's own folder and not to the
        // system's null device, which a wrong replacement must not reach.
        if (target == QStringLiteral("null.LDF")) {
            if (!special_files::makeDevice(dir.filePath(QStringLiteral("null")), special_files::Device::Null))
                QSKIP("only root can make a device node");
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("null")), dir.filePath(target)));
        }
        // Taken after all the links and special files are in place and just before the run, so the
        // comparison at the end finds anything that the tool added or removed.
        const QStringList before = special_files::entriesOf(dir.path());
        const QString out = dir.filePath(target);

        const ToolRun run = tool({"import", "--force", definition, "-o", out});
        QCOMPARE(run.status, 1);
        // The message begins with the definition and names the output just as it was typed,
        // "sub/.." included, not in its resolved form.
        QCOMPARE(run.err, definition + QStringLiteral(": ") + reason.arg(out) + QStringLiteral("\n"));
        QCOMPARE(contentsOf(definition), contentsOf(QStringLiteral(KD4_TEST_DATA "/import_demo.qxf")));
        // Its type is checked and not its content, because opening a FIFO to read would block
        // until something opens it for writing.
        QVERIFY(special_files::isFifo(dir.filePath(QStringLiteral("fifo.LDF"))));
        if (target == QStringLiteral("null.LDF"))
            QVERIFY(special_files::isCharacterDevice(dir.filePath(QStringLiteral("null"))));
        QCOMPARE(special_files::entriesOf(dir.path()), before);
    }

    // Two profiles of one run that are one file through a link: the second is refused.
    void refusesTwoOutputsThatAreOneFile() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("Test_Works-Demo_Spot_250.LDF"));
        writeFile(first, "old");
        // The link has the name that slots.qxf will be written under, and it leads to the file
        // that import_demo.qxf is written to. The two output names differ, so comparing names
        // would not show that they are one file.
        QVERIFY(QFile::link(first, dir.filePath(QStringLiteral("Test_Works-Slots.LDF"))));
        // --force is needed here: the output exists before the run, and without it the first
        // definition would be skipped and the clash not reached.
        const ToolRun run =
            tool({"import", "--force", "--out-dir", dir.path(), "import_demo.qxf", "slots.qxf"});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("slots.qxf: %1 was written for another definition of this run\n")
                              .arg(dir.filePath(QStringLiteral("Test_Works-Slots.LDF"))));
        // The file holds the first definition's profile and not "old": the refusal stops the
        // second output only and leaves the finished first one as it is.
        QCOMPARE(contentsOf(first), profile_states::expectedFile("import_demo.LDF"));
    }

    // A FIFO or a device is refused at once, never read: a FIFO would block for ever, the zero device
    // never end.
    void checkRefusesWhatIsNoFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo.LDF"
                              << "it is a FIFO (named pipe), not a regular file";
        QTest::newRow("linkToZero") << "z.LDF"
                                    << "it is a device, not a regular file";
        QTest::newRow("folder") << "folder.LDF"
                                << "it is a folder, not a file";
    }
    void checkRefusesWhatIsNoFile() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(qPrintable(dir.filePath(QStringLiteral("fifo.LDF"))), 0644), 0);
        // Only this row needs root to make its device; the rows for the FIFO and the folder run
        // for any user.
        if (file == QStringLiteral("z.LDF")) {
            if (!special_files::makeDevice(dir.filePath(QStringLiteral("zero")), special_files::Device::Zero))
                QSKIP("only root can make a device node");
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("zero")), dir.filePath(file)));
        }
        // The folder carries the extension of a profile, so its name gives nothing away and the
        // tool must look at what the path is.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.LDF")));
        const QString path = dir.filePath(file);
        const ToolRun run = tool({"check", path});
        QCOMPARE(run.status, 1);
        // Both places are filled in one call, so a percent sign and digit in the path would not be
        // taken for a place to fill.
        QCOMPARE(run.err, QStringLiteral("%1: cannot be read: %2\n").arg(path, reason));
    }

    void refusesADefinitionItCannotImport_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("noSuchMode") << QStringList{"--mode", "Huge", "import_demo.qxf"}
                                    << QStringLiteral(
                                           "import_demo.qxf: it has no mode named \"Huge\"; its modes "
                                           "are \"Basic\", \"Standard\"\n");
        // A mode asked for by name is refused when it does not fit; the tool does not fall back to
        // another mode of the definition. "Forty" has 40 channels, above the limit of 36.
        QTest::newRow("modeTooLarge")
            << QStringList{"--mode", "Forty", "modes.qxf"}
            << QStringLiteral("modes.qxf: mode \"Forty\" has 40 channels; a profile holds 1 to 36\n");
        QTest::newRow("noModeFits") << QStringList{"modes_none.qxf"}
                                    << QStringLiteral(
                                           "modes_none.qxf: none of its modes has 1 to 36 channels\n");
        // The counterpart of checkSendsADefinitionToImport: each command, given the other's kind
        // of file, says what it is and names the command to use.
        QTest::newRow("aProfile") << QStringList{"demo.LDF"}
                                  << QStringLiteral(
                                         "demo.LDF: it is a profile, not a fixture definition; "
                                         "'kd4-profile-tool check' checks it\n");
        QTest::newRow("cannotBeRead")
            << QStringList{"missing.qxf"}
            << QStringLiteral("missing.qxf: cannot be read: No such file or directory\n");
    }

    void refusesADefinitionItCannotImport() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("spot.LDF"));
        const ToolRun run = tool(QStringList{"import"} + arguments + QStringList{"-o", out});
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, 1);
        // A refused definition must leave no output behind, not even an empty file, which a later
        // run without --force would keep as an existing profile.
        QVERIFY(!QFile::exists(out));
    }

    // A channel changed to fit the limits is told on standard error, yet the profile counts as
    // converted and the status stays 0.
    void tellsTheChannelsChangedToFitTheLimits() {
        QTemporaryDir dir;
        const ToolRun run =
            tool({"import", "limits_cmy_first.qxf", "-o", dir.filePath(QStringLiteral("a.LDF"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err,
                 QStringLiteral("limits_cmy_first.qxf: channel 4 \"Red\" (Red): RGB and CMY can not occur "
                                "simultaneously\n"));
    }

    // Many at once: one file each, named after maker and model; a file that exists stays unless
    // --force; the summary counts what became of each.
    void importsManyIntoAFolder() {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("Test_Works-Slots.LDF"));
        writeFile(kept, "mine");
        // Five definitions, one for each outcome: import_demo.qxf is converted, limits_traits.qxf
        // is converted with changes, slots.qxf meets the existing file and is skipped,
        // modes_none.qxf is refused, and the second import_demo.qxf is refused because its output
        // was already written in this run. That gives 2 converted, 1 skipped and 2 refused.
        const QStringList many{"import",          "--out-dir",         dir.path(),
                               "import_demo.qxf", "limits_traits.qxf", "slots.qxf",
                               "modes_none.qxf",  "import_demo.qxf"};

        const ToolRun run = tool(many);
        // The two refusals make the status 1 although the run went on to the end and wrote the
        // other profiles.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out,
                 QStringLiteral("2 converted (1 changed to fit the limits), 1 skipped, 2 refused\n"));
        // Two channels of limits_traits.qxf are named here, while the summary counts "1 changed":
        // it counts definitions, not channels.
        QCOMPARE(run.err,
                 QStringLiteral("limits_traits.qxf: channel 5 \"Pan 5\" (Pan): %1\n"
                                "limits_traits.qxf: channel 11 \"Gobo 6\" (Gobo): %1\n"
                                "slots.qxf: %2 exists; --force replaces it\n"
                                "modes_none.qxf: none of its modes has 1 to 36 channels\n"
                                "import_demo.qxf: %3 was written for another definition of this run\n")
                     .arg(QStringLiteral("This property exceeded the maximum number of"), kept,
                          dir.filePath(QStringLiteral("Test_Works-Demo_Spot_250.LDF"))));
        // No progress bar: standard error is not a terminal.
        QVERIFY(!run.err.contains(u'\r'));
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("Test_Works-Demo_Spot_250.LDF"))),
                 profile_states::expectedFile("import_demo.LDF"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Test_Works-Limits.LDF"))));
        QCOMPARE(contentsOf(kept), QByteArray("mine"));

        // import_demo.qxf is given again and its profile from the first run is replaced without
        // complaint: the rule that an output is written once holds within a single run.
        const ToolRun forced =
            tool({"import", "--force", "--out-dir", dir.path(), "slots.qxf", "import_demo.qxf"});
        QCOMPARE(forced.status, 0);
        QCOMPARE(forced.out,
                 QStringLiteral("2 converted (0 changed to fit the limits), 0 skipped, 0 refused\n"));
        QVERIFY(contentsOf(kept).startsWith("DMX CONTROLLER PROFILE"));
        // The demo, limits and slots profiles. The forced run replaced two of them under their old
        // names and left no further file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

    // No two profiles of a run share a fixture name: the second takes the model's shortened form,
    // the third a number; each renaming is told.
    void namesEachProfileOfARunOnce() {
        QTemporaryDir dir;
        const QStringList makers{"A", "B", "C"};
        // A fixture name holds 8 bytes, so all three models would be cut to "Spot 250". The second
        // and third are the same model, so the shortened form "Spo250PL" is free for the second
        // but taken for the third, which gets a number: "Spot 2" and "~2" make 8 again.
        const QStringList models{"Spot 250 Pro", "Spot 250 Pro LED", "Spot 250 Pro LED"};
        QStringList arguments{"import", "--out-dir", dir.path()};
        for (qsizetype i = 0; i < makers.size(); ++i) {
            const QString file = dir.filePath(makers[i] + QStringLiteral(".qxf"));
            writeFile(file, "<FixtureDefinition>\n <Manufacturer>" + makers[i].toUtf8() +
                                "</Manufacturer>\n <Model>" + models[i].toUtf8() +
                                "</Model>\n <Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>\n"
                                " <Mode Name=\"M\"><Channel Number=\"0\">Dimmer</Channel></Mode>\n"
                                "</FixtureDefinition>\n");
            // The list starts with three entries, import, --out-dir and the folder, so the
            // definitions of A, B and C stand at 3, 4 and 5. The messages below name 4 and 5,
            // because A keeps its name.
            arguments.append(file);
        }
        const ToolRun run = tool(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err,
                 QStringLiteral("%1: the fixture name \"Spot 250\" is another profile's of this run; "
                                "named \"Spo250PL\"\n"
                                "%2: the fixture name \"Spot 250\" is another profile's of this run; "
                                "named \"Spot 2~2\"\n")
                     .arg(arguments[4], arguments[5]));
        QVERIFY(contentsOf(dir.filePath(QStringLiteral("C-Spot_250_Pro_LED.LDF")))
                    .contains("DEVICE  Spot 2~2\r\n"));

        // check warns of a name that another profile given has, and passes the files all the same.
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("A-Spot_250_Pro.LDF")),
                            dir.filePath(QStringLiteral("copy.LDF"))));
        // The first profile and its copy share "Spot 250" and each is told about the other, in the
        // order given. The profile of B was named "Spo250PL" in the import and draws no warning.
        // These warnings go to standard output and leave the status at 0.
        const ToolRun check = tool({"check", dir.filePath(QStringLiteral("A-Spot_250_Pro.LDF")),
                                    dir.filePath(QStringLiteral("B-Spot_250_Pro_LED.LDF")),
                                    dir.filePath(QStringLiteral("copy.LDF"))});
        QCOMPARE(check.status, 0);
        QCOMPARE(check.out, QStringLiteral("%1: warning: the fixture name \"Spot 250\" is also that of %2\n"
                                           "%2: warning: the fixture name \"Spot 250\" is also that of %1\n")
                                .arg(dir.filePath(QStringLiteral("A-Spot_250_Pro.LDF")),
                                     dir.filePath(QStringLiteral("copy.LDF"))));
    }

    // --explain: per channel where its trait and default came from, then what needs a look.
    void explainsWhatItGuessed() {
        QTemporaryDir dir;
        const ToolRun run =
            tool({"import", "--explain", "limits_traits.qxf", "-o", dir.filePath(QStringLiteral("out.LDF"))});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // Guards the two index accesses that follow: an output that is too short fails here and
        // does not read past the end of the list.
        QVERIFY(lines.size() > 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("limits_traits.qxf: mode \"")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("limits_traits.qxf:   channel 1 \"")),
                 qPrintable(lines[1]));
        QVERIFY2(
            lines[1].contains(QStringLiteral(" from ")) && lines[1].contains(QStringLiteral("; default ")),
            qPrintable(lines[1]));
        QVERIFY2(
            run.out.contains(QStringLiteral("limits_traits.qxf:   needs a look: channel 5 \"Pan 5\" (Pan): "
                                            "This property exceeded the maximum number of\n")),
            qPrintable(run.out));
        // Each line that needs a look is said once, with the changes among them.
        const QString all = run.out + run.err;
        // Without --explain these changes are told on standard error, with it among the lines that
        // need a look on standard output. Counting over both texts joined catches a change that is
        // told in both places.
        for (const char* change : {"channel 5 \"Pan 5\" (Pan): ", "channel 11 \"Gobo 6\" (Gobo): "})
            QCOMPARE(all.count(QString::fromLatin1(change)), 1);
        // Without --explain, nothing of it.
        const ToolRun quiet =
            tool({"import", "--force", "limits_traits.qxf", "-o", dir.filePath(QStringLiteral("out.LDF"))});
        // --force was given because the first run had already written out.LDF: without it the
        // definition would be skipped, and a silent output would say nothing about a conversion.
        QCOMPARE(quiet.out, QString());
    }

    // Profiles that exist and are kept are skipped, which alone is no failure.
    void keptProfilesAreSkipped() {
        QTemporaryDir dir;
        // The first run makes the profile that the second one finds in its way.
        QVERIFY(tool({"import", "--out-dir", dir.path(), "import_demo.qxf"}).status == 0);
        const ToolRun again = tool({"import", "--out-dir", dir.path(), "import_demo.qxf", "slots.qxf"});
        // Only slots.qxf is new, so one is converted and one skipped. A skip leaves the status at
        // 0, unlike the refusals in importsManyIntoAFolder.
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out,
                 QStringLiteral("1 converted (0 changed to fit the limits), 1 skipped, 0 refused\n"));
    }

    // The folder of --out-dir is made when it is missing, with the folders above it; one that is
    // no folder is refused once, before anything is converted.
    void makesTheFolderOrRefusesItOnce() {
        QTemporaryDir dir;
        // Neither a nor b exists yet, so the tool has to make both.
        const QString made = dir.filePath(QStringLiteral("a/b"));
        const ToolRun run = tool({"import", "--out-dir", made, "import_demo.qxf"});
        QCOMPARE(run.status, 0);
        QVERIFY(QFile::exists(made + QStringLiteral("/Test_Works-Demo_Spot_250.LDF")));

        const QString file = dir.filePath(QStringLiteral("file"));
        writeFile(file, "x");
        const ToolRun refused = tool({"import", "--out-dir", file, "import_demo.qxf", "slots.qxf"});
        QCOMPARE(refused.status, 1);
        // Two definitions were given but one message is expected. It starts with the tool's name
        // and not a definition's, since the fault lies with the folder they share.
        QCOMPARE(refused.err, QStringLiteral("kd4-profile-tool: %1 is not a folder\n").arg(file));
    }

    // A folder that takes no file: a read-only mount, where the machine lets this test make one.
    void refusesAFolderThatCannotBeWrittenOnce() {
        QTemporaryDir dir;
        // A read-only mount is used because root may write to a folder whatever its permission
        // bits say, but not to a file system mounted read-only. The mount is tried only for root;
        // for anyone else, or where mounting is forbidden, the test is skipped.
        if (::geteuid() != 0 || ::mount("tmpfs", qPrintable(dir.path()), "tmpfs", MS_RDONLY, "size=64k") != 0)
            QSKIP("cannot mount a read-only tmpfs here");
        const ToolRun run = tool({"import", "--out-dir", dir.path(), "import_demo.qxf", "slots.qxf"});
        // Unmounted before the results are compared: a failed comparison returns at once, and with
        // the mount still in place the temporary folder could not be removed.
        QCOMPARE(::umount(qPrintable(dir.path())), 0);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("kd4-profile-tool: %1 cannot be written (Read-only file system)\n")
                              .arg(dir.path()));
    }

    // check names what is no profile for what it is.
    void checkSendsADefinitionToImport() {
        const ToolRun run = tool({"check", "slots.qxf"});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QStringLiteral("slots.qxf: it is a fixture definition; 'kd4-profile-tool import' turns "
                                "it into a profile\n"));
    }

    // On a terminal the tool draws a progress bar on standard error, never wider than the terminal,
    // and clears it before the summary; `script` gives it one, `stty` its width.
    void showsProgressOnATerminal_data() {
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 120;
        QTest::newRow("narrow") << 24;
    }
    void showsProgressOnATerminal() {
        QFETCH(int, columns);
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty()) QSKIP("script (util-linux) is not installed");
        QTemporaryDir dir;
        QProcess process;
        process.setWorkingDirectory(QStringLiteral(KD4_TEST_DATA));
        // `script` runs the command on a terminal of its own and passes on what appears there: -q
        // drops its opening and closing messages, which would spoil the check of the last line, -e
        // hands on the command's exit status and -c gives the command. stty sets the width first,
        // in the same shell, so the tool starts on a terminal of the wanted size. The first arg()
        // fills %1 and %2, the second the remaining %3.
        process.start(script,
                      {"-qec",
                       QStringLiteral("stty cols %3; '%1' import --out-dir '%2' import_demo.qxf slots.qxf")
                           .arg(QStringLiteral(KD4_TOOL), dir.path())
                           .arg(columns),
                       dir.filePath(QStringLiteral("typescript"))});
        QVERIFY(process.waitForFinished(30000));
        const QString terminal = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(terminal.contains(QStringLiteral("] 1/2")), qPrintable(terminal));
        // Each redraw starts with a carriage return, so the pieces between them are the single
        // drawings, and those holding a bracket are taken as the bar. A bar must be shorter than
        // the width, at most 23 characters on 24 columns, for one that wrapped onto a second line
        // could not be overwritten by a carriage return.
        for (const QString& drawn : terminal.split(u'\r'))
            if (drawn.contains(u']')) QVERIFY2(drawn.size() < columns, qPrintable(drawn));
        // The carriage return in front shows that the summary starts at the left edge, where the
        // bar stood. The one at the end comes from the terminal, which turns the tool's line end
        // into CR LF.
        QVERIFY(terminal.endsWith(
            QStringLiteral("\r2 converted (0 changed to fit the limits), 0 skipped, 0 refused\r\n")));
    }

    // The maker and the model become parts of a file name, where a slash would point into another
    // folder. "A/B & C" gives "A_B_C" and "X: 1?" gives "X_1_": a run of such characters, as in "
    // & " or ": ", becomes a single underscore, and a hyphen joins the two parts.
    void namesFilesSafely() {
        QTemporaryDir dir;
        const QByteArray definition =
            "<FixtureDefinition>\n <Manufacturer>A/B &amp; C</Manufacturer>\n <Model>X: 1?</Model>\n"
            " <Channel Name=\"Dimmer\"/>\n <Mode Name=\"M\"><Channel Number=\"0\">Dimmer</Channel></Mode>\n"
            "</FixtureDefinition>\n";
        writeFile(dir.filePath(QStringLiteral("odd.qxf")), definition);
        const QString out = dir.filePath(QStringLiteral("out"));
        // A folder apart from the definition's, so the listing at the end holds nothing but what
        // the tool wrote.
        QVERIFY(QDir().mkdir(out));
        const ToolRun run = tool({"import", "--out-dir", out, dir.filePath(QStringLiteral("odd.qxf"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{"A_B_C-X_1_.LDF"});
    }
};

// Runs the tests with a QCoreApplication, so they need no display. The .moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProfileTool)
#include "tst_profile_tool.moc"
