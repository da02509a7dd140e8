#include "import/definition_modes.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include <QStringList>

#include "core/fixture/trait_catalogue.h"
#include "core/state/editing_state.h"
#include "import/definition_conversion.h"

namespace kd4 {

bool modeFits(const DefinitionMode& mode) {
    return !mode.channels.empty() && mode.channels.size() <= static_cast<std::size_t>(kChannelCount);
}

namespace {

bool hasTrait(const std::vector<int>& traits, int t) {
    return std::find(traits.begin(), traits.end(), t) != traits.end();
}

}  // namespace

std::optional<std::size_t> proposedMode(const Definition& definition) {
    const std::vector<ModeTraits> modes = traitsOfModes(definition);
    // What makes a mode better, most important first: the most channels that keep a real trait
    // after the limits (a channel that ends Generic counts nothing), then a dimmer and a shutter,
    // then the fewest channels that end Generic; the first in the file on a tie.
    const auto rank = [](const ModeTraits& mode) {
        const auto generic = std::count(mode.traits.begin(), mode.traits.end(), trait::Generic);
        const auto real = static_cast<std::ptrdiff_t>(mode.traits.size()) - generic;
        const bool whole =
            hasTrait(mode.traits, trait::Dimmer) && hasTrait(mode.traits, trait::ShutterStrobe);
        return std::tuple(real, whole, -generic);
    };
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modeFits(definition.modes[i]) && (!best || rank(modes[i]) > rank(modes[*best]))) best = i;
    return best;
}

std::size_t fittingModes(const Definition& definition) {
    return static_cast<std::size_t>(
        std::count_if(definition.modes.begin(), definition.modes.end(), modeFits));
}

QString noFittingModeReason() {
    return QStringLiteral("none of its modes has 1 to %1 channels").arg(kChannelCount);
}

Result<std::size_t, QString> chooseMode(const Definition& definition, const std::optional<QString>& name) {
    if (!name) {
        if (const auto proposed = proposedMode(definition)) return *proposed;
        return noFittingModeReason();
    }
    for (std::size_t i = 0; i < definition.modes.size(); ++i)
        if (definition.modes[i].name.compare(*name, Qt::CaseInsensitive) == 0) return i;
    QStringList names;
    for (const DefinitionMode& mode : definition.modes)
        names.append(QStringLiteral("\"%1\"").arg(mode.name));
    return QStringLiteral("it has no mode named \"%1\"; its modes are %2")
        .arg(*name, names.join(QStringLiteral(", ")));
}

}  // namespace kd4
