#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "profile/platform.h"

// The desktop as a test scripts it: the names the dialogs return, the files there are, and a record
// of every box shown and every file read or written.
class ScriptedPlatform : public kd4::Platform {
public:
    std::optional<std::string> openName;            // what the open-file dialog returns; nothing is Cancel
    std::optional<std::string> saveName;            // what the save-file dialog returns
    bool answerOk = true;                           // the answer to every OK/Cancel question
    std::map<std::string, std::string> files;       // name -> bytes
    std::map<std::string, std::string> unreadable;  // name -> the system's reason

    std::vector<std::string> errors;     // every error box, in order
    std::vector<std::string> questions;  // every OK/Cancel question, in order
    std::vector<std::string> reads;      // every file read, in order
    int openDialogs = 0;
    int saveDialogs = 0;

    std::optional<std::string> askSaveFileName() override {
        ++saveDialogs;
        return saveName;
    }
    std::optional<std::string> askOpenFileName() override {
        ++openDialogs;
        return openName;
    }
    void showError(const std::string& message) override { errors.push_back(message); }
    bool askOkCancel(const std::string& question) override {
        questions.push_back(question);
        return answerOk;
    }
    bool fileExists(const std::string& path) override {
        return files.contains(path) || unreadable.contains(path);
    }
    WriteResult writeFile(const std::string& path, const std::string& bytes) override {
        files[path] = bytes;
        return {true, {}};
    }
    ReadResult readFile(const std::string& path) override {
        reads.push_back(path);
        if (const auto reason = unreadable.find(path); reason != unreadable.end())
            return {false, {}, reason->second};
        const auto file = files.find(path);
        if (file == files.end()) return {false, {}, "No such file or directory"};
        return {true, file->second, {}};
    }
};
