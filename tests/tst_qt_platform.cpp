#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/qt_platform.h"
#include "core/profile/save_commands.h"
#include "profile_states.h"
#include "refusal_text.h"

using QtPlatformWriteStep = kd4::QtPlatform::WriteStep;
Q_DECLARE_METATYPE(QtPlatformWriteStep)

namespace {

std::string pathIn(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(name).toStdString();
}

void putFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a folder, the hidden ones too, so that a temporary file left behind shows.
QStringList hiddenAndPlainFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Fills the folder's file system until at most spareBytes are left, with a file named "filler".
void fillUpTo(const QString& folder, int spareBytes) {
    QFile filler(QDir(folder).filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    struct statvfs space {};
    while (::statvfs(qPrintable(folder), &space) == 0 &&
           qint64(space.f_bavail) * qint64(space.f_frsize) > spareBytes) {
        if (filler.write(block) <= 0) break;
    }
    filler.close();
}

// The real adapter with the save-file dialog answered by the test.
class ChosenNamePlatform : public kd4::QtPlatform {
public:
    explicit ChosenNamePlatform(std::string name) : name_(std::move(name)) {}
    ChosenNamePlatform(std::string name, WriteStep write)
        : QtPlatform(std::move(write)), name_(std::move(name)) {}
    std::optional<std::string> askSaveFileName(const std::string&, const std::string&) override {
        return name_;
    }

private:
    std::string name_;
};

// What a file dialog showed when it came up: its folder and the name in its name box. The dialog
// is then cancelled.
struct DialogStart {
    QString folder;
    QString name;
};
template <typename Ask>
DialogStart startOf(Ask ask) {
    DialogStart start{QStringLiteral("no dialog"), {}};
    QTimer::singleShot(0, [&start] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        start.folder = dialog->directory().absolutePath();
        if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            start.name = nameBox->text();
        dialog->reject();
    });
    ask();
    return start;
}

}  // namespace

