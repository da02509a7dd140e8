/*
 * Screens a path by asking the disk whether it is a folder, then judging the name alone, so a
 * missing file with a fitting name passes.
 */
#include "app/openable_file.h"

#include <QFileInfo>

#include "core/profile/open_command.h"
#include "import/definition_import.h"

namespace kd4 {

std::optional<QString> whyNotOpenable(const QString& path) {
    // Tested before the name, because a folder can be called "demo.LDF" too and would otherwise
    // pass as a profile.
    if (QFileInfo(path).isDir())
        return QStringLiteral(
                   "%1 is a folder. The editor opens a profile (.LDF) or a fixture definition (.qxf).")
            .arg(path);
    const std::string name = path.toStdString();
    if (!isProfileFileName(name) && !isDefinitionFileName(name))
        return QStringLiteral("%1 is neither a profile (.LDF) nor a fixture definition (.qxf).").arg(path);
    return std::nullopt;
}

}  // namespace kd4
