#include "qt_core/platform_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kd4 {

namespace {

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}

std::string systemReason(int error) {
    return std::strerror(error);
}

QByteArray encoded(const std::string& path) {
    return QFile::encodeName(toQt(path));
}

// What a file is when it is not a regular file, for the message that refuses it; nothing for a
// regular file.
std::optional<std::string> notRegular(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return std::nullopt;
    if (S_ISDIR(status.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(status.st_mode)) return "it is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(status.st_mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool readsBackAs(int fd, const QByteArray& data) {
    QByteArray back(data.size() + 1, Qt::Uninitialized);
    qint64 done = 0;
    while (done < back.size()) {
        const ssize_t count = ::pread(fd, back.data() + done, size_t(back.size() - done), done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        done += count;
    }
    return done == data.size() && back.left(done) == data;
}

// A replaced file keeps its owner, group and permissions, as far as the system lets the one who
// saves give them (root saving another user's profile leaves it that user's); a new one (no
// `replaced`) gets the permissions of any new file (0666 less the umask).
bool takeOwnerAndModeOf(int fd, const struct stat* replaced) {
    if (!replaced) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // The owner first, where it is another than the temporary file's: a change of owner may clear
    // the mode's set-id bits.
    if (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid())
        if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), replaced->st_gid);
    return ::fchmod(fd, replaced->st_mode & 07777) == 0;
}

// The longest name a folder entry may have on the file systems the program runs on.
constexpr qsizetype kLongestName = NAME_MAX;

// The hidden name of the temporary file for a target: ".<name>.XXXXXX", with the name cut (at a
// character's start) where the whole would pass the longest name a folder entry may have.
QByteArray temporaryNameFor(const QFileInfo& target) {
    const QByteArray suffix = QByteArrayLiteral(".XXXXXX");
    QByteArray name = QFile::encodeName(target.fileName());
    qsizetype room = kLongestName - 1 - suffix.size();
    if (name.size() > room) {
        while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
            --room;
        name.truncate(room);
    }
    return QFile::encodeName(target.absolutePath()) + "/." + name + suffix;
}

// The rename is on the disk only once the folder that holds the name is.
bool syncFolderOf(const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// A hidden file beside the target, removed again unless it replaced the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target) {
        path_ = temporaryNameFor(QFileInfo(target));
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        openError_ = errno;
        created_ = fd_ >= 0;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (created_ && !replaced_) ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int openError() const { return openError_; }
    int descriptor() const { return fd_; }
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }
    bool replace(const QString& target) {
        replaced_ = ::rename(path_.constData(), QFile::encodeName(target).constData()) == 0;
        return replaced_;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    int openError_ = 0;
    bool created_ = false;
    bool replaced_ = false;
};

using Failure = std::optional<std::string>;

