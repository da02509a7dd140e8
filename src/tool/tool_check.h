#pragma once

#include <QStringList>
#include <QTextStream>

namespace kd4 {

// `check FILE.LDF ...`: opens each file as the editor's Open does and runs the checks of Save.
// Writes one line per problem to out ("FILE:LINE: message" or "FILE: message"), in file order: what
// Open changes to fit the editor, what its builds refuse and every fault Save refuses; nothing for a
// good file, and a file that cannot be read to err; then a warning for each profile whose fixture name
// another of the files has. Returns the exit status: 0 when all are good (warnings or not), 1
// otherwise.
int checkProfiles(const QStringList& files, QTextStream& out, QTextStream& err);

}  // namespace kd4
