#pragma once

#include <QStringList>
#include <QTextStream>

namespace kd4 {

// `find`: the definitions of the fixture library that match the words, best first, one line each
// ("PATH: MAKER MODEL (TYPE; MODE n, MODE n)"), from the folders the library window reads and the
// extra ones given, through the same index. Returns the exit status: 0 with a match, 1 with none.
int findDefinitions(const QStringList& words, const QStringList& extraFolders, QTextStream& out);

}  // namespace kd4
