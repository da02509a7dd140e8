#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "core/profile/platform.h"

namespace kd4 {

// The desktop behind the file commands: Qt's file dialogs, the error box, and files. Both dialogs
// start in the folder of the file last read or written in this run (nothing is kept between runs);
// before the first, in the working folder.
class QtPlatform : public Platform {
public:
    // How the bytes go into the open temporary file (a POSIX descriptor); returns the count written,
    // or -1 with errno set. The tests put in one that fails the way a full disk does.
    using WriteStep = std::function<qint64(int fd, const QByteArray& data)>;

    QtPlatform();
    explicit QtPlatform(WriteStep write);

    std::optional<std::string> askSaveFileName(const std::string& fixtureName) override;
    std::optional<std::string> askOpenFileName() override;
    void showError(const std::string& message) override;
    bool askOkCancel(const std::string& question) override;
    bool fileExists(const std::string& path) override;
    // Writes a temporary file beside the target, syncs it to disk and reads it back; only then does
    // it replace the target. On any failure the temporary file is removed, the target is untouched
    // and the system's reason is returned.
    WriteResult writeFile(const std::string& path, const std::string& bytes) override;
    ReadResult readFile(const std::string& path) override;

private:
    QString startFolder() const;
    void rememberFolderOf(const QString& path);

    WriteStep write_;
    QString folder_;  // where the dialogs start; empty for the working folder
};

}  // namespace kd4
