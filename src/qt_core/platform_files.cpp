#include "qt_core/platform_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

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

// A replaced file keeps its permissions; a new one gets those of any new file (0666 less the umask).
mode_t modeFor(const QString& target) {
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) == 0) return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
        const QFileInfo info(target);
        path_ = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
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

}  // namespace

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

Platform::WriteResult writeFileSafely(const std::string& path, const std::string& bytes,
                                      const WriteStep& write) {
    const QByteArray data = QByteArray::fromStdString(bytes);
    const QFileInfo info(toQt(path));
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.filePath();

    TemporaryFile temporary(target);
    if (!temporary.isOpen()) return {false, systemReason(temporary.openError())};
    const int fd = temporary.descriptor();
    errno = 0;
    const qint64 written = write(fd, data);
    if (written != data.size()) {
        // A full disk can take fewer bytes without reporting an error.
        if (written < 0 && errno != 0) return {false, systemReason(errno)};
        return {false, QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
                           .arg(std::max<qint64>(written, 0))
                           .arg(data.size())
                           .toStdString()};
    }
    // The bytes must be on the disk, and be the bytes given, before anything is replaced.
    if (::fsync(fd) != 0) return {false, systemReason(errno)};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {false, systemReason(errno)};
    if (status.st_size != data.size())
        return {false, QStringLiteral("only %1 of %2 bytes reached the disk")
                           .arg(qint64(status.st_size))
                           .arg(data.size())
                           .toStdString()};
    if (!readsBackAs(fd, data)) return {false, "the new file does not read back as it was written"};
    if (::fchmod(fd, modeFor(target)) != 0) return {false, systemReason(errno)};
    if (!temporary.close()) return {false, systemReason(errno)};
    if (!temporary.replace(target)) return {false, systemReason(errno)};
    if (!syncFolderOf(target)) return {false, systemReason(errno)};

    QFile check(target);
    if (!check.open(QIODevice::ReadOnly)) return {false, check.errorString().toStdString()};
    if (check.readAll() != data) return {false, "the saved file does not read back as it was written"};
    return {true, {}};
}

Platform::ReadResult readWholeFile(const std::string& path) {
    QFile file(toQt(path));
    if (!file.open(QIODevice::ReadOnly)) return {false, {}, file.errorString().toStdString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {false, {}, file.errorString().toStdString()};
    return {true, bytes.toStdString(), {}};
}

}  // namespace kd4
