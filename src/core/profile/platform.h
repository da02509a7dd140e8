#pragma once

#include <optional>
#include <string>

#include "core/state/result.h"

namespace kd4 {

// What the file commands need from the desktop. The widgets layer implements it with Qt; the core
// tests use a scripted fake. Texts are UTF-8; file contents are raw bytes.
class Platform {
public:
    virtual ~Platform() = default;

    // The save-file dialog ("*.LDF", no overwrite question, no default extension), proposing the
    // current file when there is one, else the fixture name (as the file holds it, in GBK) with
    // ".LDF"; nothing on Cancel.
    virtual std::optional<std::string> askSaveFileName(const std::string& fixtureName,
                                                       const std::string& currentFile) = 0;
    // The open-file dialog for profile files; nothing on Cancel.
    virtual std::optional<std::string> askOpenFileName() = 0;
    // The error box with OK and Cancel; the answer is ignored.
    virtual void showError(const std::string& message) = 0;
    // The error box of a refusal: its message as it is and, on a second line, where to mend it
    // ("Gobo/Show page, step 7, Gobo2"), when there is such a place. By default the message alone.
    virtual void showRefusal(const std::string& message, const std::string& place) {
        (void)place;
        showError(message);
    }
    // An information box with OK only: news that asks nothing.
    virtual void showInformation(const std::string& message) = 0;
    // The error box with OK and Cancel; true for OK.
    virtual bool askOkCancel(const std::string& question) = 0;

    // What to do with changes that are not saved yet.
    enum class UnsavedChanges { Save, Discard, Cancel };
    // The question before closing or replacing a profile with changes that are not saved, with
    // Save, Discard and Cancel.
    virtual UnsavedChanges askSaveChanges(const std::string& question) = 0;
    virtual bool fileExists(const std::string& path) = 0;
    // Whether the file exists and is read-only: its permissions let no one write it, or not the
    // user.
    virtual bool isReadOnly(const std::string& path) = 0;
    // Whether the file has changed on disk (its size, modification time or inode) since this run
    // last read or wrote it; false for a file it has not read or written, and for one that is gone.
    virtual bool changedOnDisk(const std::string& path) = 0;

    // What to do with a file that changed on disk since it was read or written.
    enum class ChangedFile { Replace, SaveAs, Cancel };
    // The question before replacing such a file, with Replace, Save As and Cancel.
    virtual ChangedFile askChangedFile(const std::string& question) = 0;

    // Writes the whole file in one piece; on failure an existing file stays untouched and the
    // refusal holds the system's reason.
    virtual Result<Done> writeFile(const std::string& path, const std::string& bytes) = 0;
    // The file's bytes, or the system's reason why they cannot be read.
    virtual Result<std::string> readFile(const std::string& path) = 0;
};

}  // namespace kd4
