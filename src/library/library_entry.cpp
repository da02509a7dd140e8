/*
 * Condenses the bytes of a fixture definition into a library entry and words that entry for
 * display. The bytes are parsed twice: in full by readDefinition, then again up to the type. The
 * path is not filled in here, so findLine relies on the caller having set it. The text functions
 * put a reason where the mode list would be when no mode fits.
 */
#include "library/library_entry.h"

#include <algorithm>

#include <QStringList>
#include <QXmlStreamReader>

#include "import/definition_modes.h"
#include "import/definition_reader.h"

namespace kd4 {

namespace {

// The definition's <Type>, which the import has no use for; it sits near the top of a file, so the
// reader stops there.
QString typeOf(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    // Steps into the root element, so that the loop below visits its direct children.
    if (!xml.readNextStartElement()) return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Type") return xml.readElementText().trimmed();
        // Consumes the whole child, so a Type nested deeper is not taken for the fixture's own.
        xml.skipCurrentElement();
    }
    return {};
}

QString makerAndModel(const LibraryEntry& entry) {
    return entry.maker.isEmpty() ? entry.model : entry.maker + u' ' + entry.model;
}

// The fitting modes as "NAME n<unit>", joined by commas; empty when none fits.
QString fittingModes(const LibraryEntry& entry, const QString& unit) {
    // A fitting mode "Basic" of 16 channels reads "Basic 16 channels" with the unit " channels",
    // and "Basic 16" with an empty one.
    QStringList modes;
    for (const LibraryMode& mode : entry.modes)
        if (mode.fits) modes << mode.name + u' ' + QString::number(mode.channels) + unit;
    return modes.join(QStringLiteral(", "));
}

}  // namespace

std::optional<LibraryEntry> readLibraryEntry(const QByteArray& bytes) {
    const auto parsed = readDefinition(bytes);
    // The error's line and reason are dropped; the caller learns only that there is no entry.
    if (!parsed) return std::nullopt;
    const Definition& definition = parsed.value();
    LibraryEntry entry;
    entry.readable = true;
    entry.maker = definition.manufacturer;
    entry.model = definition.model;
    entry.type = typeOf(bytes);
    // Modes that do not fit are kept too, marked as such, so readers of the list must check the
    // flag.
    for (const DefinitionMode& mode : definition.modes)
        entry.modes.push_back({mode.name, static_cast<int>(mode.channels.size()), modeFits(mode)});
    return entry;
}

// An entry without modes counts as having none that fits.
bool hasFittingMode(const LibraryEntry& entry) {
    return std::any_of(entry.modes.begin(), entry.modes.end(),
                       [](const LibraryMode& mode) { return mode.fits; });
}

QString fittingModesText(const LibraryEntry& entry) {
    return hasFittingMode(entry) ? fittingModes(entry, QStringLiteral(" channels")) : noFittingModeReason();
}

QString nameText(const LibraryEntry& entry) {
    return entry.type.isEmpty() ? makerAndModel(entry)
                                : makerAndModel(entry) + QStringLiteral(", ") + entry.type;
}

QString rowText(const LibraryEntry& entry) {
    return nameText(entry) + QStringLiteral(", ") +
           (hasFittingMode(entry) ? QStringLiteral("modes: ") + fittingModesText(entry)
                                  : noFittingModeReason());
}

// Gives "PATH: MODEL (TYPE; Basic 16)" for an entry without a maker; without a type the brackets
// hold the modes alone.
QString findLine(const LibraryEntry& entry) {
    const QString modes = hasFittingMode(entry) ? fittingModes(entry, {}) : noFittingModeReason();
    const QString inside = entry.type.isEmpty() ? modes : entry.type + QStringLiteral("; ") + modes;
    // One call fills all three places, so a "%2" inside a path or name is not replaced in turn.
    return QStringLiteral("%1: %2 (%3)").arg(entry.path, makerAndModel(entry), inside);
}

}  // namespace kd4
