#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "qt_core/platform_files.h"
#include "refusal_text.h"
#include "special_files.h"

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// A file that holds "old", for a write to replace.
QString oldFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The rows of a test that holds the single write and the batch to the same guarantee.
void addSingleAndBatchRows() {
    QTest::addColumn<bool>("batch");
    QTest::newRow("single") << false;
    QTest::newRow("batch") << true;
}

}  // namespace

// The batch write of the command-line tool: the guarantees of the single write (see
// tst_qt_platform), with one sync for many files.
class TestPlatformFiles : public QObject {
    Q_OBJECT

private slots:
    void writesEveryFileOfABatch() {
        QTemporaryDir dir;
        const QString kept = oldFile(dir, QStringLiteral("b.LDF"));

        std::vector<kd4::FileToWrite> files;
        for (int i = 0; i < 300; ++i)  // more than one part of a batch
            files.push_back(
                {dir.filePath(QStringLiteral("p%1.LDF").arg(i)).toStdString(), std::to_string(i)});
        files.push_back({kept.toStdString(), "new"});
        const std::vector<kd4::Result<kd4::Done>> results = kd4::writeFilesSafely(files);

        QCOMPARE(results.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            QVERIFY2(results[i].ok(), refusalText(results[i]).c_str());
            QCOMPARE(contentsOf(QString::fromStdString(files[i].path)),
                     QByteArray::fromStdString(files[i].bytes));
        }
        // No temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 301);
    }

