#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "qt_core/platform_files.h"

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
        const std::vector<kd4::Platform::WriteResult> results = kd4::writeFilesSafely(files);

        QCOMPARE(results.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            QVERIFY2(results[i].ok, results[i].error.c_str());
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
        QVERIFY(results[0].ok);
        QVERIFY(!results[1].ok);
        QCOMPARE(results[1].error, std::string("No space left on device"));
        QVERIFY(results[2].ok);
        QCOMPARE(contentsOf(kept), QByteArray("old"));
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("c.LDF"))), QByteArray("c"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void aFolderThatDoesNotExistFailsItsFiles() {
        QTemporaryDir dir;
        const auto results =
            kd4::writeFilesSafely({{dir.filePath(QStringLiteral("none/a.LDF")).toStdString(), "a"},
                                   {dir.filePath(QStringLiteral("b.LDF")).toStdString(), "b"}});
        QCOMPARE(results[0].error, std::string("No such file or directory"));
        QVERIFY(results[1].ok);
    }
};

QTEST_GUILESS_MAIN(TestPlatformFiles)
#include "tst_platform_files.moc"
