#pragma once

#include <optional>
#include <string>

#include "core/profile/platform.h"
#include "core/profile/save_refusal.h"
#include "core/state/editing_state.h"

namespace kd4 {

// How a save ended: written, cancelled by the user (neither flag), or refused.
struct SaveOutcome {
    bool saved = false;                  // the profile is in the current file now
    std::optional<SaveRefusal> refusal;  // what the error box must say, when nothing was written

    bool operator==(const SaveOutcome&) const = default;
};

// The file that a name chosen for a profile names: the name with ".LDF" added, unless it already
// ends in ".LDF" (in upper case).
std::string profileFileNameFor(const std::string& chosen);

// Save Fixture As (FixturePage::onSaveAsClicked): validate, ask for a name, ask before replacing an existing
// file (and again when it is read-only), then write the profile to the name with ".LDF" added unless
// it already ends in ".LDF". The
// file written becomes the current file, so that the next Save writes the variant just made and
// never the file it was saved away from. A refusal says what the error box must show: the
// validation's, with the place at fault, or a write that failed (the file and the system's reason;
// the current file then stays as it was).
SaveOutcome saveFixtureAs(EditingState& state, Platform& platform);

// Save (FixturePage::onSaveClicked): Save Fixture As when there is no current file; otherwise validate and
// write the current file without asking, unless it changed on disk since this run read or wrote it
// (Replace, Save As or Cancel) or is read-only (OK replaces it).
SaveOutcome saveFixture(EditingState& state, Platform& platform);

}  // namespace kd4
