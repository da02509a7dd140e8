#pragma once

#include <optional>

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

}  // namespace kd4
