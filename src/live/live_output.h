#pragma once

#include <QString>

#include "core/live/dmx_output.h"
#include "core/live/output_kind.h"
#include "core/rdm/rdm_reader.h"

namespace kd4 {

// The output of kind, from its module in the program's module folder (lib/kd4-profile-creator
// beside the program's bin folder, in the build folder as once installed). A module once loaded
// stays loaded: what it made runs its code until the program ends.
LoadedOutput loadOutput(const OutputKind& kind);
// The same from the module file at path.
LoadedOutput loadOutputFrom(const QString& path);

// The reading of fixtures over RDM that kind's module holds, found as loadOutput finds it.
LoadedRdmReader loadRdmReader(const OutputKind& kind);
LoadedRdmReader loadRdmReaderFrom(const QString& path);

}  // namespace kd4
