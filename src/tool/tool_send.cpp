/*
 * Sends one DMX frame made from a profile to olad and reports how that went. The profile is read,
 * parsed and applied to an editing state, and that state then serves to check the address, to find
 * the table's columns and to build the frame. The output is loaded only when all of this has
 * passed, so a bad request never reaches it. The check of the table's name and step is separate
 * and has to run first, since the sending code relies on it.
 */
#include "tool/tool_send.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>

#include "core/live/dmx_frame.h"
#include "core/live/output_settings.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_reader.h"
#include "live/live_output.h"
#include "live/send_once.h"
#include "qt_core/platform_files.h"

namespace kd4 {

namespace {

// The longest wait for olad's answer; without a status by then, sendProfile reports it as not
// answering.
constexpr auto kAnswerWait = std::chrono::milliseconds(5000);

struct TableName {
    const char* name;
    GridId grid;
};
// A row added here is accepted as a --table name at once, but stepsIn must learn its grid too, or
// it would count the colour table's rows.
constexpr TableName kTables[] = {
    {"colour", GridId::ColourMix}, {"cmy", GridId::Cmy}, {"gobo", GridId::Gobo}, {"show", GridId::Show}};

// The match is exact, case included; an unknown name gives null.
const TableName* tableNamed(const QString& name) {
    const auto* named = std::find_if(std::begin(kTables), std::end(kTables),
                                     [&](const TableName& t) { return name == QLatin1String(t.name); });
    return named == std::end(kTables) ? nullptr : named;
}

// The steps that the profile's table holds: those of its colour table for the colour-mix and the
// CMY page, else of its own.
std::size_t stepsIn(const Profile& profile, GridId grid) {
    const std::optional<ProfileTable>& held = grid == GridId::Gobo   ? profile.gobo
                                              : grid == GridId::Show ? profile.show
                                                                     : profile.colour;
    // A table that the profile lacks counts as having no steps, so any step asked of it is
    // refused.
    return held ? held->rows.size() : 0;
}

// The table and step asked for, or why the profile has none such. A step after the table's last
// would send only zeros.
Result<Shown> askedShown(const SendRequest& request, const Profile& profile, const EditingState& state) {
    if (request.table.isEmpty()) return Shown{};
    // Dereferenced without a test, because sendUsageProblem has already refused unknown names.
    const TableName& named = *tableNamed(request.table);
    if (columnsOf(state, named.grid).empty())
        return Refused{std::string("the profile has no channel in the ") + named.name + " table"};
    const std::size_t steps = stepsIn(profile, named.grid);
    // The step is at least 1 by the same check, so the cast cannot turn a negative number into a
    // huge one.
    const auto step = static_cast<std::size_t>(request.step.toInt());
    if (step > steps)
        return Refused{"there is no step " + std::to_string(step) + " in the " + named.name +
                       " table, which has " + std::to_string(steps) + (steps == 1 ? " step" : " steps")};
    // Steps count from 1 for the user and from 0 in Shown: of 12 steps, 12 passes and becomes 11,
    // while 13 is refused above.
    return Shown{named.grid, static_cast<int>(step) - 1};
}

}  // namespace

std::optional<QString> sendUsageProblem(const SendRequest& request) {
    if (request.table.isEmpty()) return std::nullopt;
    if (!tableNamed(request.table))
        return QStringLiteral("there is no table '%1' (colour, cmy, gobo or show)").arg(request.table);
    bool number = false;
    // toInt() gives 0 for text such as "abc" or "2.5" and for a number too large for int, so these
    // fail along with 0 and negative steps.
    if (request.step.toInt(&number) < 1 || !number)
        return QStringLiteral("--step takes a step number from 1, not '%1'").arg(request.step);
    return std::nullopt;
}

int sendProfile(const SendRequest& request, QTextStream& err) {
    const auto fail = [&](const std::string& message) {
        err << request.file << ": " << QString::fromStdString(message) << Qt::endl;
        return 1;
    };
    const Result<std::string> read = readWholeFile(request.file.toStdString());
    if (!read) return fail("cannot be read: " + read.message());
    const Result<Profile, ProfileError> parsed = parseProfile(*read);
    if (!parsed) return fail("line " + std::to_string(parsed.refusal().line) + ": " + parsed.message());
    const Profile& profile = *parsed;
    EditingState state;
    // Has to come before the settings, the table and the frame, which all read the state it fills.
    applyProfile(state, profile);

    const OutputKind& kind = outputKinds().front();
    const auto settings = readOutputFields(
        kind, outputFieldsOf(request.server, request.universe, request.address), state.walkCount);
    if (!settings) return fail(settings.message());
    const Result<Shown> shown = askedShown(request, profile, state);
    if (!shown) return fail(shown.message());

    LoadedOutput output = loadOutput(kind);
    if (!output) return fail(output.message());
    const OutputSettings& to = *settings;
    const std::optional<OutputStatus> status =
        sendOnce(std::move(output).value(), to.target, dmxFrameOf(state, *shown, to.address), kAnswerWait);
    // No status at all means that the wait ran out, so the not-answering status is made up here to
    // get its usual text.
    if (!status) return fail(statusText(kind, {OutputStatus::Kind::NotAnswering, {}}, to, state.walkCount));
    if (status->kind != OutputStatus::Kind::Sending)
        return fail(statusText(kind, *status, to, state.walkCount));
    return 0;
}

OutputFields outputFieldsOf(const QString& server, const QString& universe, const QString& address) {
    // Splits at the last colon: "localhost:9010" gives "localhost" and "9010". Without a colon the
    // index is -1, for which left() returns the whole string, and the port stays empty for the
    // reader of the fields to judge.
    const qsizetype colon = server.lastIndexOf(u':');
    return {server.left(colon).toStdString(), colon < 0 ? std::string() : server.mid(colon + 1).toStdString(),
            universe.toStdString(), address.toStdString()};
}

}  // namespace kd4
