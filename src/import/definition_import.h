#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/profile/platform.h"
#include "core/state/editing_state.h"
#include "import/definition.h"
#include "import/definition_conversion.h"

namespace kd4 {

// Whether Open imports a file of this name: one whose name ends in ".qxf", in any letter case.
bool isDefinitionFileName(std::string_view name);

// Asks the user which mode to import, `proposed` chosen to begin with; nothing on Cancel.
using ModeQuestion =
    std::function<std::optional<std::size_t>(const Definition& definition, std::size_t proposed)>;

// Open of a fixture definition: reads the file, lets the user choose its mode when more than one
// fits (one that fits is taken at once), converts it and puts the profile into the editing state in
// place of the one before, as Open does, with no current file, so that the next Save asks for a
// name. A file that cannot be read or is not a definition, one without a mode that fits, and Cancel
// change nothing; the refusals are told in an error box. When channels were changed to fit the
// limits or something needs a look, one information box tells which channels and why. Returns whether a
// profile was imported.
bool importDefinitionFile(EditingState& state, Platform& platform, const std::string& name,
                          const ModeQuestion& askMode);

// Puts a converted profile into the editing state in place of the one before, as the import does,
// and tells what the conversion changed and what to look at.
void applyConverted(EditingState& state, Platform& platform, const ConvertedProfile& converted);

}  // namespace kd4
