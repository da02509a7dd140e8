/*
 * Either prints the fixtures that answer on a universe or turns one of them into a profile on
 * disk. Both actions first build the output target from server and universe and load an RDM reader
 * for it. Listing then formats one line per fixture, while importing reads the fixture, converts
 * it, reports what was changed and writes the bytes. The output file is touched only after reading
 * and converting have succeeded.
 */
#include "tool/tool_rdm.h"

#include "core/live/output_settings.h"
#include "import/definition_conversion.h"
#include "import/rdm_definition.h"
#include "live/live_output.h"
#include "qt_core/platform_files.h"
#include "tool/tool_send.h"

namespace kd4 {

namespace {

// Takes the bytes as UTF-8, as QString::fromStdString does.
QString text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// "personality 1 of 4: Full", or nothing for a fixture without personalities.
QString personalityText(const RdmListedFixture& fixture) {
    if (fixture.info.personality == 0) return {};
    // Starts with the comma because lineOf sets it straight after the channel count, inside the
    // same brackets.
    QString line = QStringLiteral(", personality %1 of %2")
                       .arg(fixture.info.personality)
                       .arg(fixture.info.personalityCount);
    if (!fixture.personality.description.empty())
        line += QStringLiteral(": ") + text(fixture.personality.description);
    return line;
}

// A fixture that could not be read still gets its line, with the problem in place of its data.
// Otherwise the line ends like "(address 10, 5 channels, personality 1 of 4: Full)".
QString lineOf(const RdmListedFixture& fixture) {
    const QString uid = text(fixture.uid);
    if (!fixture.problem.empty()) return uid + QStringLiteral(": cannot be read: ") + text(fixture.problem);
    const QString where = fixture.info.footprint == 0 ? QStringLiteral("no DMX channels")
                                                      : QStringLiteral("address %1, %2 channels")
                                                            .arg(fixture.info.startAddress)
                                                            .arg(fixture.info.footprint);
    // One arg() call with all the texts replaces them in a single pass, so a "%1" inside a
    // fixture's model name is left as it is.
    return QStringLiteral("%1: %2 %3 (%4%5)")
        .arg(uid, text(fixture.manufacturer), text(fixture.model), where, personalityText(fixture));
}

}  // namespace

int rdmCommand(const RdmRequest& request, QTextStream& out, QTextStream& err) {
    // Puts the UID before the message when there is one; list has none, so its messages stand
    // alone.
    const auto fail = [&](const QString& message) {
        err << (request.uid.isEmpty() ? QString() : request.uid + QStringLiteral(": ")) << message
            << Qt::endl;
        return 1;
    };
    const OutputKind& kind = outputKinds().front();
    const Result<OutputTarget> named =
        readOutputTarget(kind, outputFieldsOf(request.server, request.universe, {}));
    if (!named) return fail(text(named.message()));
    const OutputTarget target = *named;
    LoadedRdmReader loaded = loadRdmReader(kind);
    if (!loaded) return fail(text(loaded.message()));
    const std::unique_ptr<RdmReader> reader = std::move(loaded).value();

    if (request.action == u"list") {
        const auto listed = reader->list(target);
        if (!listed) return fail(text(listed.message()));
        for (const RdmListedFixture& fixture : *listed)
            out << lineOf(fixture) << Qt::endl;
        return 0;
    }

    // Starts as true because toInt() is skipped when the option is absent, and 0 then stands for
    // the current personality. A typed "0" is refused by the range test and "abc" by the flag.
    bool number = true;
    const int personality = request.personality.isEmpty() ? 0 : request.personality.toInt(&number);
    if (!number || (personality < 1 && !request.personality.isEmpty()))
        return fail(QStringLiteral("--personality takes a number from 1"));
    // Asked before the fixture is read, so that no RDM traffic is spent on a profile that would
    // not be written.
    if (fileIdOf(request.output.toStdString()) && !request.force) {
        err << request.output << " exists; --force replaces it" << Qt::endl;
        return 0;
    }
    const auto read = reader->read(target, request.uid.toStdString(), personality);
    if (!read) return fail(text(read.message()));
    const auto converted = convertFixture(*read);
    if (!converted) return fail(converted.refusal());
    const ConvertedProfile& profile = converted.value();
    // A note, not a failure: the profile is still written.
    if (!read->slotInfoGiven)
        err << request.uid << ": the fixture gives no slot info: its " << profile.profile.channels.size()
            << " channels are Generic Channels" << Qt::endl;
    for (const LimitChange& change : profile.changes)
        err << request.uid << ": " << changeLine(change) << Qt::endl;
    const Result<Done> written = writeFileSafely(request.output.toStdString(), profile.bytes);
    if (!written)
        return fail(QStringLiteral("cannot write %1: %2").arg(request.output, text(written.message())));
    return 0;
}

}  // namespace kd4
