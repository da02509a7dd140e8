#include "tool/tool_import.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <variant>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/profile/open_command.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"
#include "qt_core/platform_files.h"
#include "tool/tool_progress.h"

namespace kd4 {

namespace {

// What became of one definition.
struct Outcome {
    bool converted = false;
    bool skipped = false;  // its profile exists and is kept: no refusal
    QString target;
    std::string bytes;  // the profile to write there
    QStringList notes;  // the refusal or why it was skipped, or the channels changed to fit the limits
};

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
    explicit Importer(const ImportRequest& request) : request_(request) {}

    Outcome importOne(const QString& file) {
        if (isProfileFileName(file.toStdString()))
            return refused(
                QStringLiteral("it is a profile, not a fixture definition; 'kd4-profile-tool check' "
                               "checks it"));
        const Platform::ReadResult read = readWholeFile(file.toStdString());
        if (!read.ok) return refused(QStringLiteral("cannot be read: ") + QString::fromStdString(read.error));
        const auto parsed = readDefinition(QByteArray::fromStdString(read.bytes));
        if (const auto* error = std::get_if<DefinitionError>(&parsed))
            return refused(QStringLiteral("line %1: %2").arg(error->line).arg(error->what));
        const Definition& definition = std::get<Definition>(parsed);

        const auto mode = chooseMode(definition, request_.mode);
        if (const auto* reason = std::get_if<QString>(&mode)) return refused(*reason);
        const auto conversion = convertDefinition(definition, std::get<std::size_t>(mode));
        if (const auto* refusal = std::get_if<ConversionRefusal>(&conversion))
            return refused(refusal->reason);
        const ConvertedProfile& converted = std::get<ConvertedProfile>(conversion);

        const QString target = request_.outDir.isEmpty()
                                   ? request_.output
                                   : QDir(request_.outDir).filePath(fileNameFor(definition));
        // A profile never replaces a definition of the run, nor another profile of it.
        for (const QString& input : request_.definitions)
            if (sameFile(target.toStdString(), input.toStdString()))
                return refused(
                    QStringLiteral("%1 is a definition of this run; it is never replaced").arg(target));
        const QString identity = identityOf(target);
        if (written_.contains(identity))
            return refused(QStringLiteral("%1 was written for another definition of this run").arg(target));
        if (!request_.force && QFileInfo::exists(target))
            return {false, true, target, {}, {QStringLiteral("%1 exists; --force replaces it").arg(target)}};
        written_.insert(identity);
        QStringList changes;
        for (const LimitChange& change : converted.changes)
            changes << changeLine(change);
        return {true, false, target, converted.bytes, changes};
    }

private:
    static Outcome refused(const QString& reason) { return {false, false, {}, {}, {reason}}; }

    const ImportRequest& request_;
    std::set<QString> written_;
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
    const std::vector<Platform::WriteResult> results = writeFilesSafely(files);
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].ok) continue;
        *writing[i] = {false,
                       false,
                       {},
                       {},
                       {QStringLiteral("cannot write %1: %2")
                            .arg(writing[i]->target, QString::fromStdString(results[i].error))}};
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

}  // namespace

int importDefinitions(const ImportRequest& request, QTextStream& out, QTextStream& err) {
    if (!request.outDir.isEmpty())
        if (const std::optional<QString> problem = prepareFolder(request.outDir)) {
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
        if (outcome.converted) ++converted;
        if (outcome.skipped) ++skipped;
        if (outcome.converted && !outcome.notes.isEmpty()) ++changed;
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
