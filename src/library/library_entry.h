#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace kd4 {

// One mode of a library definition, as a list row names it.
struct LibraryMode {
    QString name;
    int channels = 0;
    bool fits = false;  // whether the import can take it (modeFits)

    bool operator==(const LibraryMode&) const = default;
};

// What the library shows of one definition file, without its conversion: enough to find it and to
// tell which of its modes an import can take.
struct LibraryEntry {
    QString path;
    qint64 size = 0;
    qint64 modified = 0;    // the file's modification time, in milliseconds since 1970
    bool readable = false;  // false: the import's reader refuses the file, and nothing else is known
    QString maker;
    QString model;
    QString type;  // "Moving Head", "Color Changer" ..., or empty
    std::vector<LibraryMode> modes;

    bool operator==(const LibraryEntry&) const = default;
};

// The maker, model, type and modes of a definition, read by the import's own reader, so that what
// the library lists is what the import reads; nothing for bytes the reader refuses.
std::optional<LibraryEntry> readLibraryEntry(const QByteArray& bytes);

// Whether any mode of the entry can be imported.
bool hasFittingMode(const LibraryEntry& entry);

// The modes that fit, each with its channel count ("Standard 16 channels, Vector 20 channels"), or
// why none does.
QString fittingModesText(const LibraryEntry& entry);

// The maker, model and type: "Clay Paky Sharpy, Moving Head".
QString nameText(const LibraryEntry& entry);

// The row of the library window, as a screen reader says it: "Clay Paky Sharpy, Moving Head, modes:
// Standard 16 channels", or the reason in place of the modes when none fits.
QString rowText(const LibraryEntry& entry);

// The line of the tool's `find`: "PATH: MAKER MODEL (TYPE; MODE n, MODE n)", the fitting modes with
// their channel counts, or the reason when none fits.
QString findLine(const LibraryEntry& entry);

}  // namespace kd4
