#pragma once

// The program writes files its own way rather than through QSaveFile, which renamed its temporary
// file over a profile even when a full disk had left it empty. A write makes a hidden temporary
// file beside the target (mkostemp: the same file system, so the rename is atomic), writes every
// byte, syncs it (fsync; a batch syncs each file system once with syncfs), reads it back, and only
// then renames it over the target and syncs the folder. It relies on Linux: mkostemp, fsync of
// files and folders, syncfs, and rename within a folder. Reads are bounded and take regular files
// only.

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/state/result.h"

namespace kd4 {

// The file half of the desktop: what the editor and the command-line tool both need, without a
// window.

// How the bytes go into the open temporary file (a POSIX descriptor); returns the count written, or
// -1 with errno set. The tests put in one that fails the way a full disk does.
using WriteStep = std::function<qint64(int fd, const QByteArray& data)>;

// Writes every byte, going on after a partial write; -1 with errno on an error, fewer bytes when the
// system takes no more without one.
qint64 writeAll(int fd, const QByteArray& data);

// How what was written through a descriptor goes to the disk: 0, or -1 with errno set. A single
// write syncs its file (fsync), a batch the file system of each folder once (syncfs); the tests put
// in one that fails as a failing disk does.
using SyncStep = std::function<int(int fd)>;
int syncFile(int fd);
int syncFileSystem(int fd);

// The largest file that Open and the tool read: far more than any profile or definition holds, so
// that a huge file is refused before it is read into memory.
inline constexpr qint64 kLargestFileRead = 16 * 1024 * 1024;

// The file that a write to path replaces: the file a link names, or path itself.
QString replacedFileOf(const std::string& path);

// Writes a temporary file beside the target, syncs it to disk and reads it back; only then does it
// replace the target. On any failure the temporary file is removed, the target is untouched and the
// system's reason is returned. A link is followed: the file it names is replaced, the link stays. A
// target that exists and is no regular file (a folder, a FIFO, a device) is refused, never replaced.
// A replaced file keeps its owner, group and permissions, as far as the system lets the writer keep
// them. A file with other names (hard links) is written in place once the temporary file holds the
// bytes on the disk, so that every name holds them; where it cannot be (no room can be taken
// beforehand), it is replaced as any other.
Result<Done> writeFileSafely(const std::string& path, const std::string& bytes,
                             const WriteStep& write = writeAll, const SyncStep& sync = syncFile);

struct FileToWrite {
    std::string path;
    std::string bytes;
};

// Writes many files, each as writeFileSafely() does, but syncs the disk once for all of them
// instead of once per file: no target is replaced before every new file is on the disk. Returns
// one result per file, in order.
std::vector<Result<Done>> writeFilesSafely(const std::vector<FileToWrite>& files,
                                           const WriteStep& write = writeAll,
                                           const SyncStep& sync = syncFileSystem);

// The whole file, or why it cannot be read: the system's reason, or that it is no regular file (a
// FIFO would block for ever, a device never end) or larger than kLargestFileRead. Opening never
// blocks.
Result<std::string> readWholeFile(const std::string& path);

// What makes a file the file it is, whatever path names it (a link, another spelling, a hard link).
struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;

    auto operator<=>(const FileId&) const = default;
};

// The file a path names, when it exists.
std::optional<FileId> fileIdOf(const std::string& path);

// What tells that a file was written since it was seen: its size, modification time and identity.
struct FileStamp {
    long long size = 0;
    long long modifiedNanoseconds = 0;
    FileId id;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path names, when it exists.
std::optional<FileStamp> fileStampOf(const std::string& path);

// Whether the file exists and its permissions keep it from being written: by anyone (no write bit
// at all, which root too is held to, as a well-made editor holds it), or by the user.
bool isReadOnlyFile(const std::string& path);

}  // namespace kd4
