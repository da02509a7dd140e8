#include <sys/mount.h>
#include <unistd.h>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt_platform.h"
#include "profile/save_commands.h"
#include "profile_states.h"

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

// The real adapter with the save-file dialog answered by the test.
class ChosenNamePlatform : public kd4::QtPlatform {
public:
    explicit ChosenNamePlatform(std::string name) : name_(std::move(name)) {}
    ChosenNamePlatform(std::string name, WriteStep write)
        : QtPlatform(std::move(write)), name_(std::move(name)) {}
    std::optional<std::string> askSaveFileName() override { return name_; }

private:
    std::string name_;
};

}  // namespace

// The file side of the Qt adapter: a write either replaces the file completely or fails with the
// system's reason and leaves the file that was there before untouched.
class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void writesAndReadsBack() {
        QTemporaryDir dir;
        kd4::QtPlatform platform;
        const std::string path = pathIn(dir, "x.LDF");
        const std::string bytes = profile_states::expectedFile("demo.LDF").toStdString();
        QVERIFY(!platform.fileExists(path));
        const kd4::Platform::WriteResult result = platform.writeFile(path, bytes);
        QVERIFY2(result.ok, result.error.c_str());
        QVERIFY(platform.fileExists(path));
        const kd4::Platform::ReadResult read = platform.readFile(path);
        QVERIFY(read.ok);
        QCOMPARE(read.bytes, bytes);
        QVERIFY(platform.writeFile(path, "new").ok);
        QCOMPARE(contents(path), QByteArray("new"));
    }

    void readingAMissingFileFails() {
        QTemporaryDir dir;
        const kd4::Platform::ReadResult read = kd4::QtPlatform().readFile(pathIn(dir, "none.LDF"));
        QVERIFY(!read.ok);
        QVERIFY(!read.error.empty());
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
        const kd4::Platform::WriteResult result =
            kd4::QtPlatform().writeFile(pathIn(dir, qPrintable(target)), "x");
        QVERIFY(!result.ok);
        QVERIFY(!result.error.empty());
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
        const kd4::Platform::WriteResult result = kd4::QtPlatform().writeFile(path, "new");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!result.ok);
        QCOMPARE(contents(path), QByteArray("old"));
    }

    // Writers that fail as a full disk can: fewer bytes with no error, an error, or bytes that do
    // not arrive as they were given.
    void failingWriter_data() {
        QTest::addColumn<QtPlatformWriteStep>("write");
        QTest::addColumn<bool>("oldFileKept");
        QTest::newRow("shortWithoutError")
            << QtPlatformWriteStep([](QSaveFile& file, const QByteArray& data) {
                   return file.write(data.left(data.size() / 2));
               })
            << true;
        QTest::newRow("nothingWritten")
            << QtPlatformWriteStep([](QSaveFile&, const QByteArray&) { return qint64(-1); }) << true;
        QTest::newRow("bytesChangedOnTheWay")
            << QtPlatformWriteStep([](QSaveFile& file, const QByteArray& data) {
                   file.write(QByteArray(data).replace('D', 'X'));
                   return data.size();
               })
            << false;
    }
    void failingWriter() {
        QFETCH(QtPlatformWriteStep, write);
        QFETCH(bool, oldFileKept);
        QTemporaryDir dir;
        const std::string path = pathIn(dir, "x.LDF");
        putFile(path, "old");
        const kd4::Platform::WriteResult result =
            kd4::QtPlatform(write).writeFile(path, profile_states::expectedFile("demo.LDF").toStdString());
        QVERIFY(!result.ok);
        QVERIFY(!result.error.empty());
        if (oldFileKept) QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.LDF"});
    }

    // A disk that is really full: a small tmpfs, where the machine lets this test mount one.
    void fullDisk() {
        QTemporaryDir dir;
        if (geteuid() != 0 || ::mount("tmpfs", qPrintable(dir.path()), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a small tmpfs here");
        const std::string path = pathIn(dir, "x.LDF");
        putFile(path, QByteArray(20 * 1024, 'o'));
        const kd4::Platform::WriteResult result =
            kd4::QtPlatform().writeFile(path, std::string(60 * 1024, 'n'));
        const QByteArray kept = contents(path);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(::umount(qPrintable(dir.path())), 0);
        QVERIFY(!result.ok);
        QVERIFY2(!result.error.empty(), "no reason given");
        QCOMPARE(kept, QByteArray(20 * 1024, 'o'));
        QCOMPARE(files, QStringList{"x.LDF"});
    }

    // Save through the real adapter: the error names the file and the reason; a file that was not
    // written does not become the current file.
    void saveIntoAMissingFolder() {
        QTemporaryDir dir;
        const std::string chosen = pathIn(dir, "missing/x");
        ChosenNamePlatform platform(chosen);
        kd4::EditingState state = profile_states::demo();
        const std::optional<std::string> message = kd4::saveFixture(state, platform);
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
            "", [](QSaveFile& file, const QByteArray& data) { return file.write(data.left(9)); });
        kd4::EditingState state = profile_states::demo();
        state.currentFile = path;
        const std::optional<std::string> message = kd4::saveFixture(state, platform);
        QVERIFY(message && message->starts_with("Cannot save " + path + ": "));
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(state.currentFile, path);
    }
};

QTEST_GUILESS_MAIN(TestQtPlatform)
#include "tst_qt_platform.moc"
