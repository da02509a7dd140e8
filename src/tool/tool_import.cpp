#include "tool/tool_import.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/profile/open_command.h"
#include "core/profile/save_commands.h"
#include "import/definition_conversion.h"
#include "import/definition_labels.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"
#include "qt_core/gbk.h"
#include "qt_core/platform_files.h"
#include "tool/tool_progress.h"

namespace kd4 {

namespace {

// What became of one definition.
struct Outcome {
    bool converted = false;
    bool skipped = false;  // its profile exists and is kept: no refusal
    QString target;
    std::string bytes;        // the profile to write there
    QStringList notes;        // the refusal or why it was skipped, or the changes and the renaming
    QStringList explanation;  // --explain: the mode, each channel, what needs a look
    bool changed = false;     // channels were made Generic Channel to fit the limits
};

// A definition that became no profile, and why.
Outcome refused(const QString& reason) {
    return {false, false, {}, {}, {reason}, {}, false};
}

// "<manufacturer>-<model>.LDF", with every character that a file name should not carry made "_".
QString fileNameFor(const Definition& definition) {
    static const QRegularExpression unsafe(QStringLiteral("[^\\p{L}\\p{N}._+-]+"));
    QString name = QStringLiteral("%1-%2").arg(definition.manufacturer, definition.model);
    name.replace(unsafe, QStringLiteral("_"));
    return name + QStringLiteral(".LDF");
}

// The file a target names, whatever its spelling: two targets with one identity are one file.
QString identityOf(const QString& target) {
    const QFileInfo info(replacedFileOf(target.toStdString()));
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

class Importer {
public:
    explicit Importer(const ImportRequest& request) : request_(request) {
        for (const QString& input : request.definitions)
            if (const auto id = fileIdOf(input.toStdString())) definitions_.insert(*id);
    }

    Outcome importOne(const QString& file) {
        if (isProfileFileName(file.toStdString()))
            return refused(
                QStringLiteral("it is a profile, not a fixture definition; 'kd4-profile-tool check' "
                               "checks it"));
        const Result<std::string> read = readWholeFile(file.toStdString());
        if (!read)
            return refused(QStringLiteral("cannot be read: ") + QString::fromStdString(read.message()));
        const auto parsed = readDefinition(QByteArray::fromStdString(*read));
        if (!parsed)
            return refused(
                QStringLiteral("line %1: %2").arg(parsed.refusal().line).arg(parsed.refusal().what));
        const Definition& definition = parsed.value();

        const auto mode = chooseMode(definition, request_.mode);
        if (!mode) return refused(mode.refusal());
        const auto conversion = convertDefinition(definition, mode.value());
        if (!conversion) return refused(conversion.refusal());
        ConvertedProfile converted = conversion.value();

        // As the editor saves it: "-o spot" writes spot.LDF.
        const QString target = request_.outDir.isEmpty()
                                   ? QString::fromStdString(profileFileNameFor(request_.output.toStdString()))
                                   : QDir(request_.outDir).filePath(fileNameFor(definition));
        // A profile never replaces a definition of the run, nor another profile of it.
        const std::optional<FileId> existing = fileIdOf(target.toStdString());
        if (existing && definitions_.contains(*existing))
            return refused(
                QStringLiteral("%1 is a definition of this run; it is never replaced").arg(target));
        const QString identity = identityOf(target);
        if (written_.contains(identity))
            return refused(QStringLiteral("%1 was written for another definition of this run").arg(target));
        if (!request_.force && existing)
            return {false, true, target, {}, {QStringLiteral("%1 exists; --force replaces it").arg(target)},
                    {},    false};
        written_.insert(identity);
        // With --explain the changes are among the lines that need a look, said once there.
        QStringList notes;
        if (!request_.explain)
            for (const LimitChange& change : converted.changes)
                notes << changeLine(change);
        if (const auto renamed = nameOnce(converted, definition.model)) notes.append(*renamed);
        return {true,
                false,
                target,
                converted.bytes,
                notes,
                request_.explain ? explanationOf(definition, mode.value(), converted) : QStringList(),
                !converted.changes.empty()};
    }

private:
    // Gives the profile a fixture name that no other profile of the run has: the shortened model,
    // else the name numbered. Returns the note that says so, or nothing when the name was free.
    std::optional<QString> nameOnce(ConvertedProfile& converted, const QString& model) {
        const std::string name = converted.profile.name;
        std::string unique = name;
        if (names_.contains(unique)) unique = shortFixtureName(model);
        for (int n = 2; unique.empty() || names_.contains(unique); ++n)
            unique = numberedName(name, n);
        names_.insert(unique);
        if (unique == name) return std::nullopt;
        renameProfile(converted, unique);
        return QStringLiteral("the fixture name \"%1\" is another profile's of this run; named \"%2\"")
            .arg(fromGbk(name), fromGbk(unique));
    }

    static QStringList explanationOf(const Definition& definition, std::size_t mode,
                                     const ConvertedProfile& converted) {
        QStringList lines{QStringLiteral("mode \"%1\", fixture name \"%2\"")
                              .arg(definition.modes[mode].name, fromGbk(converted.profile.name))};
        for (const QString& line : converted.explanation)
            lines.append(QStringLiteral("  ") + line);
        for (const QString& look : converted.looks)
            lines.append(QStringLiteral("  needs a look: ") + look);
        return lines;
    }

    const ImportRequest& request_;
    std::set<FileId> definitions_;  // the files of the run's definitions, found once
    std::set<QString> written_;
    std::set<std::string> names_;
};

// Writes the profiles of the definitions converted, all at once so that the disk is synced once;
// one that cannot be written is refused.
void writeProfiles(std::vector<Outcome>& outcomes) {
    std::vector<FileToWrite> files;
    std::vector<Outcome*> writing;
    for (Outcome& outcome : outcomes) {
        if (!outcome.converted) continue;
        files.push_back({outcome.target.toStdString(), outcome.bytes});
        writing.push_back(&outcome);
    }
    const std::vector<Result<Done>> results = writeFilesSafely(files);
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i]) continue;
        *writing[i] = refused(QStringLiteral("cannot write %1: %2")
                                  .arg(writing[i]->target, QString::fromStdString(results[i].message())));
    }
}

