/*
 * Puts a three-way question through the platform and turns the answer into whether the caller may
 * go on, running saveFixture() itself when Save is chosen.
 */
#include "core/profile/unsaved_changes.h"

namespace kd4 {

namespace {

std::string profileNameInQuestions(const std::string& currentFile) {
    if (currentFile.empty()) return "the new profile";
    const std::size_t slash = currentFile.rfind('/');
    // "shows/Spot.LDF" gives "Spot.LDF"; a path without a slash is already the name.
    return slash == std::string::npos ? currentFile : currentFile.substr(slash + 1);
}

}  // namespace

UnsavedChangesAnswer askAboutUnsavedChanges(EditingState& state, Platform& platform,
                                            const std::string& doing) {
    const std::string question =
        "Save changes to " + profileNameInQuestions(state.currentFile) + " before " + doing + "?";
    switch (platform.askSaveChanges(question)) {
        case Platform::UnsavedChanges::Save: {
            const SaveOutcome outcome = saveFixture(state, platform);
            return {outcome.saved, outcome};
        }
        case Platform::UnsavedChanges::Discard:
            return {true, std::nullopt};
        case Platform::UnsavedChanges::Cancel:
            break;
    }
    // Cancel leaves save empty, which tells it apart from a Save that wrote nothing.
    return {};
}

}  // namespace kd4
