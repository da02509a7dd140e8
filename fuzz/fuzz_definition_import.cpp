#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/state/editing_state.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"

namespace {

// What every import must hold, whatever the definition was: a profile within the format whose
// file Open reads back to the same profile, and which the editor holds as it is.
bool soundImport(const kd4::ConvertedProfile& converted) {
    const kd4::Profile& profile = converted.profile;
    if (profile.name.empty() || profile.name.size() > 8) return false;
    if (profile.channels.empty() || profile.channels.size() > 36) return false;
    for (const kd4::ProfileChannel& channel : profile.channels)
        if (channel.trait < 1 || channel.trait > 45 || channel.label.empty() || channel.label.size() > 6)
            return false;
    kd4::EditingState opened;
    kd4::applyProfile(opened, profile);
    if (kd4::profileOf(opened).value() != profile) return false;
    const auto reread = kd4::parseProfile(converted.bytes);
    return reread && *reread == profile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto parsed = kd4::readDefinition(bytes);
    if (!parsed) {
        const kd4::DefinitionError& error = parsed.refusal();
        if (error.line < 1 || error.what.isEmpty()) std::abort();
        return 0;
    }
    const kd4::Definition& definition = parsed.value();
    for (const kd4::DefinitionMode& mode : definition.modes)
        for (const int channel : mode.channels)
            if (channel < 0 || static_cast<std::size_t>(channel) >= definition.channels.size()) std::abort();
    // Every mode either converts soundly or is refused with a reason; one that does not fit is
    // always refused.
    for (std::size_t mode = 0; mode < definition.modes.size(); ++mode) {
        const auto conversion = kd4::convertDefinition(definition, mode);
        if (!conversion) {
            if (conversion.refusal().isEmpty()) std::abort();
            continue;
        }
        if (!kd4::modeFits(definition.modes[mode]) || !soundImport(conversion.value())) std::abort();
    }
    return 0;
}
