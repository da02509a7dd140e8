/*
 * Works out the DMX value a channel gets as its default, together with a text that says where the
 * value came from. chooseDefault tries the sources in a fixed order and the first that applies
 * wins: a locked table trait, the definition's own value, then a search through the channel's
 * capability ranges that depends on the trait. Each search is handed the trait's catalogue default
 * and gives it back unchanged when no range suits better, so a value always comes out.
 */
#include "import/definition_defaults.h"

#include <algorithm>
#include <string>

#include "core/fixture/trait_catalogue.h"
#include "import/definition_capabilities.h"
#include "import/definition_words.h"

namespace kd4 {

namespace {

// The traits of a channel that runs something (a macro, a program, an effect) when it is not at its
// range that does nothing.
bool runsSomething(int t) {
    switch (t) {
        case trait::PanTiltMacro:
        case trait::Effect:
        case trait::EffectRotate:
        case trait::EffectMacro:
        case trait::PrismMacro:
        case trait::ColorMacro:
        case trait::Laser:
        case trait::LaserRotate:
        case trait::Program:
        // A channel that a limit turned into Generic Channel arrives here with this trait, so it
        // is still searched for a range at rest.
        case trait::Generic:
            return true;
        default:
            return false;
    }
}

bool turns(int t) {
    return t == trait::EffectRotate || t == trait::LaserRotate;
}

// Relies on the position traits having consecutive numbers from Pan to TiltFine; a trait numbered
// between them would count as a position too.
bool isPosition(int t) {
    return t >= trait::Pan && t <= trait::TiltFine;
}

// Both ends of a range belong to it, and the first match wins where ranges overlap. Null means
// that the value lies in no range.
const DefinitionCapability* capabilityAt(const DefinitionChannel& channel, int value) {
    for (const DefinitionCapability& capability : channel.capabilities)
        if (capability.min <= value && value <= capability.max) return &capability;
    return nullptr;
}

template <typename Wanted>
const DefinitionCapability* firstThat(const DefinitionChannel& channel, Wanted wanted) {
    for (const DefinitionCapability& capability : channel.capabilities)
        if (wanted(capability)) return &capability;
    return nullptr;
}

// A range with a preset counts as known, one with only a text as guessed; callers that infer more
// than the range says set the flag themselves.
DefaultChoice fromCapability(const DefinitionCapability& capability, int value) {
    const QString source =
        capability.preset.isEmpty()
            ? QStringLiteral("capability \"%1\"").arg(capability.text)
            : QStringLiteral("capability \"%1\" (%2)").arg(capability.text, capability.preset);
    return {value, source, capability.preset.isEmpty()};
}

DefaultChoice shutterDefault(const DefinitionChannel& channel, const DefaultChoice& trait) {
    if (const auto* open = firstThat(channel, opensTheShutter)) return fromCapability(*open, open->min);
    const DefinitionCapability* atRest = capabilityAt(channel, trait.value);
    // A default that lies outside the closed ranges stays, even when no range is recognised as
    // open.
    if (!atRest || !closesTheShutter(*atRest)) return trait;
    // No range says open: a closed one never, a steady one before a strobe or a program.
    const auto steady = [](const DefinitionCapability& c) {
        return !closesTheShutter(c) && !isAutomatic(c) &&
               !says(c.text, u"strobe|strobing|pulse|flash|random|ramp|sound|lightning");
    };
    const auto* notClosed = firstThat(channel, steady);
    // Second pass: any range that is not closed, even a strobe, is taken before a default that
    // keeps the shutter shut.
    if (!notClosed)
        notClosed = firstThat(channel, [](const DefinitionCapability& c) { return !closesTheShutter(c); });
    if (notClosed) {
        DefaultChoice choice = fromCapability(*notClosed, notClosed->min);
        choice.guessed = true;
        return choice;
    }
    return trait;
}

DefaultChoice positionDefault(const DefinitionChannel& channel, const DefaultChoice& trait, bool laser) {
    const DefinitionCapability* atRest = capabilityAt(channel, trait.value);
    // A laser skips this test and goes on to its manual range even when the trait's default starts
    // nothing automatic.
    if (!laser && (!atRest || !isAutomatic(*atRest))) return trait;
    if (const auto* manual = firstThat(channel, isManual)) {
        // The division rounds down: a manual range of 0 to 127 gives 63.
        DefaultChoice choice = fromCapability(*manual, (manual->min + manual->max) / 2);
        choice.source = QStringLiteral("the middle of ") + choice.source;
        choice.guessed = true;
        return choice;
    }
    return trait;
}

// The range of a mode channel that hands the fixture to the controller: "DMX mode", "DMX control".
bool isDmxMode(const DefinitionCapability& capability) {
    const QStringList words = wordsOf(capability.text);
    return !words.isEmpty() && (words.front() == u"dmx" || says(capability.text, u"dmx+mode|control|manual"));
}

DefaultChoice restingDefault(const DefinitionChannel& channel, const DefaultChoice& trait, bool turning) {
    const auto rests = [turning](const DefinitionCapability& c) { return isRest(c, turning); };
    const DefinitionCapability* atRest = capabilityAt(channel, trait.value);
    // A level ("Fan speed 0-100%") rests where it is; a range that starts something does not.
    if (!atRest || rests(*atRest) || meansNothing(*atRest) ||
        !says(atRest->text,
              u"reset|lamp|macro|program|programme|effect|chase|mode|test|demo|auto|sound|show|"
              u"pattern|random|rotat|movement|move|wave|circle|dynamic|scan|sequence"))
        return trait;
    // With a trait default of 0 inside "Auto program" 0-127 and a range at rest from 128 to 255,
    // the result is 128.
    if (const auto* nothing = firstThat(channel, rests)) return fromCapability(*nothing, nothing->min);
    return trait;
}

}  // namespace

DefaultChoice chooseDefault(const DefinitionChannel& channel, int t, const DefinitionTraits& definition) {
    // Comes before the definition's own value, which therefore cannot move a locked channel off 0.
    if (isTableTrait(t)) return {0, QStringLiteral("the trait (locked)")};
    // A given 0 counts as a value; 300 becomes 255.
    if (channel.defaultValue)
        return {std::clamp(*channel.defaultValue, 0, 255), QStringLiteral("the definition's Default")};
    // The trait number indexes the catalogue directly, so it must be a valid one.
    const DefaultChoice trait{std::stoi(std::string(kTraits[static_cast<std::size_t>(t)].defaultValue)),
                              QStringLiteral("the trait")};
    if (t == trait::ShutterStrobe) return shutterDefault(channel, trait);
    if (isPosition(t)) return positionDefault(channel, trait, definition.laser);
    // Tried before restingDefault, so a DMX range wins over one that does nothing. On a laser the
    // channel's name does not matter.
    if (runsSomething(t) && (definition.laser || says(channel.name, u"mode|modes|control|function")))
        if (const auto* dmx = firstThat(channel, isDmxMode)) {
            DefaultChoice choice = fromCapability(*dmx, dmx->min);
            choice.guessed = true;
            return choice;
        }
    if (runsSomething(t)) return restingDefault(channel, trait, turns(t));
    return trait;
}

}  // namespace kd4
