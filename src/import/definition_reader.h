#pragma once

#include <variant>

#include <QByteArray>
#include <QString>

#include "import/definition.h"

namespace kd4 {

// Why bytes are not a fixture definition: the line (counted from 1) and what is wrong there.
struct DefinitionError {
    qint64 line = 0;
    QString what;

    bool operator==(const DefinitionError&) const = default;
};

// Reads a fixture definition (".qxf" XML) with Qt's XML reader. Refuses XML that is not well formed,
// a document that is not a fixture definition, a channel without a name or with the name of another,
// a capability outside 0 ... 255, and a mode that gives two channels one number or names one the file does
// not define. Elements it does not use are passed over.
std::variant<Definition, DefinitionError> readDefinition(const QByteArray& bytes);

}  // namespace kd4
