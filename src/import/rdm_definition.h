#pragma once

#include <QString>

#include "core/rdm/rdm_device.h"
#include "core/state/result.h"
#include "import/definition.h"
#include "import/definition_conversion.h"

namespace kd4 {

// What a fixture said of itself over RDM as a definition of one mode, its personality, so that the
// import's rules make the profile: each slot a channel with the trait of its slot definition
// (stated, so that no rule of the mapping table overrides it), its description as the name the
// label comes from (its trait's name, or "Slot 5", where the fixture gives none) and its default
// value. A fixture that gives no slot info has its footprint in Generic Channels.
Definition definitionOfFixture(const RdmFixture& fixture);

// The fixture's profile, made from that definition as the import makes one.
Result<ConvertedProfile, QString> convertFixture(const RdmFixture& fixture);

}  // namespace kd4