// The folder of --out-dir, made when it is missing; or why no profile can be written into it, said
// once before anything is converted.
std::optional<QString> prepareFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) {
        if (QDir().mkpath(folder)) return std::nullopt;
        return QStringLiteral("%1 cannot be made").arg(folder);
    }
    if (!info.isDir()) return QStringLiteral("%1 is not a folder").arg(folder);
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("%1 cannot be written (%2)")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}

// Why the output or the folder given cannot take the profiles, said once before anything is
// converted; nothing when they can.
std::optional<QString> outputProblem(const ImportRequest& request) {
    if (!request.outDir.isEmpty()) return prepareFolder(request.outDir);
    if (QFileInfo(request.output).isDir())
        return QStringLiteral("%1 is a folder; --out-dir %1 writes one profile per definition there")
            .arg(request.output);
    return std::nullopt;
}

}  // namespace

int importDefinitions(const ImportRequest& request, QTextStream& out, QTextStream& err) {
    if (const std::optional<QString> problem = outputProblem(request)) {
        err << "kd4-profile-tool: " << *problem << Qt::endl;
        return 1;
    }
    Importer importer(request);
    ProgressBar progress(err, static_cast<int>(request.definitions.size()));
    std::vector<Outcome> outcomes;
    for (qsizetype i = 0; i < request.definitions.size(); ++i) {
        progress.show(static_cast<int>(i));
        outcomes.push_back(importer.importOne(request.definitions[i]));
    }
    writeProfiles(outcomes);
    progress.clear();

    QStringList refusals, changes;
    qsizetype converted = 0, changed = 0, skipped = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& outcome = outcomes[i];
        for (const QString& note : outcome.notes)
            (outcome.converted || outcome.skipped ? changes : refusals)
                .append(request.definitions[static_cast<qsizetype>(i)] + QStringLiteral(": ") + note);
        for (const QString& line : outcome.explanation)
            out << request.definitions[static_cast<qsizetype>(i)] << ": " << line << Qt::endl;
        if (outcome.converted) ++converted;
        if (outcome.skipped) ++skipped;
        if (outcome.converted && outcome.changed) ++changed;
    }
    for (const QString& line : changes + refusals)
        err << line << Qt::endl;
    const qsizetype refused = request.definitions.size() - converted - skipped;
    if (!request.outDir.isEmpty())
        out << converted << " converted (" << changed << " changed to fit the limits), " << skipped
            << " skipped, " << refused << " refused" << Qt::endl;
    // A profile kept as it was is no failure: it is what a run without --force promises.
    return refused == 0 ? 0 : 1;
}

}  // namespace kd4
