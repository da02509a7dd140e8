#pragma once

#include <QByteArray>
#include <functional>

#include "profile/platform.h"

class QSaveFile;

namespace kd4 {

// The desktop behind the file commands: Qt's file dialogs, the error box, and files.
class QtPlatform : public Platform {
public:
    // How the bytes go into the open file; returns the count written or -1. The tests put in one
    // that fails the way a full disk does.
    using WriteStep = std::function<qint64(QSaveFile&, const QByteArray&)>;

    QtPlatform();
    explicit QtPlatform(WriteStep write);

    std::optional<std::string> askSaveFileName() override;
    std::optional<std::string> askOpenFileName() override;
    void showError(const std::string& message) override;
    bool askOkCancel(const std::string& question) override;
    bool fileExists(const std::string& path) override;
    // Writes through a temporary file that replaces the target only once every byte is in it, then
    // reads the target back; on any failure the reason is returned.
    WriteResult writeFile(const std::string& path, const std::string& bytes) override;
    ReadResult readFile(const std::string& path) override;

private:
    WriteStep write_;
};

}  // namespace kd4
