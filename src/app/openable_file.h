#pragma once

#include <optional>

#include <QString>

namespace kd4 {

// Why the editor cannot open `path` at all, as the error box says it: a folder, or a name that is
// neither a profile's (.LDF) nor a fixture definition's (.qxf), in any letter case. Nothing when it
// can try; reading the file may still refuse it.
std::optional<QString> whyNotOpenable(const QString& path);

}  // namespace kd4
