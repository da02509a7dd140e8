#include <variant>

#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"

namespace {

// Where Debian's qlcplus-data package puts its fixture library.
constexpr char kLibrary[] = "/usr/share/qlcplus/fixtures";

// The import of a definition in the mode the tool takes, or why it is refused.
std::variant<kd4::ConvertedProfile, QString> importOf(const QByteArray& bytes) {
    const auto parsed = kd4::readDefinition(bytes);
    if (const auto* error = std::get_if<kd4::DefinitionError>(&parsed))
        return QStringLiteral("line %1: %2").arg(error->line).arg(error->what);
    const kd4::Definition& definition = std::get<kd4::Definition>(parsed);
    const auto mode = kd4::chooseMode(definition, std::nullopt);
    if (const auto* reason = std::get_if<QString>(&mode)) return *reason;
    auto conversion = kd4::convertDefinition(definition, std::get<std::size_t>(mode));
    if (const auto* refusal = std::get_if<kd4::ConversionRefusal>(&conversion)) return refusal->reason;
    return std::get<kd4::ConvertedProfile>(std::move(conversion));
}

// What check finds wrong with a profile file, or that it does not open back to its bytes; empty
// for a good file.
QString problemOf(const std::string& bytes) {
    const auto parsed = kd4::parseProfile(bytes);
    if (const auto* error = std::get_if<kd4::ProfileError>(&parsed))
        return QStringLiteral("%1: %2").arg(error->line).arg(QString::fromStdString(error->what));
    kd4::EditingState state;
    const std::vector<std::string> messages = kd4::applyProfile(state, std::get<kd4::Profile>(parsed));
    if (!messages.empty()) return QString::fromStdString(messages.front());
    if (const auto refusal = kd4::validateProfile(state)) return QString::fromStdString(refusal->message);
    if (kd4::composeProfile(kd4::profileOf(state)) != bytes)
        return QStringLiteral("does not open back to the same bytes");
    return {};
}

}  // namespace

class TestDefinitionLibrary : public QObject {
    Q_OBJECT

private slots:
    // Every definition of the library either becomes a profile that check passes and that opens
    // back to the same bytes, or is refused with a reason.
    void everyDefinitionConvertsOrIsRefused() {
        if (!QFile::exists(QString::fromLatin1(kLibrary))) QSKIP("the QLC+ fixture library is not installed");
        int converted = 0, changed = 0, refused = 0;
        QDirIterator files(QString::fromLatin1(kLibrary), {QStringLiteral("*.qxf")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const auto outcome = importOf(file.readAll());
            if (const auto* reason = std::get_if<QString>(&outcome)) {
                QVERIFY2(!reason->isEmpty(), qPrintable(path));
                ++refused;
                continue;
            }
            const kd4::ConvertedProfile& profile = std::get<kd4::ConvertedProfile>(outcome);
            const QString problem = problemOf(profile.bytes);
            QVERIFY2(problem.isEmpty(), qPrintable(path + QStringLiteral(": ") + problem));
            ++converted;
            if (!profile.changes.empty()) ++changed;
        }
        qInfo("%d definitions converted (%d changed to fit the limits), %d refused", converted, changed,
              refused);
        QVERIFY(converted > 0);
    }
};

QTEST_GUILESS_MAIN(TestDefinitionLibrary)
#include "tst_definition_library.moc"
