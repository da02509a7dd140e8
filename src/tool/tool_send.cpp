#include "tool/tool_send.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <variant>

#include "core/live/dmx_frame.h"
#include "core/live/output_settings.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_reader.h"
#include "live/live_output.h"
#include "live/send_once.h"
#include "qt_core/platform_files.h"

namespace kd4 {

namespace {

constexpr auto kAnswerWait = std::chrono::milliseconds(5000);

struct TableName {
    const char* name;
    ShownTable table;
};
constexpr TableName kTables[] = {{"colour", ShownTable::ColourMix},
                                 {"cmy", ShownTable::Cmy},
                                 {"gobo", ShownTable::Gobo},
                                 {"show", ShownTable::Show}};

// The table and step asked for, or why there is none.
std::variant<Shown, std::string> askedShown(const SendRequest& request, const EditingState& state) {
    if (request.table.isEmpty()) return Shown{};
    const auto* named = std::find_if(std::begin(kTables), std::end(kTables), [&](const TableName& t) {
        return request.table == QLatin1String(t.name);
    });
    if (named == std::end(kTables))
        return "there is no table '" + request.table.toStdString() + "' (colour, cmy, gobo or show)";
    if (columnsOf(state, named->table).empty())
        return std::string("the profile has no channel in the ") + named->name + " table";
    bool number = false;
    const int step = request.step.toInt(&number);
    const int steps = stepsOf(named->table);
    if (!number || step < 1 || step > steps)
        return "there is no step " + request.step.toStdString() + " in the " + named->name +
               " table (steps 1–" + std::to_string(steps) + ")";
    return Shown{named->table, step - 1};
}

}  // namespace

int sendProfile(const SendRequest& request, QTextStream& err) {
    const auto fail = [&](const std::string& message) {
        err << request.file << ": " << QString::fromStdString(message) << Qt::endl;
        return 1;
    };
    const Platform::ReadResult read = readWholeFile(request.file.toStdString());
    if (!read.ok) return fail("cannot be read: " + read.error);
    const std::variant<Profile, ProfileError> parsed = parseProfile(read.bytes);
    if (const auto* error = std::get_if<ProfileError>(&parsed))
        return fail("line " + std::to_string(error->line) + ": " + error->what);
    EditingState state;
    applyProfile(state, std::get<Profile>(parsed));

    const OutputKind& kind = outputKinds().front();
    const qsizetype colon = request.server.lastIndexOf(u':');
    const OutputFields fields{request.server.left(colon).toStdString(),
                              colon < 0 ? std::string() : request.server.mid(colon + 1).toStdString(),
                              request.universe.toStdString(), request.address.toStdString()};
    const auto settings = readOutputFields(kind, fields, state.walkCount);
    if (const auto* refusal = std::get_if<std::string>(&settings)) return fail(*refusal);
    const auto shown = askedShown(request, state);
    if (const auto* refusal = std::get_if<std::string>(&shown)) return fail(*refusal);

    LoadedOutput output = loadOutput(kind);
    if (const auto* missing = std::get_if<std::string>(&output)) return fail(*missing);
    const OutputSettings& to = std::get<OutputSettings>(settings);
    const std::optional<OutputStatus> status =
        sendOnce(std::move(std::get<std::unique_ptr<DmxOutput>>(output)), to.target,
                 dmxFrameOf(state, std::get<Shown>(shown), to.address), kAnswerWait);
    if (!status) return fail(statusText(kind, {OutputStatus::Kind::NotAnswering, {}}, to, state.walkCount));
    if (status->kind != OutputStatus::Kind::Sending)
        return fail(statusText(kind, *status, to, state.walkCount));
    return 0;
}

}  // namespace kd4
