#include "tool/tool_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/profile_apply.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "import/definition_import.h"
#include "qt_core/gbk.h"
#include "qt_core/platform_files.h"

namespace kd4 {

namespace {

// "FILE:LINE: message" for a problem of a line, "FILE: message" for one of the whole profile.
QString problem(const QString& file, int line, const std::string& message) {
    const QString place = line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
    return place + QStringLiteral(": ") + QString::fromStdString(message);
}

// The line of a step of a table: the step's own, or the table's header line after its last step.
int stepLine(const ProfilePlaces::Table& table, int cell, int steps) {
    const auto step = static_cast<std::size_t>(cell % steps);
    return step < table.steps.size() ? table.steps[step] : table.header;
}

// The line of the box or cell that a refusal of Save names: the name's, the count's, a channel's or
// a step's of a table; 0 for a fault of the whole profile.
int lineOf(const FieldRef& fault, const ProfilePlaces& places) {
    switch (fault.field) {
        case Field::FixtureName:
            return places.name;
        case Field::ChannelCount:
            return places.count;
        case Field::Trait:
        case Field::Label:
        case Field::DefaultValue:
            if (fault.index >= 0 && static_cast<std::size_t>(fault.index) < places.channels.size())
                return places.channels[static_cast<std::size_t>(fault.index)];
            return 0;
        case Field::ColourMixCell:
        case Field::CmyCell:
        case Field::WheelCell:
            return stepLine(places.colour, fault.index, kSteps);
        case Field::GoboCell:
            return stepLine(places.gobo, fault.index, kSteps);
        case Field::ShowCell:
            return stepLine(places.show, fault.index, kShowSteps);
        default:
            return 0;
    }
}

// What checking one profile file found: its problems, each as its line of the report, and the
// fixture name as the reader cuts it when the profile parses.
struct CheckedProfile {
    std::vector<QString> problems;
    std::optional<std::string> name;
};

// Every problem of a profile, in file order (those of the whole profile first): what the reader
// changes to fit the editor, what its page builds refuse, and every fault that Save refuses.
CheckedProfile checkProfile(const QString& file, const std::string& bytes) {
    ProfilePlaces places;
    const Result<Profile, ProfileError> parsed = parseProfile(bytes, &places);
    if (!parsed) return {{problem(file, parsed.refusal().line, parsed.message())}, std::nullopt};

    const Profile& profile = *parsed;
    std::vector<std::pair<int, std::string>> found;  // line, message
    for (const ProfileChange& change : places.changes)
        found.emplace_back(change.line, change.what);
    EditingState state;
    for (const std::string& message : applyProfile(state, profile))
        found.emplace_back(0, message);
    for (const SaveRefusal& refusal : profileProblems(state))
        found.emplace_back(lineOf(refusal.fault, places), refusal.message);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    CheckedProfile checked{{}, profile.name};
    for (const auto& [line, message] : found)
        checked.problems.push_back(problem(file, line, message));
    return checked;
}

}  // namespace

int checkProfiles(const QStringList& files, QTextStream& out, QTextStream& err) {
    int status = 0;
    std::vector<std::pair<QString, std::string>> named;  // in the order given
    std::map<std::string, QStringList> filesByName;
    for (const QString& file : files) {
        if (isDefinitionFileName(file.toStdString())) {
            err << file << ": it is a fixture definition; 'kd4-profile-tool import' turns it into a profile"
                << Qt::endl;
            status = 1;
            continue;
        }
        const Result<std::string> read = readWholeFile(file.toStdString());
        if (!read) {
            err << file << ": cannot be read: " << QString::fromStdString(read.message()) << Qt::endl;
            status = 1;
            continue;
        }
        const CheckedProfile checked = checkProfile(file, *read);
        for (const QString& problem : checked.problems) {
            out << problem << Qt::endl;
            status = 1;
        }
        if (checked.name) {
            named.emplace_back(file, *checked.name);
            filesByName[*checked.name].append(file);
        }
    }
    // The controller lists fixtures by name: two profiles of one name cannot be told apart there.
    // A warning, not a problem: each file is a good profile.
    for (const auto& [file, name] : named) {
        QStringList others = filesByName[name];
        others.removeAll(file);
        if (!others.isEmpty())
            out << file << ": warning: the fixture name \"" << fromGbk(name) << "\" is also that of "
                << others.join(QStringLiteral(", ")) << Qt::endl;
    }
    return status;
}

}  // namespace kd4