// Whether the file has other names (hard links), which a rename over it would leave with the old
// bytes.
bool hasOtherNames(const QString& file) {
    struct stat status {};
    return ::stat(QFile::encodeName(file).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_nlink > 1;
}

// How the bytes went into a file in place.
enum class InPlace { Written, Untouched, Damaged };

// Writes the bytes over the file itself, so that every name of it holds them. The room for them is
// taken first, so that a full disk stops the write before it changes a byte; a file system that
// cannot take it beforehand leaves the file untouched.
std::pair<InPlace, int> writeInPlace(const QString& file, const QByteArray& data) {
    const Descriptor fd(::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0 || (!data.isEmpty() && ::fallocate(fd.get(), 0, 0, data.size()) != 0))
        return {InPlace::Untouched, errno};
    if (writeAll(fd.get(), data) != data.size() || ::ftruncate(fd.get(), data.size()) != 0 ||
        ::fsync(fd.get()) != 0)
        return {InPlace::Damaged, errno};
    if (!readsBackAs(fd.get(), data)) return {InPlace::Damaged, EIO};
    return {InPlace::Written, 0};
}

Failure systemFailure() {
    return systemReason(errno);
}

// One target and the temporary file that is to replace it, in the steps of a safe write: the
// bytes into the temporary file; (the caller syncs them to the disk); the checks and the rename;
// (the caller syncs the folder); the target read back.
class Replacement {
public:
    Replacement(const std::string& path, const std::string& bytes)
        : data_(QByteArray::fromStdString(bytes)), target_(replacedFileOf(path)), temporary_(target_) {}

    const QString& target() const { return target_; }
    int descriptor() const { return temporary_.descriptor(); }

    Failure writeTemporary(const WriteStep& write) {
        struct stat status {};
        const bool replacing = ::stat(QFile::encodeName(target_).constData(), &status) == 0;
        if (replacing)
            if (auto what = notRegular(status)) return what;
        if (!temporary_.isOpen()) return unwritableFolder(temporary_.openError());
        // Before the bytes, so that the sync of the file takes its owner and permissions too.
        if (!takeOwnerAndModeOf(temporary_.descriptor(), replacing ? &status : nullptr))
            return systemFailure();
        errno = 0;
        const qint64 written = write(temporary_.descriptor(), data_);
        if (written == data_.size()) return std::nullopt;
        // A full disk can take fewer bytes without reporting an error.
        if (written < 0 && errno != 0) return systemFailure();
        return QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
            .arg(std::max<qint64>(written, 0))
            .arg(data_.size())
            .toStdString();
    }

    // Once the bytes are synced: they must be the bytes given before anything is replaced.
    Failure replaceTarget() {
        const int fd = temporary_.descriptor();
        struct stat status {};
        if (::fstat(fd, &status) != 0) return systemFailure();
        if (status.st_size != data_.size())
            return QStringLiteral("only %1 of %2 bytes reached the disk")
                .arg(qint64(status.st_size))
                .arg(data_.size())
                .toStdString();
        if (!readsBackAs(fd, data_)) return "the new file does not read back as it was written";
        if (!temporary_.close()) return systemFailure();
        if (hasOtherNames(target_)) {
            // The synced temporary file stays until the file holds the bytes: if the write in
            // place fails half-way, it still gives this name the new profile.
            const auto [outcome, error] = writeInPlace(target_, data_);
            if (outcome == InPlace::Written) return std::nullopt;
            if (outcome == InPlace::Damaged) {
                const bool saved = temporary_.replace(target_);
                return QStringLiteral(
                           "the file has other names (hard links), and writing it in place failed "
                           "(%1): %2")
                    .arg(QString::fromStdString(systemReason(error)),
                         saved ? QStringLiteral("this name holds the new profile, the others may not")
                               : QStringLiteral("it may be damaged"))
                    .toStdString();
            }
        }
        if (!temporary_.replace(target_)) return systemFailure();
        return std::nullopt;
    }

    Failure checkTarget() const {
        const Descriptor fd(::open(QFile::encodeName(target_).constData(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) return systemFailure();
        if (!readsBackAs(fd.get(), data_)) return "the saved file does not read back as it was written";
        return std::nullopt;
    }

private:
    // The temporary file beside the target could not be made: name the folder where that is why.
    Failure unwritableFolder(int error) const {
        if (error != EACCES && error != EPERM && error != EROFS) return systemReason(error);
        return QStringLiteral("the folder %1 cannot be written (%2)")
            .arg(QFileInfo(target_).absolutePath(), QString::fromStdString(systemReason(error)))
            .toStdString();
    }

    QByteArray data_;
    QString target_;
    TemporaryFile temporary_;
};

Result<Done> resultOf(const Failure& failure) {
    if (failure) return Refused{*failure};
    return Done{};
}

// At most this many temporary files are open at once in a batch, well below the usual limit of
// 1024 descriptors.
constexpr std::size_t kBatchOpenFiles = 256;

// Writes one part of a batch: every temporary file, one sync of the file system of each folder they
// lie in, then the renames, one sync of each folder, and the checks; adds one result per file.
void writePart(std::span<const FileToWrite> files, std::vector<Result<Done>>& results, const WriteStep& write,
               const SyncStep& sync) {
    std::vector<std::unique_ptr<Replacement>> replacements;
    std::vector<QString> folders;
    std::vector<Failure> failures(files.size());
    std::map<QString, int> descriptors;  // folder -> a temporary file's descriptor there
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto& replacement =
            replacements.emplace_back(std::make_unique<Replacement>(files[i].path, files[i].bytes));
        folders.push_back(QFileInfo(replacement->target()).absolutePath());
        failures[i] = replacement->writeTemporary(write);
        if (!failures[i]) descriptors.emplace(folders[i], replacement->descriptor());
    }
    std::map<QString, Failure> dataSynced, folderSynced;
    for (const auto& [folder, fd] : descriptors)
        dataSynced[folder] = sync(fd) == 0 ? Failure() : systemFailure();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!failures[i]) failures[i] = dataSynced[folders[i]];
        if (!failures[i]) failures[i] = replacements[i]->replaceTarget();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (failures[i]) continue;
        if (!folderSynced.contains(folders[i]))
            folderSynced[folders[i]] = syncFolderOf(replacements[i]->target()) ? Failure() : systemFailure();
        failures[i] = folderSynced[folders[i]];
        if (!failures[i]) failures[i] = replacements[i]->checkTarget();
    }
    for (const Failure& failure : failures)
        results.push_back(resultOf(failure));
}

}  // namespace