// The file side of the Qt adapter: a write either replaces the file completely or fails with the
// system's reason and leaves the file that was there before untouched.
class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    // News is an information box with OK only; an error box offers OK and Cancel.
    void showsNewsInAnInformationBox() {
        kd4::QtPlatform platform;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            buttons = box->standardButtons();
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform.showInformation("Before you save, look at channel 2 on the fixture page:");
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(text, QStringLiteral("Before you save, look at channel 2 on the fixture page:"));
    }

    void writesAndReadsBack() {
        QTemporaryDir dir;
        kd4::QtPlatform platform;
        const std::string path = pathIn(dir, "x.LDF");
        const std::string bytes = profile_states::expectedFile("demo.LDF").toStdString();
        QVERIFY(!platform.fileExists(path));
        const kd4::Result<kd4::Done> result = platform.writeFile(path, bytes);
        QVERIFY2(result.ok(), refusalText(result).c_str());
        QVERIFY(platform.fileExists(path));
        const kd4::Result<std::string> read = platform.readFile(path);
        QVERIFY(read.ok());
        QCOMPARE(*read, bytes);
        QVERIFY(platform.writeFile(path, "new").ok());
        QCOMPARE(contents(path), QByteArray("new"));
    }

    void readingAMissingFileFails() {
        QTemporaryDir dir;
        const kd4::Result<std::string> read = kd4::QtPlatform().readFile(pathIn(dir, "none.LDF"));
        QVERIFY(!read.ok());
        QVERIFY(!refusalText(read).empty());
    }

    void targetCannotBeCreated_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("missingFolder") << "missing/x.LDF";
        QTest::newRow("targetIsAFolder") << "folder.LDF";
    }
    void targetCannotBeCreated() {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.LDF"));
        const kd4::Result<kd4::Done> result =
            kd4::QtPlatform().writeFile(pathIn(dir, qPrintable(target)), "x");
        QVERIFY(!result.ok());
        QVERIFY(!refusalText(result).empty());
        QVERIFY(QFileInfo(dir.filePath("folder.LDF")).isDir());
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    }

    // Permission bits stop no one who runs as root.
    void readOnlyFolder() {
        if (geteuid() == 0) QSKIP("root may write into a read-only folder");
        QTemporaryDir dir;
        const std::string path = pathIn(dir, "x.LDF");
        putFile(path, "old");
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const kd4::Result<kd4::Done> result = kd4::QtPlatform().writeFile(path, "new");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!result.ok());
        QCOMPARE(contents(path), QByteArray("old"));
    }

    // Writers that fail as a full disk can: fewer bytes with no error, an error, or bytes that do
    // not arrive as they were given. None of them may touch the file that is there.
    void failingWriter_data() {
        QTest::addColumn<QtPlatformWriteStep>("write");
        QTest::addColumn<QString>("reason");
        QTest::newRow("shortWithoutError") << QtPlatformWriteStep([](int fd, const QByteArray& data) {
            return qint64(::write(fd, data.constData(), size_t(data.size() / 2)));
        }) << "the disk may be full";
        QTest::newRow("noSpaceLeft") << QtPlatformWriteStep([](int, const QByteArray&) {
            errno = ENOSPC;
            return qint64(-1);
        }) << "No space left on device";
        QTest::newRow("bytesChangedOnTheWay") << QtPlatformWriteStep([](int fd, const QByteArray& data) {
            const QByteArray changed = QByteArray(data).replace('D', 'X');
            return qint64(::write(fd, changed.constData(), size_t(changed.size())));
        }) << "does not read back";
    }
    void failingWriter() {
        QFETCH(QtPlatformWriteStep, write);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const std::string path = pathIn(dir, "x.LDF");
        putFile(path, "old");
        const kd4::Result<kd4::Done> result =
            kd4::QtPlatform(write).writeFile(path, profile_states::expectedFile("demo.LDF").toStdString());
        QVERIFY(!result.ok());
        QVERIFY2(QString::fromStdString(refusalText(result)).contains(reason), refusalText(result).c_str());
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(hiddenAndPlainFiles(dir.path()), QStringList{"x.LDF"});
    }

    // A disk that is really full, or nearly: a small tmpfs, where the machine lets this test mount
    // one. Replacing a file, saving onto the current file and saving a new file each fail with the
    // system's reason, keep what was there byte for byte and leave no file behind.
    void fullDisk_data() {
        QTest::addColumn<int>("spareBytes");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("throughSave");
        QTest::newRow("partlyFullReplace") << 24 * 1024 << true << false;
        QTest::newRow("completelyFullReplace") << 0 << true << false;
        QTest::newRow("completelyFullSaveOntoCurrentFile") << 0 << true << true;
        QTest::newRow("completelyFullNewFile") << 0 << false << false;
    }
    void fullDisk() {
        QFETCH(int, spareBytes);
        QFETCH(bool, targetExists);
        QFETCH(bool, throughSave);
        QTemporaryDir dir;
        if (geteuid() != 0 || ::mount("tmpfs", qPrintable(dir.path()), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a small tmpfs here");
        const std::string path = pathIn(dir, "x.LDF");
        const QByteArray old = profile_states::expectedFile("wide_tables.LDF");
        if (targetExists) putFile(path, old);
        fillUpTo(dir.path(), spareBytes);
        const std::string bytes = std::string(60 * 1024, 'n');

        std::string reason;
        if (throughSave) {
            ChosenNamePlatform platform("");
            kd4::EditingState state = profile_states::demo();
            state.currentFile = path;
            const std::optional<std::string> message =
                profile_states::messageOf(kd4::saveFixture(state, platform));
            reason = message.value_or("");
        } else {
            const kd4::Result<kd4::Done> result = kd4::QtPlatform().writeFile(path, bytes);
            reason = refusalText(result);
        }
        const QByteArray kept = contents(path);
        const bool exists = QFileInfo::exists(QString::fromStdString(path));
        const QStringList files = hiddenAndPlainFiles(dir.path());
        QCOMPARE(::umount(qPrintable(dir.path())), 0);
        QVERIFY2(reason.find("No space left on device") != std::string::npos ||
                     reason.find("the disk may be full") != std::string::npos,
                 reason.c_str());
        QCOMPARE(exists, targetExists);
        if (targetExists) QCOMPARE(kept, old);
        QStringList expected{"filler"};
        if (targetExists) expected.append("x.LDF");
        QCOMPARE(files, expected);
    }
    // Save through the real adapter: the error names the file and the reason; a file that was not
    // written does not become the current file.
    void saveIntoAMissingFolder() {
        QTemporaryDir dir;
        const std::string chosen = pathIn(dir, "missing/x");
        ChosenNamePlatform platform(chosen);
        kd4::EditingState state = profile_states::demo();
        const std::optional<std::string> message =
            profile_states::messageOf(kd4::saveFixture(state, platform));
        QVERIFY(message);
        QVERIFY2(
            message->starts_with("Cannot save " + chosen + ".LDF: ") && message->size() > chosen.size() + 17,
            message->c_str());
        QVERIFY(state.currentFile.empty());
    }

    void existingFileSurvivesAFailedSave() {
        QTemporaryDir dir;
        const std::string path = pathIn(dir, "x.LDF");
        putFile(path, "old");
        ChosenNamePlatform platform(
            "", [](int fd, const QByteArray& data) { return qint64(::write(fd, data.constData(), 9)); });
        kd4::EditingState state = profile_states::demo();
        state.currentFile = path;
        const std::optional<std::string> message =
            profile_states::messageOf(kd4::saveFixture(state, platform));
        QVERIFY(message && message->starts_with("Cannot save " + path + ": "));
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(state.currentFile, path);
    }

    // The save dialog proposes the fixture's name, in Unicode, with ".LDF", in the home folder
    // before any profile was opened or saved.
    void saveDialogProposesTheFixtureName_data() {
        QTest::addColumn<QByteArray>("fixtureName");  // GBK bytes, as the state holds it
        QTest::addColumn<QString>("proposed");
        QTest::newRow("latin") << QByteArray("DEMO") << "DEMO.LDF";
        QTest::newRow("chinese, from GBK") << QByteArray("\xb5\xc6\xbe\xdf") << QString::fromUtf8("灯具.LDF");
        QTest::newRow("slash, which no file name holds") << QByteArray("A/B") << "A_B.LDF";
    }
    void saveDialogProposesTheFixtureName() {
        QFETCH(QByteArray, fixtureName);
        QFETCH(QString, proposed);
        kd4::QtPlatform platform;
        const DialogStart start = startOf([&] { platform.askSaveFileName(fixtureName.toStdString(), ""); });
        QCOMPARE(start.name, proposed);
        QCOMPARE(start.folder, QDir::homePath());
    }

    // With a current file, the save dialog proposes it under its own name, not the fixture's in
    // another letter case, which would be a second file beside it.
    void saveDialogProposesTheCurrentFile() {
        QTemporaryDir dir;
        const std::string current = pathIn(dir, "demo.LDF");
        putFile(current, "x");
        kd4::QtPlatform platform;
        const DialogStart start = startOf([&] { platform.askSaveFileName("DEMO", current); });
        QCOMPARE(start.name, QStringLiteral("demo.LDF"));
        QCOMPARE(start.folder, dir.path());
    }

    // The open dialog starts in the folder of the file last read or written in this run, the save
    // dialog in that of the profile last read or written, never where a definition was imported
    // from; a new run starts afresh in the working and the home folder.
    void dialogsStartWhereTheLastFileWas() {
        QTemporaryDir dir;
        for (const char* folder : {"read", "written", "library"})
            QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        const std::string read = pathIn(dir, "read/x.LDF");
        putFile(read, "x");
        const std::string definition = pathIn(dir, "library/spot.QXF");
        putFile(definition, "<FixtureDefinition/>");
        const auto starts = [](kd4::QtPlatform& platform) {
            return std::pair{startOf([&] { platform.askOpenFileName(); }).folder,
                             startOf([&] { platform.askSaveFileName("NAME", ""); }).folder};
        };
        const auto both = [](const QString& folder) { return std::pair{folder, folder}; };
        const std::pair atStart{QDir::currentPath(), QDir::homePath()};

        kd4::QtPlatform platform;
        QCOMPARE(starts(platform), atStart);
        QVERIFY(platform.readFile(definition).ok());
        QCOMPARE(starts(platform), std::pair(dir.filePath("library"), QDir::homePath()));
        QVERIFY(platform.readFile(read).ok());
        QCOMPARE(starts(platform), both(dir.filePath("read")));
        QVERIFY(platform.readFile(definition).ok());
        QCOMPARE(starts(platform), std::pair(dir.filePath("library"), dir.filePath("read")));
        QVERIFY(platform.writeFile(pathIn(dir, "written/y.LDF"), "y").ok());
        QCOMPARE(starts(platform), both(dir.filePath("written")));
        // A file that could not be read or written leaves the folders as they were.
        QVERIFY(!platform.readFile(pathIn(dir, "read/missing.LDF")).ok());
        QVERIFY(!platform.writeFile(pathIn(dir, "nowhere/z.LDF"), "z").ok());
        QCOMPARE(starts(platform), both(dir.filePath("written")));

        kd4::QtPlatform nextRun;
        QCOMPARE(starts(nextRun), atStart);
    }

    // Choosing the definitions' filter before anything was opened turns the open dialog to the
    // fixture library of QLC+ (where the desktop's data folders hold one); once a file was read the
    // dialog stays where that file was.
    void openDialogTurnsToTheFixtureLibrary() {
        QTemporaryDir dir;
        const QString library = dir.filePath("share/qlcplus/fixtures");
        QVERIFY(QDir().mkpath(library));
        QVERIFY(QDir(dir.path()).mkpath("profiles"));
        const std::string profile = pathIn(dir, "profiles/x.LDF");
        putFile(profile, "x");
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", dir.filePath("share").toLocal8Bit());
        // The folder the dialog shows after the user picked the last filter (the definitions') by
        // keys, as a user does.
        const auto folderAfterChoosingDefinitions = [](kd4::QtPlatform& platform) {
            QString folder = QStringLiteral("no dialog");
            QTimer::singleShot(0, [&folder] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                if (filters) {
                    filters->setFocus();
                    QTest::keyClick(filters, Qt::Key_End);
                }
                folder = dialog->directory().absolutePath();
                dialog->reject();
            });
            platform.askOpenFileName();
            return folder;
        };
        kd4::QtPlatform platform;
        const QString first = folderAfterChoosingDefinitions(platform);
        QVERIFY(platform.readFile(profile).ok());
        const QString afterARead = folderAfterChoosingDefinitions(platform);
        qputenv("XDG_DATA_DIRS", dataDirs);
        QCOMPARE(first, QFileInfo(library).absoluteFilePath());
        QCOMPARE(afterARead, dir.filePath("profiles"));
    }

    // A file counts as changed on disk when another program wrote it after this run last read or
    // wrote it; a file never seen, or one that is gone, has nothing to lose.
    void changedOnDisk_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("changed");
        QTest::newRow("readAndUntouched") << QStringList{"read"} << false;
        QTest::newRow("readThenRewritten") << QStringList{"read", "rewrite"} << true;
        QTest::newRow("savedThenRewritten") << QStringList{"save", "rewrite"} << true;
        QTest::newRow("readAgainAfterTheChange") << QStringList{"read", "rewrite", "read"} << false;
        QTest::newRow("savedOverTheChange") << QStringList{"read", "rewrite", "save"} << false;
        QTest::newRow("neverReadNorSaved") << QStringList{"rewrite"} << false;
        QTest::newRow("removedSinceRead") << QStringList{"read", "remove"} << false;
    }
    void changedOnDisk() {
        QFETCH(QStringList, steps);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const std::string path = pathIn(dir, "B.LDF");
        putFile(path, "old");
        kd4::QtPlatform platform;
        for (const QString& step : steps) {
            if (step == "read") QVERIFY(platform.readFile(path).ok());
            if (step == "save") QVERIFY(platform.writeFile(path, "saved").ok());
            if (step == "rewrite") putFile(path, "written by another program");
            if (step == "remove") QVERIFY(QFile::remove(QString::fromStdString(path)));
        }
        QCOMPARE(platform.changedOnDisk(path), changed);
    }

    // The question about a changed file answers by the button pressed.
    void changedFileQuestion_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("replace") << "Replace" << int(kd4::Platform::ChangedFile::Replace);
        QTest::newRow("saveAs") << "Save As…" << int(kd4::Platform::ChangedFile::SaveAs);
        QTest::newRow("cancel") << "Cancel" << int(kd4::Platform::ChangedFile::Cancel);
    }
    void changedFileQuestion() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->text();
            for (QAbstractButton* each : box->buttons())
                if (each->text().remove(u'&') == button) each->click();
        });
        const auto given = kd4::QtPlatform().askChangedFile("B.LDF was changed on disk");
        QCOMPARE(int(given), answer);
        QCOMPARE(shown, QStringLiteral("B.LDF was changed on disk"));
    }
};

// The dialogs need the widgets' application.
QTEST_MAIN(TestQtPlatform)
#include "tst_qt_platform.moc"
