/*
 * Checks how the editor starts from its command line, at three depths. The printing options are
 * tried on the built program in a process of its own, the choice of the file by calling
 * fileToOpenAtStart, and the opening itself by passing that choice to openAtStart with a real
 * MainWindow. Errors reach the tests either as messages in the StartFile or through
 * RecordedErrors, which collects what the window would show.
 */
#include <QDir>
#include <QProcess>
#include <QtTest>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "core/version.h"
#include "gui/fixture/fixture_page.h"
#include "state_difference.h"

namespace {

// The real files, with the error box recorded instead of shown.
class RecordedErrors : public kd4::QtPlatform {
public:
    QStringList errors;
    // Collecting the text keeps a box from waiting for a user in the middle of a test.
    void showError(const std::string& message) override { errors << QString::fromStdString(message); }
};

QString dataFile(const char* name) {
    return QStringLiteral(KD4_TEST_DATA "/") + QString::fromLatin1(name);
}

// Runs the built editor with `arguments` until it ends, with no display to reach, as in a terminal
// of a machine without a desktop.
struct Run {
    // Stays -1 when the editor did not start or finish, so a test expecting 0 fails.
    int exitCode = -1;
    QString output;
};
Run runEditor(const QStringList& arguments) {
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the platform or display of the test run, and an option
    // that wrongly needs a display would go unnoticed.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(KD4_EDITOR), arguments);
    Run run;
    // Waits at most 20 seconds; a process still running is killed when `editor` is destroyed.
    if (!editor.waitForFinished(20000)) return run;
    run.exitCode = editor.exitCode();
    // Only standard output is read, so text printed to standard error does not count.
    run.output = QString::fromUtf8(editor.readAllStandardOutput());
    return run;
}

}  // namespace

// `kd4-profile-creator [FILE]`: the file opened at start as Open opens it, and the usual options.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void optionsPrintAndEnd_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        QTest::newRow("help") << "--help"
                              << "Usage: ";
        QTest::newRow("helpNamesTheLiveOutput") << "--help"
                                                << "Ctrl+L opens the Live output window";
        QTest::newRow("helpNamesTheFixtureLibrary") << "--help"
                                                    << "Ctrl+Shift+O opens the Fixture library window";
        QTest::newRow("version") << "--version"
                                 << "Norvik-KD4 Quorrant " KD4_VERSION;
    }
    // The text need only occur somewhere in the output, so the help can grow without breaking a
    // row.
    void optionsPrintAndEnd() {
        QFETCH(QString, option);
        QFETCH(QString, printed);
        const Run run = runEditor({option});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains(printed), qPrintable(run.output));
    }

    // The file opened at start, and what the error box says first of the arguments not opened.
    void fileArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");  // "" for none
        QTest::addColumn<QStringList>("messages");
        const QString demo = dataFile("demo.LDF");
        const QString data = QStringLiteral(KD4_TEST_DATA);
        QTest::newRow("none") << QStringList() << QString() << QStringList();
        QTest::newRow("absolute") << QStringList{demo} << demo << QStringList();
        // Relative names resolve against the current folder, which fileArgument sets to the test
        // data.
        QTest::newRow("relative, made absolute")
            << QStringList{QStringLiteral("demo.LDF")} << demo << QStringList();
        QTest::newRow("a definition")
            << QStringList{dataFile("modes.qxf")} << dataFile("modes.qxf") << QStringList();
        // The message repeats the other names as they were given: x.LDF is not made absolute.
        QTest::newRow("several: the first, the others told")
            << QStringList{demo, dataFile("no_tables.LDF"), QStringLiteral("x.LDF")} << demo
            << QStringList{"The editor opens one file at a time: " + dataFile("no_tables.LDF") +
                           ", x.LDF is not opened."};
        QTest::newRow("a folder: told") << QStringList{QStringLiteral(".")} << QString()
                                        << QStringList{data +
                                                       " is a folder. The editor opens a profile (.LDF) "
                                                       "or a fixture definition (.qxf)."};
        QTest::newRow("a name of another kind: told")
            << QStringList{QStringLiteral("notes.txt")} << QString()
            << QStringList{dataFile("notes.txt") +
                           " is neither a profile (.LDF) nor a fixture definition (.qxf)."};
        // After "--" a leading dash no longer marks an option, so -x.LDF is taken as a file name.
        QTest::newRow("a name like an option, after --")
            << QStringList{QStringLiteral("--"), QStringLiteral("-x.LDF")} << dataFile("-x.LDF")
            << QStringList();
    }
    void fileArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        // The current folder belongs to the whole process. It is put back before the comparisons
        // because a failing QCOMPARE returns at once and would leave later tests in the wrong
        // folder.
        const QString before = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(KD4_TEST_DATA));
        // The first entry stands for the program name, as in the argument list of an application.
        const kd4::StartFile start =
            kd4::fileToOpenAtStart(QStringList{QStringLiteral("kd4-profile-creator")} + arguments);
        QDir::setCurrent(before);
        QCOMPARE(start.file.value_or(QString()), file);
        QCOMPARE(start.messages, messages);
    }

    // The editor starts in any case; a file it cannot open is told, and leaves it empty.
    void fileOpenedAtStart_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fixtureName");
        QTest::addColumn<QString>("error");  // "" for none
        QTest::newRow("good") << dataFile("demo.LDF") << "DEMO" << QString();
        // Only the beginning of the message is given; the test compares it with startsWith.
        QTest::newRow("refused") << dataFile("open_bad_truncated.LDF") << ""
                                 << dataFile("open_bad_truncated.LDF") + " is not a valid profile.";
        QTest::newRow("missing") << dataFile("missing.LDF") << ""
                                 << dataFile("missing.LDF") + " cannot be read:\nNo such file or directory";
    }
    void fileOpenedAtStart() {
        QFETCH(QString, file);
        QFETCH(QString, fixtureName);
        QFETCH(QString, error);
        // State and platform are declared before the window, so they are destroyed after it.
        kd4::EditingState state;
        RecordedErrors platform;
        const kd4::StartFile start = kd4::fileToOpenAtStart({QStringLiteral("kd4-profile-creator"), file});
        // Holds for the missing file too: choosing a file does not check that it can be read,
        // which is left to the opening.
        QVERIFY(start.file);
        kd4::MainWindow window(state, platform);
        window.show();
        kd4::openAtStart(window, platform, start);
        // Opened once the window is on screen.
        QTRY_VERIFY(!window.fixturePage->fixtureNameBox->text().isEmpty() || !platform.errors.isEmpty());

        QVERIFY(window.isVisible());
        QCOMPARE(window.fixturePage->fixtureNameBox->text(), fixtureName);
        if (error.isEmpty()) {
            QCOMPARE(platform.errors, QStringList());
            QCOMPARE(QString::fromStdString(state.currentFile), file);
        } else {
            // Exactly one message, so a failure is not reported twice.
            QCOMPARE(platform.errors.size(), 1);
            QVERIFY2(platform.errors.first().startsWith(error), qPrintable(platform.errors.first()));
            // A refused file must leave nothing behind: the state equals a fresh one, not a
            // half-read profile.
            COMPARE_STATES(state, kd4::EditingState());
        }
    }
};

// MainWindow is a widget and needs a full QApplication, unlike tests that can run with the guiless
// main.
QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
