/*
 * Brings a fixture definition into the editor: the file is read and parsed, a mode is settled, and
 * that mode is converted and applied. Each step that can fail returns before applyConverted, so
 * the editing state is passed on for change only once a complete profile exists.
 */
#include "import/definition_import.h"

#include <QByteArray>

#include "core/profile/open_command.h"
#include "core/profile/profile_apply.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"

namespace kd4 {

bool isDefinitionFileName(std::string_view name) {
    return hasExtensionInAnyCase(name, ".qxf");
}

// True means that the profile was applied; false covers a failure as well as a mode question left
// without an answer.
bool importDefinitionFile(EditingState& state, Platform& platform, const std::string& name,
                          const ModeQuestion& askMode) {
    const auto refuse = [&](const QString& why) {
        platform.showError(name + " cannot be imported: " + withFullStop(why.toStdString()));
        return false;
    };
    const std::optional<std::string> bytes = readFileToOpen(platform, name);
    if (!bytes) return false;
    const auto parsed = readDefinition(QByteArray::fromStdString(*bytes));
    if (!parsed) {
        const DefinitionError& error = parsed.refusal();
        platform.showError(name + " is not a valid fixture definition.\nLine " + std::to_string(error.line) +
                           ": " + withFullStop(error.what.toStdString()));
        return false;
    }
    const Definition& definition = parsed.value();

    const std::optional<std::size_t> proposed = proposedMode(definition);
    if (!proposed) return refuse(noFittingModeReason());
    // With a single fitting mode there is nothing to ask, so the proposed one is taken.
    const std::optional<std::size_t> mode =
        fittingModes(definition) == 1 ? proposed : askMode(definition, *proposed);
    // No answer is the user's choice, not an error, so no message is shown here.
    if (!mode) return false;

    const auto conversion = convertDefinition(definition, *mode);
    if (!conversion) return refuse(conversion.refusal());
    applyConverted(state, platform, conversion.value());
    return true;
}

// The state changes first, then at most one message follows, and none when both texts are empty.
void applyConverted(EditingState& state, Platform& platform, const ConvertedProfile& converted) {
    // The conversion has checked the profile as Save would: its builds stop at no limit.
    applyProfile(state, converted.profile);
    // The changes counted, and apart from them the channels to look at and why: news, not an error.
    const QString changes = changesMessage(converted.changes);
    const QString looks = looksMessage(converted);
    // With one text empty, joining the two gives just the other; the blank line is added only
    // between two real texts.
    if (!changes.isEmpty() || !looks.isEmpty())
        platform.showInformation((changes.isEmpty() || looks.isEmpty()
                                      ? changes + looks
                                      : changes + QStringLiteral("\n\n") + looks)
                                     .toStdString());
}

}  // namespace kd4
