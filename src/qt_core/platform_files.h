#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/profile/platform.h"

namespace kd4 {

// The file half of the desktop: what the editor and the command-line tool both need, without a
// window.

// How the bytes go into the open temporary file (a POSIX descriptor); returns the count written, or
// -1 with errno set. The tests put in one that fails the way a full disk does.
using WriteStep = std::function<qint64(int fd, const QByteArray& data)>;

// Writes every byte, going on after a partial write; -1 with errno on an error, fewer bytes when the
// system takes no more without one.
qint64 writeAll(int fd, const QByteArray& data);

// The file that a write to path replaces: the file a link names, or path itself.
QString replacedFileOf(const std::string& path);

// Writes a temporary file beside the target, syncs it to disk and reads it back; only then does it
// replace the target. On any failure the temporary file is removed, the target is untouched and the
// system's reason is returned. A link is followed: the file it names is replaced, the link stays.
Platform::WriteResult writeFileSafely(const std::string& path, const std::string& bytes,
                                      const WriteStep& write = writeAll);

struct FileToWrite {
    std::string path;
    std::string bytes;
};

// Writes many files, each as writeFileSafely() does, but syncs the disk once for all of them
// instead of once per file: no target is replaced before every new file is on the disk. Returns
// one result per file, in order.
std::vector<Platform::WriteResult> writeFilesSafely(const std::vector<FileToWrite>& files,
                                                    const WriteStep& write = writeAll);

// The whole file, or the system's reason why it cannot be read.
Platform::ReadResult readWholeFile(const std::string& path);

}  // namespace kd4
