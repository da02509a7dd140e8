#pragma once

#include <QString>
#include <QTextStream>

namespace kd4 {

// `rdm list --universe U [--server HOST:PORT]` and
// `rdm import UID --universe U [--server HOST:PORT] [--personality N] -o OUT.LDF [--force]`.
struct RdmRequest {
    QString action;  // list or import
    QString uid;     // import: the fixture
    QString universe = QStringLiteral("1");
    QString server = QStringLiteral("localhost:9010");
    QString personality;  // import: empty for the current one
    QString output;       // import: the profile to write
    bool force = false;   // import: replace a profile that exists
};

// Lists the fixtures that answer RDM on a universe, one line each, or makes the profile of one as
// the editor makes it and writes it. Returns 0 when done (a profile kept for want of --force is no
// failure), 1 with a message on err otherwise.
int rdmCommand(const RdmRequest& request, QTextStream& out, QTextStream& err);

}  // namespace kd4
