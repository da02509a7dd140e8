#pragma once

#include <optional>

#include <QString>
#include <QTextStream>

#include "core/live/output_settings.h"

namespace kd4 {

// `send FILE.LDF --address A [--universe U] [--server HOST:PORT] [--table T --step N]`.
struct SendRequest {
    QString file;
    QString address;
    QString universe = QStringLiteral("1");
    QString server = QStringLiteral("localhost:9010");
    QString table;  // colour, cmy, gobo or show; empty: the defaults
    QString step;   // 1 ... the table's steps, with a table
};

// What is wrong with the request before any profile is read: a table that there is not, a step that
// is no number from 1; nothing when it may be sent.
std::optional<QString> sendUsageProblem(const SendRequest& request);

// Sends one frame of the profile to olad, as the editor's live output sends it: its defaults, or
// one step of one table, within the steps the table holds. The request is one that
// sendUsageProblem() passes. Returns 0 once olad took it, else 1 with "FILE: message" on err.
int sendProfile(const SendRequest& request, QTextStream& err);

// The live output's fields as the tool's options give them: --server HOST:PORT, --universe, and the
// start address.
OutputFields outputFieldsOf(const QString& server, const QString& universe, const QString& address);

}  // namespace kd4
