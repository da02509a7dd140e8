#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/platform.h"

// A scripted desktop: the names the dialogs return and the answers to the questions are queued by
// the test; files live in a map; every dialog, message and question is recorded.
class FakePlatform : public kd4::Platform {
public:
    std::deque<std::optional<std::string>> saveNames;  // nothing = Cancel
    std::deque<std::optional<std::string>> openNames;
    std::deque<bool> answers;                   // OK = true; an unscripted question is Cancel
    std::deque<UnsavedChanges> unsavedAnswers;  // to "Save changes to …?"; an unscripted one is Cancel
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> failingWrites;  // path -> the system's reason
    std::set<std::string> readOnlyFiles;
    std::set<std::string> changedFiles;      // changed on disk since they were read or written
    std::deque<ChangedFile> changedAnswers;  // an unscripted question is Cancel

    int saveDialogs = 0;
    std::vector<std::string> proposedNames;  // the fixture name each save dialog was given
    std::vector<std::string> proposedFiles;  // and the current file
    int openDialogs = 0;
    std::vector<std::string> errors;
    std::vector<std::string> notices;  // the information boxes
    std::vector<std::string> questions;
    std::vector<std::string> writes;  // paths, in order

    std::optional<std::string> askSaveFileName(const std::string& fixtureName,
                                               const std::string& currentFile) override {
        ++saveDialogs;
        proposedNames.push_back(fixtureName);
        proposedFiles.push_back(currentFile);
        return next(saveNames, std::optional<std::string>());
    }
    std::optional<std::string> askOpenFileName() override {
        ++openDialogs;
        return next(openNames, std::optional<std::string>());
    }
    void showError(const std::string& message) override { errors.push_back(message); }
    void showInformation(const std::string& message) override { notices.push_back(message); }
    bool askOkCancel(const std::string& question) override {
        questions.push_back(question);
        return next(answers, false);
    }
    UnsavedChanges askSaveChanges(const std::string& question) override {
        questions.push_back(question);
        if (unsavedAnswers.empty()) return UnsavedChanges::Cancel;
        const UnsavedChanges answer = unsavedAnswers.front();
        unsavedAnswers.pop_front();
        return answer;
    }
    bool fileExists(const std::string& path) override { return files.contains(path); }
    bool isReadOnly(const std::string& path) override { return readOnlyFiles.contains(path); }
    bool changedOnDisk(const std::string& path) override { return changedFiles.contains(path); }
    ChangedFile askChangedFile(const std::string& question) override {
        questions.push_back(question);
        return next(changedAnswers, ChangedFile::Cancel);
    }
    kd4::Result<kd4::Done> writeFile(const std::string& path, const std::string& bytes) override {
        writes.push_back(path);
        if (const auto failure = failingWrites.find(path); failure != failingWrites.end())
            return kd4::Refused{failure->second};
        files[path] = bytes;
        changedFiles.erase(path);
        return kd4::Done{};
    }
    kd4::Result<std::string> readFile(const std::string& path) override {
        const auto file = files.find(path);
        if (file == files.end()) return kd4::Refused{"No such file or directory"};
        return file->second;
    }

private:
    // The next scripted answer, or the one given when the script has run out.
    template <typename Answer>
    static Answer next(std::deque<Answer>& queue, Answer unscripted) {
        if (queue.empty()) return unscripted;
        Answer answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};
