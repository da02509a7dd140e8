/*
 * Takes a named file through a name check, reading, parsing and applying, in that order. A failure
 * in the first three returns before the editing state is touched. Messages go to the user through
 * the Platform, and the text helpers serve the name check and the wording.
 */
#include "core/profile/open_command.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/profile/profile_apply.h"
#include "core/profile/profile_reader.h"

namespace kd4 {

namespace {

// Bytes outside a to z pass unchanged, so UTF-8 names compare byte for byte there, whatever the
// locale.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool hasExtensionInAnyCase(std::string_view name, std::string_view extension) {
    // A shorter name would make the subtraction below wrap around and substr throw.
    if (name.size() < extension.size()) return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(),
                      [](char a, char b) { return upper(a) == upper(b); });
}

std::string withFullStop(std::string text) {
    if (!text.ends_with('.')) text += '.';
    return text;
}

bool isProfileFileName(std::string_view name) {
    return hasExtensionInAnyCase(name, ".LDF");
}

std::optional<std::string> readFileToOpen(Platform& platform, const std::string& name) {
    Result<std::string> file = platform.readFile(name);
    if (file) return std::move(file).value();
    platform.showError(name + " cannot be read:\n" + file.message());
    return std::nullopt;
}

bool openProfileFile(EditingState& state, Platform& platform, const std::string& name) {
    if (!isProfileFileName(name)) return false;

    const std::optional<std::string> bytes = readFileToOpen(platform, name);
    if (!bytes) return false;
    // Filled only when parsing succeeds, so its changes are read after the refusal check.
    ProfilePlaces places;
    const Result<Profile, ProfileError> parsed = parseProfile(*bytes, &places);
    if (!parsed) {
        platform.showError(name + " is not a valid profile.\nLine " + std::to_string(parsed.refusal().line) +
                           ": " + withFullStop(parsed.message()));
        return false;
    }
    // What the editor shows differs from the file there, and a Save would write it so.
    if (!places.changes.empty()) {
        std::string message = name + " was read with these changes, which a Save would keep:";
        for (const ProfileChange& change : places.changes)
            message += "\nLine " + std::to_string(change.line) + ": " + withFullStop(change.what);
        platform.showError(message);
    }
    // Limit messages do not undo the opening: the profile is already in the state and the result
    // is still true.
    for (const std::string& message : applyProfile(state, *parsed))
        platform.showError(message);
    // Must follow applyProfile, which resets the whole state and with it the current file.
    state.currentFile = name;
    return true;
}

}  // namespace kd4
