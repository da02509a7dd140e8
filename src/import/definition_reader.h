#pragma once

#include <QByteArray>
#include <QString>

#include "core/state/result.h"
#include "import/definition.h"

namespace kd4 {

// Why bytes are not a fixture definition: the line (counted from 1) and what is wrong there.
struct DefinitionError {
    qint64 line = 0;
    QString what;

    bool operator==(const DefinitionError&) const = default;
};

// The most a definition may hold, far beyond any real one (the largest hold 5 attributes on an
// element, 246 capabilities in a channel, 16 modes, 440 channels and 688 capabilities in all), so
// that a file made to wear the import out is refused as soon as it passes one of them.
inline constexpr int kMostAttributes = 64;                // on one element
inline constexpr int kMostCapabilitiesOfAChannel = 1024;  // in one channel
inline constexpr int kMostModes = 256;
inline constexpr int kMostChannels = 4096;
inline constexpr int kMostCapabilities = 4096;  // in the whole definition
inline constexpr int kMostTextLength = 4096;    // characters of a name or a capability's text

// Reads a fixture definition (".qxf" XML) with Qt's XML reader. Refuses XML that is not well formed,
// a document that is not a fixture definition, a channel without a name or with the name of another,
// a capability outside 0 ... 255, a mode that gives two channels one number or names one the file does
// not define, and a definition beyond one of the limits above. Elements it does not use are passed over.
Result<Definition, DefinitionError> readDefinition(const QByteArray& bytes);

}  // namespace kd4
