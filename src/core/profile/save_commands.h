#pragma once

#include <optional>
#include <string>

#include "core/profile/platform.h"
#include "core/profile/save_refusal.h"
#include "core/state/editing_state.h"

namespace kd4 {

// Who started Save Fixture As: one of the "Save Fixture As " buttons, or Save for a profile that has
// no current file yet. Only a run from Save makes the written file the current file.
enum class SaveAsStart { FromButton, FromSave };

// Save Fixture As (TForm1::Button2Click): validate, ask for a name, ask before replacing an existing
// file, then write the profile to the name with ".LDF" added unless it already ends in ".LDF".
// Returns what the error box must say: a refusal of the validation, with the place at fault, or a
// write that failed (the file and the system's reason; the current file then stays as it was).
std::optional<SaveRefusal> saveFixtureAs(EditingState& state, Platform& platform, SaveAsStart start);

// Save (TForm1::Button7Click): Save Fixture As from Save when there is no current file; otherwise
// validate and write the current file without asking. Returns what the error box must say.
std::optional<SaveRefusal> saveFixture(EditingState& state, Platform& platform);

}  // namespace kd4
