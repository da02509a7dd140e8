#include "import/definition_modes.h"

#include <algorithm>

#include "core/state/editing_state.h"

namespace kd4 {

bool modeFits(const DefinitionMode& mode) {
    return !mode.channels.empty() && mode.channels.size() <= static_cast<std::size_t>(kChannelCount);
}

std::optional<std::size_t> proposedMode(const Definition& definition) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < definition.modes.size(); ++i) {
        const DefinitionMode& mode = definition.modes[i];
        if (modeFits(mode) && (!best || mode.channels.size() > definition.modes[*best].channels.size()))
            best = i;
    }
    return best;
}

std::size_t fittingModes(const Definition& definition) {
    return static_cast<std::size_t>(
        std::count_if(definition.modes.begin(), definition.modes.end(), modeFits));
}

QString noFittingModeReason() {
    return QStringLiteral("none of its modes has 1 to %1 channels").arg(kChannelCount);
}

std::variant<std::size_t, QString> chooseMode(const Definition& definition,
                                              const std::optional<QString>& name) {
    if (!name) {
        if (const auto proposed = proposedMode(definition)) return *proposed;
        return noFittingModeReason();
    }
    for (std::size_t i = 0; i < definition.modes.size(); ++i)
        if (definition.modes[i].name == *name) return i;
    return QStringLiteral("it has no mode named \"%1\"").arg(*name);
}

}  // namespace kd4
