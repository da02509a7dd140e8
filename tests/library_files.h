#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

// tests/data/library: a small fixture library of hand-written definitions (makers Zentrix and
// Orvane, which no real library has), one that does not read, one whose only mode is too long.
namespace library_files {

inline QString folder() {
    return QDir(QStringLiteral(KD4_TEST_DATA "/library")).canonicalPath();
}

// Copies the library into a folder of the test's own, so that a test may change its files.
inline bool copyInto(const QString& target) {
    const QDir source(folder());
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(target).filePath(source.relativeFilePath(from));
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to)) return false;
    }
    return true;
}

}  // namespace library_files
