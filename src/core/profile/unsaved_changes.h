#pragma once

#include <optional>
#include <string>

#include "core/profile/platform.h"
#include "core/profile/save_commands.h"
#include "core/state/editing_state.h"

namespace kd4 {

// What the user chose for changes that are not saved yet, before they would be lost.
struct UnsavedChangesAnswer {
    bool goOn = false;                // Discard, or Save that wrote the profile
    std::optional<SaveOutcome> save;  // what Save did, when it was chosen
};

// The question "Save changes to <profile> before <doing>?" with Save, Discard and Cancel, for a
// profile that differs from its clean mark and is about to be closed or replaced; the profile is
// named by its file's name without the folders, or "the new profile" without a file. Save runs
// Save (Save Fixture As without a current file); a save that wrote nothing, refused or cancelled,
// stops what was to follow, so that nothing is lost.
UnsavedChangesAnswer askAboutUnsavedChanges(EditingState& state, Platform& platform,
                                            const std::string& doing);

}  // namespace kd4
