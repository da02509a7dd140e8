#pragma once

#include <cstddef>
#include <optional>

#include <QString>

#include "core/state/result.h"
#include "import/definition.h"

namespace kd4 {

// Whether a mode can become a profile: it has 1 ... 36 channels.
bool modeFits(const DefinitionMode& mode);

// The mode that an import takes unless told otherwise, among those that fit: the one with the most
// channels that keep a real trait after the limits; then one with a dimmer and a shutter; then the
// one with the fewest channels that end Generic Channel; then the first in the file. Nothing when
// none fits.
std::optional<std::size_t> proposedMode(const Definition& definition);

// How many modes fit.
std::size_t fittingModes(const Definition& definition);

// Why a definition cannot be imported when no mode fits.
QString noFittingModeReason();

// The mode an import without a dialog takes: the one named (in any letter case), or else the
// proposed one; or why there is none (naming every mode of the file when the name fits none).
Result<std::size_t, QString> chooseMode(const Definition& definition, const std::optional<QString>& name);

}  // namespace kd4
