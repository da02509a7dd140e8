#pragma once

#include "profile/platform.h"

class QWidget;

namespace kd4 {

// The desktop behind the file commands: Qt's file dialogs, the error box, and files.
class QtPlatform : public Platform {
public:
    std::optional<std::string> askSaveFileName() override;
    std::optional<std::string> askOpenFileName() override;
    void showError(const std::string& message) override;
    bool askOkCancel(const std::string& question) override;
    bool fileExists(const std::string& path) override;
    WriteResult writeFile(const std::string& path, const std::string& bytes) override;
    ReadResult readFile(const std::string& path) override;
};

}  // namespace kd4
