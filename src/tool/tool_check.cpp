#include "tool/tool_check.h"

#include <string>
#include <variant>
#include <vector>

#include "core/profile/profile_apply.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "qt_core/platform_files.h"

namespace kd4 {

namespace {

// The problems of one profile file's bytes, each as its line of the report.
std::vector<QString> problemsOf(const QString& file, const std::string& bytes) {
    const std::variant<Profile, ProfileError> parsed = parseProfile(bytes);
    if (const auto* error = std::get_if<ProfileError>(&parsed))
        return {
            QStringLiteral("%1:%2: %3").arg(file).arg(error->line).arg(QString::fromStdString(error->what))};

    std::vector<QString> problems;
    EditingState state;
    for (const std::string& message : applyProfile(state, std::get<Profile>(parsed)))
        problems.push_back(file + QStringLiteral(": ") + QString::fromStdString(message));
    if (const auto refusal = validateProfile(state))
        problems.push_back(file + QStringLiteral(": ") + QString::fromStdString(refusal->message));
    return problems;
}

}  // namespace

int checkProfiles(const QStringList& files, QTextStream& out, QTextStream& err) {
    int status = 0;
    for (const QString& file : files) {
        const Platform::ReadResult read = readWholeFile(file.toStdString());
        if (!read.ok) {
            err << file << ": cannot be read: " << QString::fromStdString(read.error) << Qt::endl;
            status = 1;
            continue;
        }
        for (const QString& problem : problemsOf(file, read.bytes)) {
            out << problem << Qt::endl;
            status = 1;
        }
    }
    return status;
}

}  // namespace kd4
