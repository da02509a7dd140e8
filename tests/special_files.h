#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

#include <QDir>
#include <QString>
#include <QStringList>

// Files that are no regular file, for the tests that check that such a file is never read or
// replaced. Each is made inside the test's own temporary folder: a test never aims a read or a
// write at the machine's own devices, so a broken refusal can only harm that folder.
namespace special_files {

enum class Device : unsigned { Null = 3, Zero = 5 };

// A character device node of the kernel's null or zero device at path. Only root may make one;
// elsewhere this fails and the test skips its device case.
inline bool makeDevice(const QString& path, Device device) {
    return ::mknod(qPrintable(path), S_IFCHR | 0600, makedev(1, static_cast<unsigned>(device))) == 0;
}

inline bool isCharacterDevice(const QString& path) {
    struct stat status {};
    return ::lstat(qPrintable(path), &status) == 0 && S_ISCHR(status.st_mode);
}

inline bool isFifo(const QString& path) {
    struct stat status {};
    return ::lstat(qPrintable(path), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Every name in a folder, hidden ones too, so that a test sees a temporary file left behind.
inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace special_files
