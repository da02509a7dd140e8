/*
 * Gives each platform call a fixed answer at once, so that a GUI test does not wait on a dialog:
 * no file name chosen, no to OK/Cancel, Cancel for a changed file, a refusal for reading and
 * writing. The texts of boxes and questions collect in one list for the test to check.
 */
#pragma once

#include <QStringList>

#include "core/profile/platform.h"

// The desktop for GUI tests: every error and information box is recorded instead of shown, and no file is
// touched.
class RecordingPlatform : public kd4::Platform {
public:
    // Holds information texts and questions too, in the order of the calls, so a test that counts
    // errors counts those as well.
    QStringList errors;

    std::optional<std::string> askSaveFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> askOpenFileName() override { return std::nullopt; }
    void showError(const std::string& message) override { errors << QString::fromStdString(message); }
    void showInformation(const std::string& message) override { errors << QString::fromStdString(message); }
    bool askOkCancel(const std::string& question) override {
        errors << QString::fromStdString(question);
        return false;
    }
    UnsavedChanges askSaveChanges(const std::string& question) override {
        errors << QString::fromStdString(question);
        return UnsavedChanges::Discard;
    }
    bool fileExists(const std::string&) override { return false; }
    bool isReadOnly(const std::string&) override { return false; }
    bool changedOnDisk(const std::string&) override { return false; }
    ChangedFile askChangedFile(const std::string&) override { return ChangedFile::Cancel; }
    kd4::Result<kd4::Done> writeFile(const std::string&, const std::string&) override {
        return kd4::Refused{"test"};
    }
    kd4::Result<std::string> readFile(const std::string&) override { return kd4::Refused{"test"}; }
};
