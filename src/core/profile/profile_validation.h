#pragma once

#include <optional>
#include <vector>

#include "core/profile/save_refusal.h"
#include "core/state/editing_state.h"

namespace kd4 {

// The checks a save runs before it writes anything (both Save and Save Fixture As). Sets walkCount
// from the spinner. An empty name or a count of 0 stops at once; otherwise every check runs and the
// message of the last one that fails is returned, or nothing when the profile may be written.
// The last check holds a profile to the limits of the trait handler (a file can break them), so
// that what is composed always fits the grids and the columns of the file. The refusal names the
// place of the fault that its message is about.
std::optional<SaveRefusal> validateProfile(EditingState& state);

// Every fault that the checks of a save find, in the order of the checks: an empty name or a count
// of 0 alone, else every empty box of the channel rows, each table's first incomplete step, a page
// that must be built, and each limit at the first channel that breaks it. validateProfile() says one
// of them; the tool's check lists them all. Sets walkCount as validateProfile() does.
std::vector<SaveRefusal> profileProblems(EditingState& state);

}  // namespace kd4