    // A file that the disk does not take fails alone: its target stays as it was.
    void aFullDiskFailsOnlyItsFile() {
        QTemporaryDir dir;
        const QString kept = oldFile(dir, QStringLiteral("kept.LDF"));

        const std::vector<kd4::FileToWrite> files{{dir.filePath(QStringLiteral("a.LDF")).toStdString(), "a"},
                                                  {kept.toStdString(), "full"},
                                                  {dir.filePath(QStringLiteral("c.LDF")).toStdString(), "c"}};
        const auto results = kd4::writeFilesSafely(files, [](int fd, const QByteArray& data) -> qint64 {
            if (data == "full") {
                errno = ENOSPC;
                return -1;
            }
            return kd4::writeAll(fd, data);
        });
        QVERIFY(results[0].ok());
        QVERIFY(!results[1].ok());
        QCOMPARE(refusalText(results[1]), std::string("No space left on device"));
        QVERIFY(results[2].ok());
        QCOMPARE(contentsOf(kept), QByteArray("old"));
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("c.LDF"))), QByteArray("c"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void aFolderThatDoesNotExistFailsItsFiles() {
        QTemporaryDir dir;
        const auto results =
            kd4::writeFilesSafely({{dir.filePath(QStringLiteral("none/a.LDF")).toStdString(), "a"},
                                   {dir.filePath(QStringLiteral("b.LDF")).toStdString(), "b"}});
        QCOMPARE(refusalText(results[0]), std::string("No such file or directory"));
        QVERIFY(results[1].ok());
    }

    // Only regular files are read, and none larger than any profile or definition: a FIFO would
    // block for ever, the zero device never end, a huge file fill the memory.
    void readsOnlyRegularFilesOfAFewMegabytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo.LDF"
                              << "it is a FIFO (named pipe), not a regular file";
        QTest::newRow("linkToADevice") << "zero.LDF"
                                       << "it is a device, not a regular file";
        QTest::newRow("folder") << "folder.LDF"
                                << "it is a folder, not a file";
        QTest::newRow("tooLarge")
            << "huge.LDF"
            << "it is larger than 16 MiB, far more than any profile or definition holds";
        QTest::newRow("missing") << "missing.LDF"
                                 << "No such file or directory";
    }
    void readsOnlyRegularFilesOfAFewMegabytes() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(qPrintable(dir.filePath(QStringLiteral("fifo.LDF"))), 0644), 0);
        if (name == QStringLiteral("zero.LDF")) {
            if (!special_files::makeDevice(dir.filePath(QStringLiteral("zero")), special_files::Device::Zero))
                QSKIP("only root can make a device node");
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("zero")), dir.filePath(name)));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.LDF")));
        QFile huge(dir.filePath(QStringLiteral("huge.LDF")));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(kd4::kLargestFileRead + 1));
        huge.close();
        const kd4::Result<std::string> read = kd4::readWholeFile(dir.filePath(name).toStdString());
        QVERIFY(!read.ok());
        QCOMPARE(QString::fromStdString(refusalText(read)), reason);
    }

    void readsAFileOfTheLargestSize() {
        QTemporaryDir dir;
        QFile largest(dir.filePath(QStringLiteral("largest.LDF")));
        QVERIFY(largest.open(QIODevice::WriteOnly) && largest.resize(kd4::kLargestFileRead));
        largest.close();
        const kd4::Result<std::string> read = kd4::readWholeFile(largest.fileName().toStdString());
        QVERIFY(read.ok());
        QCOMPARE(qint64(read->size()), kd4::kLargestFileRead);
    }

    // A target that is no regular file is never replaced by one.
    void refusesATargetThatIsNoFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo.LDF"
                              << "it is a FIFO (named pipe), not a regular file";
        QTest::newRow("linkToADevice") << "null.LDF"
                                       << "it is a device, not a regular file";
    }
    void refusesATargetThatIsNoFile() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(qPrintable(dir.filePath(QStringLiteral("fifo.LDF"))), 0644), 0);
        if (name == QStringLiteral("null.LDF")) {
            if (!special_files::makeDevice(dir.filePath(QStringLiteral("null")), special_files::Device::Null))
                QSKIP("only root can make a device node");
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("null")), dir.filePath(name)));
        }
        const QStringList before = special_files::entriesOf(dir.path());
        const std::string path = dir.filePath(name).toStdString();
        const kd4::Result<kd4::Done> single = kd4::writeFileSafely(path, "new");
        const std::vector<kd4::Result<kd4::Done>> batch = kd4::writeFilesSafely({{path, "new"}});
        QCOMPARE(QString::fromStdString(refusalText(single)), reason);
        QCOMPARE(QString::fromStdString(refusalText(batch.at(0))), reason);
        QVERIFY(special_files::isFifo(dir.filePath(QStringLiteral("fifo.LDF"))));
        if (name == QStringLiteral("null.LDF"))
            QVERIFY(special_files::isCharacterDevice(dir.filePath(QStringLiteral("null"))));
        QCOMPARE(special_files::entriesOf(dir.path()), before);
    }

    // A sync that fails means the bytes may not be on the disk: nothing is replaced, and the
    // failure is told, for the single write and the batch alike.
    void aFailedSyncReplacesNothing_data() { addSingleAndBatchRows(); }
    void aFailedSyncReplacesNothing() {
        QFETCH(bool, batch);
        QTemporaryDir dir;
        const QString kept = oldFile(dir, QStringLiteral("kept.LDF"));
        const kd4::SyncStep failing = [](int) {
            errno = EIO;
            return -1;
        };
        const kd4::Result<kd4::Done> result =
            batch ? kd4::writeFilesSafely({{kept.toStdString(), "new"}}, kd4::writeAll, failing).at(0)
                  : kd4::writeFileSafely(kept.toStdString(), "new", kd4::writeAll, failing);
        QVERIFY(!result.ok());
        QCOMPARE(refusalText(result), std::string("Input/output error"));
        QCOMPARE(contentsOf(kept), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.LDF"});
    }

    // A replaced file keeps its permissions, whatever the umask; a new one gets those of any new
    // file (0666 less the umask).
    void permissions_data() {
        QTest::addColumn<int>("before");  // -1: no file yet
        QTest::addColumn<int>("after");
        QTest::newRow("sharedFileStaysShared") << 0644 << 0644;
        QTest::newRow("privateFileStaysPrivate") << 0600 << 0600;
        QTest::newRow("groupWritableStays") << 0664 << 0664;
        QTest::newRow("newFileFollowsTheUmask") << -1 << 0640;
    }
    void permissions() {
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("x.LDF")).toStdString();
        if (before >= 0) {
            oldFile(dir, QStringLiteral("x.LDF"));
            QCOMPARE(::chmod(path.c_str(), mode_t(before)), 0);
        }
        const mode_t mask = ::umask(027);
        const bool single = kd4::writeFileSafely(path, "new").ok();
        const bool batch = kd4::writeFilesSafely({{path, "newer"}}).at(0).ok();
        ::umask(mask);
        QVERIFY(single && batch);
        struct stat status {};
        QCOMPARE(::stat(path.c_str(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), after);
    }

    // A replaced file stays its owner's and its group's, also when root saves it.
    void ownerAndGroupStay_data() { addSingleAndBatchRows(); }
    void ownerAndGroupStay() {
        QFETCH(bool, batch);
        if (geteuid() != 0) QSKIP("only root can give a file to another user");
        QTemporaryDir dir;
        const std::string path = oldFile(dir, QStringLiteral("x.LDF")).toStdString();
        QCOMPARE(::chown(path.c_str(), 12345, 23456), 0);
        const bool written = batch ? kd4::writeFilesSafely({{path, "new"}}).at(0).ok()
                                   : kd4::writeFileSafely(path, "new").ok();
        QVERIFY(written);
        struct stat status {};
        QCOMPARE(::stat(path.c_str(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(12345));
        QCOMPARE(status.st_gid, gid_t(23456));
    }

    // A file with another name (a hard link) is written in place, so that both names hold the
    // new bytes and stay one file.
    void hardLinksStayOneFile_data() { addSingleAndBatchRows(); }
    void hardLinksStayOneFile() {
        QFETCH(bool, batch);
        QTemporaryDir dir;
        const QString saved = oldFile(dir, QStringLiteral("a.LDF"));
        const QString other = dir.filePath(QStringLiteral("b.LDF"));
        QCOMPARE(::link(qPrintable(saved), qPrintable(other)), 0);
        const std::string path = saved.toStdString();
        const std::string bytes = "a longer profile";
        const bool written = batch ? kd4::writeFilesSafely({{path, bytes}}).at(0).ok()
                                   : kd4::writeFileSafely(path, bytes).ok();
        QVERIFY(written);
        QCOMPARE(contentsOf(other), QByteArray("a longer profile"));
        struct stat saidFile {
        }, otherFile{};
        QCOMPARE(::stat(path.c_str(), &saidFile), 0);
        QCOMPARE(::stat(qPrintable(other), &otherFile), 0);
        QCOMPARE(otherFile.st_ino, saidFile.st_ino);
        QVERIFY(kd4::writeFileSafely(path, "short").ok());
        QCOMPARE(contentsOf(other), QByteArray("short"));
        QCOMPARE(special_files::entriesOf(dir.path()), (QStringList{"a.LDF", "b.LDF"}));
    }

    // A symbolic link is followed: the file it names, in another folder or beside it, takes the
    // bytes, and the link stays a link. A link that names nothing is itself replaced.
    void symbolicLinksAreFollowed_data() {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("linkTarget");  // relative to the test's folder
        QTest::addColumn<QString>("written");     // the file that holds the bytes afterwards
        for (const bool batch : {false, true}) {
            const QByteArray kind = batch ? "batch " : "single ";
            QTest::newRow(kind + "otherFolder") << batch << "other/a.LDF"
                                                << "other/a.LDF";
            QTest::newRow(kind + "beside") << batch << "a.LDF"
                                           << "a.LDF";
            QTest::newRow(kind + "dangling") << batch << "missing.LDF"
                                             << "link.LDF";
        }
    }
    void symbolicLinksAreFollowed() {
        QFETCH(bool, batch);
        QFETCH(QString, linkTarget);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
        oldFile(dir, QStringLiteral("a.LDF"));
        oldFile(dir, QStringLiteral("other/a.LDF"));
        const QString link = dir.filePath(QStringLiteral("link.LDF"));
        QVERIFY(QFile::link(dir.filePath(linkTarget), link));
        const std::string path = link.toStdString();
        const bool ok = batch ? kd4::writeFilesSafely({{path, "new"}}).at(0).ok()
                              : kd4::writeFileSafely(path, "new").ok();
        QVERIFY(ok);
        QCOMPARE(contentsOf(dir.filePath(written)), QByteArray("new"));
        QCOMPARE(QFileInfo(link).isSymLink(), written != QStringLiteral("link.LDF"));
        for (const QString& untouched : {QStringLiteral("a.LDF"), QStringLiteral("other/a.LDF")})
            if (untouched != written) QCOMPARE(contentsOf(dir.filePath(untouched)), QByteArray("old"));
    }

    // Every name a folder entry may have can be saved: the hidden temporary name beside it never
    // passes the 255 bytes of a name, and a long name is cut at a character's start.
    void longestNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("248 bytes") << QString(244, u'n') + ".LDF";
        QTest::newRow("255 bytes") << QString(251, u'n') + ".LDF";
        QTest::newRow("255 bytes of three-byte characters") << QString(82, QChar(0x706F)) + "abcde.LDF";
    }
    void longestNames() {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size() <= 255, true);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const kd4::Result<kd4::Done> single = kd4::writeFileSafely(path.toStdString(), "new");
        QVERIFY2(single.ok(), refusalText(single).c_str());
        const kd4::Result<kd4::Done> batch = kd4::writeFilesSafely({{path.toStdString(), "newer"}}).at(0);
        QVERIFY2(batch.ok(), refusalText(batch).c_str());
        QCOMPARE(contentsOf(path), QByteArray("newer"));
        QCOMPARE(special_files::entriesOf(dir.path()), QStringList{name});
    }

    // A file is read-only when its permissions let no one write it (root included, as an editor
    // holds root to them) or not the user.
    void readOnlyFiles_data() {
        QTest::addColumn<int>("mode");  // -1: no file
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << 0644 << false;
        QTest::newRow("readOnlyForAll") << 0444 << true;
        QTest::newRow("noPermissionAtAll") << 0 << true;
        QTest::newRow("writableByTheGroupOnly") << 0464 << (geteuid() != 0);
        QTest::newRow("missing") << -1 << false;
    }
    void readOnlyFiles() {
        QFETCH(int, mode);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.LDF"));
        if (mode >= 0) {
            oldFile(dir, QStringLiteral("x.LDF"));
            QCOMPARE(::chmod(qPrintable(path), mode_t(mode)), 0);
        }
        QCOMPARE(kd4::isReadOnlyFile(path.toStdString()), readOnly);
    }

    // The stamp tells a file written since it was taken: by its size, its modification time or
    // its inode (a file renamed over it), whatever of them changed.
    void stampsTellAChangedFile_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        QTest::newRow("untouched") << "none" << false;
        QTest::newRow("grown") << "grow" << true;
        QTest::newRow("rewrittenInPlaceWithTheSameSize") << "rewrite" << true;
        QTest::newRow("replacedByAnotherFileOfTheSameSizeAndTime") << "rename" << true;
    }
    void stampsTellAChangedFile() {
        QFETCH(QString, change);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString path = oldFile(dir, QStringLiteral("x.LDF"));
        const QString other = oldFile(dir, QStringLiteral("other"));
        // Both files bear one time, so that only the inode tells them apart.
        const struct timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, qPrintable(path), times, 0), 0);
        QCOMPARE(::utimensat(AT_FDCWD, qPrintable(other), times, 0), 0);
        const std::optional<kd4::FileStamp> before = kd4::fileStampOf(path.toStdString());
        QVERIFY(before);
        QFile file(path);
        if (change == "grow") {
            QVERIFY(file.open(QIODevice::Append) && file.write("er") == 2);
        } else if (change == "rewrite") {
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("new") == 3);
        } else if (change == "rename") {
            QCOMPARE(::rename(qPrintable(other), qPrintable(path)), 0);
        }
        file.close();
        QCOMPARE(kd4::fileStampOf(path.toStdString()) != before, changed);
    }

    // A folder that takes no new file is named in the message: a read-only mount, where the
    // machine lets this test make one (permission bits stop no one who runs as root).
    void aFolderThatCannotBeWrittenIsNamed() {
        QTemporaryDir dir;
        if (geteuid() != 0 || ::mount("tmpfs", qPrintable(dir.path()), "tmpfs", MS_RDONLY, "size=64k") != 0)
            QSKIP("cannot mount a read-only tmpfs here");
        const kd4::Result<kd4::Done> result =
            kd4::writeFileSafely(dir.filePath(QStringLiteral("x.LDF")).toStdString(), "new");
        QCOMPARE(::umount(qPrintable(dir.path())), 0);
        QCOMPARE(QString::fromStdString(refusalText(result)),
                 QStringLiteral("the folder %1 cannot be written (Read-only file system)").arg(dir.path()));
    }
};

QTEST_GUILESS_MAIN(TestPlatformFiles)
#include "tst_platform_files.moc"
