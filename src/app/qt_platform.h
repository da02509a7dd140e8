#pragma once

#include <map>
#include <string>

#include <QString>

#include "core/profile/platform.h"
#include "qt_core/platform_files.h"

namespace kd4 {

// The desktop behind the file commands: Qt's file dialogs, the error box, and files. The open dialog
// starts in the folder of the file last read or written in this run, before the first in the working
// folder (and turns to QLC+'s fixture library when the definitions' filter is chosen); the save dialog in the
// folder of the profile last read or written, never where a fixture definition was imported from (a fixture
// library the user cannot write), before the first in the home folder. Nothing is kept between runs.
class QtPlatform : public Platform {
public:
    // How the bytes go into the temporary file; the tests put in one that fails like a full disk.
    using WriteStep = kd4::WriteStep;

    QtPlatform();
    explicit QtPlatform(WriteStep write);

    std::optional<std::string> askSaveFileName(const std::string& fixtureName,
                                               const std::string& currentFile) override;
    std::optional<std::string> askOpenFileName() override;
    void showError(const std::string& message) override;
    // The place is the box's informative text.
    void showRefusal(const std::string& message, const std::string& place) override;
    void showInformation(const std::string& message) override;
    bool askOkCancel(const std::string& question) override;
    UnsavedChanges askSaveChanges(const std::string& question) override;
    bool fileExists(const std::string& path) override;
    bool isReadOnly(const std::string& path) override;
    // Compares with the stamp of the file as this platform last read or wrote it.
    bool changedOnDisk(const std::string& path) override;
    ChangedFile askChangedFile(const std::string& question) override;
    // writeFileSafely() through the write step given.
    Result<Done> writeFile(const std::string& path, const std::string& bytes) override;
    Result<std::string> readFile(const std::string& path) override;

private:
    QString openFolder() const;
    QString saveFolder() const;
    void rememberFolderOf(const QString& path);
    void rememberStampOf(const std::string& path);

    WriteStep write_;
    QString openFolder_;                     // where the open dialog starts; empty for the working folder
    QString saveFolder_;                     // where the save dialog starts; empty for the home folder
    std::map<std::string, FileStamp> seen_;  // each file read or written, as it was then
};

}  // namespace kd4