QString replacedFileOf(const std::string& path) {
    // A link is followed, so that the file it names is replaced and the link stays. One lstat tells
    // the usual case, a plain file or none.
    struct stat status {};
    if (::lstat(encoded(path).constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return toQt(path);
    const QFileInfo info(toQt(path));
    return info.exists() ? info.canonicalFilePath() : info.filePath();
}

qint64 writeAll(int fd, const QByteArray& data) {
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t count = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return -1;
        if (count == 0) break;
        done += count;
    }
    return done;
}

int syncFile(int fd) {
    return ::fsync(fd);
}

int syncFileSystem(int fd) {
    return ::syncfs(fd);
}

Result<Done> writeFileSafely(const std::string& path, const std::string& bytes, const WriteStep& write,
                             const SyncStep& sync) {
    Replacement replacement(path, bytes);
    if (Failure failure = replacement.writeTemporary(write)) return resultOf(failure);
    if (sync(replacement.descriptor()) != 0) return resultOf(systemFailure());
    if (Failure failure = replacement.replaceTarget()) return resultOf(failure);
    if (!syncFolderOf(replacement.target())) return resultOf(systemFailure());
    return resultOf(replacement.checkTarget());
}

std::vector<Result<Done>> writeFilesSafely(const std::vector<FileToWrite>& files, const WriteStep& write,
                                           const SyncStep& sync) {
    std::vector<Result<Done>> results;
    results.reserve(files.size());
    for (std::size_t start = 0; start < files.size(); start += kBatchOpenFiles) {
        const std::size_t count = std::min(kBatchOpenFiles, files.size() - start);
        writePart(std::span(files).subspan(start, count), results, write, sync);
    }
    return results;
}

constexpr char kTooLarge[] = "it is larger than 16 MiB, far more than any profile or definition holds";

Result<std::string> readWholeFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO that no one writes must not wait for a writer.
    const Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Refused{systemReason(errno)};
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return Refused{systemReason(errno)};
    if (auto what = notRegular(status)) return Refused{*what};
    if (status.st_size > kLargestFileRead) return Refused{kTooLarge};

    // The file may grow while it is read: one byte more than the limit tells.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (static_cast<qint64>(bytes.size()) > kLargestFileRead) return Refused{kTooLarge};
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kLargestFileRead + 1));
        }
        const ssize_t count = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Refused{systemReason(errno)};
        if (count == 0) break;
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return bytes;
}

std::optional<FileId> fileIdOf(const std::string& path) {
    if (const std::optional<FileStamp> stamp = fileStampOf(path)) return stamp->id;
    return std::nullopt;
}

std::optional<FileStamp> fileStampOf(const std::string& path) {
    struct stat status {};
    if (::stat(encoded(path).constData(), &status) != 0) return std::nullopt;
    return FileStamp{
        static_cast<long long>(status.st_size),
        static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000LL + status.st_mtim.tv_nsec,
        {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)}};
}

bool isReadOnlyFile(const std::string& path) {
    struct stat status {};
    const QByteArray name = encoded(path);
    if (::stat(name.constData(), &status) != 0) return false;
    // A file system mounted read-only keeps every file from being written; that is no permission of
    // the file, and the write says so itself.
    if ((status.st_mode & 0222) == 0) return true;
    // The owner's write bit is the owner's whole say (no access list narrows it): no need to ask.
    if (status.st_uid == ::geteuid() && (status.st_mode & S_IWUSR)) return false;
    return ::access(name.constData(), W_OK) != 0 && errno == EACCES;
}

}  // namespace kd4
