#include "import/definition_traits.h"

#include <array>
#include <string_view>

#include "core/fixture/trait_catalogue.h"
#include "import/definition_capabilities.h"
#include "import/definition_words.h"

namespace kd4 {

namespace {

// Where a rule looks: the channel's Preset, its Group with its Byte, or only its name (any preset or
// group, byte 0).
enum class From { Preset, Group, Name };

// What else a rule needs besides its preset, group and name.
enum class Needs {
    Nothing,
    Moves,      // a channel of the definition drives pan or tilt
    GoboSlots,  // the channel's capabilities select gobos
};

struct TraitRule {
    From from;
    std::u16string_view key;     // the preset or the group; empty for a name rule
    int byte;                    // the byte a group rule takes (0 coarse, 1 fine)
    std::u16string_view colour;  // an "Intensity" rule: the Colour the channel names; empty: none
    std::u16string_view words;   // what the name must say (see says()); empty: anything
    Needs needs;
    int trait;
};

constexpr TraitRule preset(std::u16string_view key, int trait, Needs needs = Needs::Nothing) {
    return {From::Preset, key, 0, u"", u"", needs, trait};
}
constexpr TraitRule group(std::u16string_view key, int byte, std::u16string_view words, int trait,
                          Needs needs = Needs::Nothing) {
    return {From::Group, key, byte, u"", words, needs, trait};
}
constexpr TraitRule intensity(int byte, std::u16string_view colour, int trait) {
    return {From::Group, u"Intensity", byte, colour, u"", Needs::Nothing, trait};
}
constexpr TraitRule name(std::u16string_view words, int trait, Needs needs = Needs::Nothing) {
    return {From::Name, u"", 0, u"", words, needs, trait};
}

constexpr std::u16string_view kMovement = u"pan|tilt|p/t|move|movement|motion";
constexpr std::u16string_view kSwitches =
    u"mode|modes|function|functions|control|curve|curves|special|setting|settings|operating|switch|sound";

// The first rule that matches a channel gives its trait; a channel that none matches is a Generic
// Channel. A name that says plainly what the channel is comes before the groups' catch-all rules.
constexpr std::array kTraitRules = {
    // A fog, haze or pump output is no light, whatever its preset or group says.
    name(u"fog|haze|hazer|smoke|pump|fluid|fan", trait::Generic),

    preset(u"IntensityMasterDimmer", 11),
    preset(u"IntensityMasterDimmerFine", 12),
    preset(u"IntensityDimmer", 11),
    preset(u"IntensityDimmerFine", 12),
    preset(u"IntensityRed", 13),
    preset(u"IntensityRedFine", 14),
    preset(u"IntensityGreen", 15),
    preset(u"IntensityGreenFine", 16),
    preset(u"IntensityBlue", 17),
    preset(u"IntensityBlueFine", 18),
    preset(u"IntensityAmber", 19),
    preset(u"IntensityAmberFine", 20),
    preset(u"IntensityWhite", 21),
    preset(u"IntensityWhiteFine", 22),
    preset(u"IntensityUV", 23),
    preset(u"IntensityUVFine", 24),
    preset(u"IntensityCyan", 25),
    preset(u"IntensityCyanFine", 26),
    preset(u"IntensityMagenta", 27),
    preset(u"IntensityMagentaFine", 28),
    preset(u"IntensityYellow", 29),
    preset(u"IntensityYellowFine", 30),
    preset(u"PositionPan", 1),
    preset(u"PositionPanFine", 2),
    preset(u"PositionXAxis", 1),
    preset(u"PositionTilt", 3),
    preset(u"PositionTiltFine", 4),
    preset(u"PositionYAxis", 3),
    preset(u"SpeedPanTiltFastSlow", 5, Needs::Moves),
    preset(u"SpeedPanTiltSlowFast", 5, Needs::Moves),
    preset(u"SpeedPanFastSlow", 5, Needs::Moves),
    preset(u"SpeedPanSlowFast", 5, Needs::Moves),
    preset(u"SpeedTiltFastSlow", 5, Needs::Moves),
    preset(u"SpeedTiltSlowFast", 5, Needs::Moves),
    preset(u"ColorWheel", 7),
    preset(u"ColorMacro", 40),
    preset(u"GoboWheel", 8),
    preset(u"GoboIndex", 9),
    preset(u"ShutterStrobeSlowFast", 10),
    preset(u"ShutterStrobeFastSlow", 10),
    preset(u"BeamFocusNearFar", 32),
    preset(u"BeamFocusFarNear", 32),
    preset(u"ShutterIrisMinToMax", 34),
    preset(u"ShutterIrisMaxToMin", 34),
    preset(u"PrismRotationSlowFast", 38),
    preset(u"PrismRotationFastSlow", 38),

    group(u"Pan", 0, u"", 1),
    group(u"Pan", 1, u"", 2),
    group(u"Tilt", 0, u"", 3),
    group(u"Tilt", 1, u"", 4),
    intensity(0, u"Red", 13),
    intensity(1, u"Red", 14),
    intensity(0, u"Green", 15),
    intensity(1, u"Green", 16),
    intensity(0, u"Blue", 17),
    intensity(1, u"Blue", 18),
    intensity(0, u"Amber", 19),
    intensity(1, u"Amber", 20),
    intensity(0, u"White", 21),
    intensity(1, u"White", 22),
    intensity(0, u"UV", 23),
    intensity(1, u"UV", 24),
    intensity(0, u"Cyan", 25),
    intensity(1, u"Cyan", 26),
    intensity(0, u"Magenta", 27),
    intensity(1, u"Magenta", 28),
    intensity(0, u"Yellow", 29),
    intensity(1, u"Yellow", 30),
    // A speed is the pan/tilt speed only when it times the movement; a strobe rate is a strobe.
    group(u"Speed", 0, kMovement, 5, Needs::Moves),
    group(u"Speed", 0, u"strobe|flash|shutter", 10),

    group(u"Speed", 0, u"", trait::Generic),
    name(u"pan|tilt|p/t|move|movement|motion+speed|time", 5, Needs::Moves),
    name(u"pan|tilt|p/t|move|movement|motion+macro|program|pattern|auto|shape|figure|preset", 6,
         Needs::Moves),
    group(u"Effect", 0, kMovement, 6, Needs::Moves),
    group(u"Maintenance", 0, u"", trait::Generic),
    name(u"laser+rot", 42),
    name(u"frost", 33),
    name(u"iris", 34),
    name(u"focus", 32),
    // The catalogue has no zoom trait: a zoom channel stays a Generic Channel and keeps its name.
    name(u"zoom", trait::Generic),
    name(u"prism+macro", 39),
    name(u"prism", 38),
    name(u"blade|blades|barn|framing|shaper|shaping", 44),
    // A frame of the beam is a framing blade; a laser's frames are its pictures.
    group(u"Beam", 0, u"frame", 44),
    group(u"Shutter", 0, u"frame", 44),
    // Colour temperature is no colour wheel.
    name(u"cto|ctc|ctb|temperature|temp|kelvin|cct|balance", trait::Generic),

    group(u"Shutter", 0, u"", 10),
    group(u"Prism", 0, u"macro", 39),
    group(u"Prism", 0, u"", 38),
    // Built-in programs are the show; the speed or sensitivity of a program is not.
    group(u"Effect", 0, u"speed|sensitiv|time|fade", trait::Generic),
    group(u"Effect", 0, u"program|programs|programme|show|shows|auto", 31),
    group(u"Colour", 0, u"program|programs|programme|show|shows|auto", 31),
    // A channel that switches modes, curves or functions is none of its group's traits.
    name(kSwitches, trait::Generic),
    group(u"Colour", 0, u"macro|preset|presets", 40),
    group(u"Colour", 0, u"", 7),
    group(u"Gobo", 0, u"", 8, Needs::GoboSlots),
    group(u"Gobo", 0, u"rot|spin|index|turn", 9),
    group(u"Gobo", 0, u"speed|time", trait::Generic),
    group(u"Gobo", 0, u"", 8),
    // What a name says of a colour macro or a gobo rotation holds in any other group too.
    name(u"colour|color|colours|colors|cmy|cym|rgb+macro|macros", 40),
    name(u"gobo|gobos+rot|spin", 9),
    group(u"Effect", 0, u"macro", 37),
    group(u"Effect", 0, u"strobe|strobing|strobo", 10),
    group(u"Effect", 0, u"rot", 36),
    group(u"Effect", 0, u"laser", 41),
    group(u"Effect", 0, u"", 35),
    // An intensity without a colour is the dimmer, or a shutter when its name says only that.
    group(u"Intensity", 0, u"sound|program|auto|macro|speed|sensitiv", trait::Generic),
    group(u"Intensity", 0, u"dimmer|dim|intensity|master|brightness", 11),
    group(u"Intensity", 0, u"shutter|strobe|strobing", 10),
    intensity(0, u"", 11),
    intensity(1, u"", 12),

    name(u"strobe|shutter", 10),
    name(u"laser", 41),
};
static_assert(kTraitRules.front().trait == trait::Generic);

QStringView view(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

bool selectsGobos(const DefinitionChannel& channel) {
    int gobos = 0;
    for (const DefinitionCapability& capability : channel.capabilities) {
        const QString slot = slotOf(capability, Wheel::Gobo);
        if (!slot.isEmpty() && slot != u"open") ++gobos;
    }
    return gobos >= 2;
}

bool needsHold(Needs needs, const DefinitionChannel& channel, const DefinitionTraits& definition) {
    switch (needs) {
        case Needs::Nothing:
            return true;
        case Needs::Moves:
            return definition.moves;
        case Needs::GoboSlots:
            return selectsGobos(channel);
    }
    return false;
}

bool keyMatches(const TraitRule& rule, const DefinitionChannel& channel) {
    switch (rule.from) {
        case From::Preset:
            return channel.preset == view(rule.key);
        case From::Group:
            // The Colour condition is only the "Intensity" group's.
            return channel.group == view(rule.key) && channel.byte == rule.byte &&
                   (rule.key != u"Intensity" ||
                    channel.colour.compare(view(rule.colour), Qt::CaseInsensitive) == 0);
        case From::Name:
            return !isFineChannel(channel);
    }
    return false;
}

bool matches(const TraitRule& rule, const DefinitionChannel& channel, const QStringList& words,
             const QString& lowerName, const DefinitionTraits& definition) {
    return keyMatches(rule, channel) && (rule.words.empty() || says(words, lowerName, view(rule.words))) &&
           needsHold(rule.needs, channel, definition);
}

// "pan|tilt+macro" as a reader takes it: "pan" or "tilt", and "macro".
QString patternText(std::u16string_view pattern) {
    QStringList groups;
    for (const QStringView group : view(pattern).split(u'+')) {
        QStringList terms;
        for (const QStringView term : group.split(u'|'))
            terms.append(u'"' + term.toString() + u'"');
        groups.append(terms.join(QStringLiteral(" or ")));
    }
    return groups.join(QStringLiteral(", and "));
}

QString needsText(Needs needs) {
    switch (needs) {
        case Needs::Nothing:
            return {};
        case Needs::Moves:
            return QStringLiteral("the fixture has pan or tilt");
        case Needs::GoboSlots:
            return QStringLiteral("its capabilities select gobos");
    }
    return {};
}

// What a rule asks besides its key, in words: the Colour of an "Intensity" rule (`noColour` for
// none; empty leaves it unsaid), what the name says (`said`; empty for anything) and what else it
// needs.
QStringList conditionsOf(const TraitRule& rule, const QString& noColour, const QString& said) {
    QStringList parts;
    if (rule.from == From::Group && rule.key == u"Intensity") {
        if (!rule.colour.empty())
            parts.append(QStringLiteral("Colour `%1`").arg(view(rule.colour)));
        else if (!noColour.isEmpty())
            parts.append(noColour);
    }
    if (!said.isEmpty()) parts.append(QStringLiteral("name says ") + said);
    if (rule.needs != Needs::Nothing) parts.append(needsText(rule.needs));
    return parts;
}

// Where a rule that matched took the trait from, with the words the name said.
QString sourceOf(const TraitRule& rule, const QStringList& words, const QString& lowerName) {
    QString source;
    switch (rule.from) {
        case From::Preset:
            source = QStringLiteral("preset \"%1\"").arg(view(rule.key));
            break;
        case From::Group:
            source = QStringLiteral("group \"%1\"").arg(view(rule.key));
            break;
        case From::Name:
            source = QStringLiteral("name");
            break;
    }
    QStringList said;
    if (!rule.words.empty())
        for (const QString& term : termsSaid(words, lowerName, view(rule.words)))
            said.append(u'"' + term + u'"');
    const QStringList conditions = conditionsOf(rule, {}, said.join(QStringLiteral(" and ")));
    return conditions.isEmpty()
               ? source
               : source + QStringLiteral(" (") + conditions.join(QStringLiteral("; ")) + u')';
}

QString traitName(int t) {
    return traitItemText(t).trimmed() + QStringLiteral(" (%1)").arg(t);
}

}  // namespace

DefinitionTraits traitsOfDefinition(const Definition& definition) {
    DefinitionTraits traits;
    for (const DefinitionChannel& channel : definition.channels)
        traits.moves = traits.moves || channel.group == u"Pan" || channel.group == u"Tilt" ||
                       channel.preset.startsWith(u"Position");
    return traits;
}

QString traitItemText(int t) {
    const std::string_view text = kTraits[static_cast<std::size_t>(t)].itemText;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isFineChannel(const DefinitionChannel& channel) {
    if (!channel.group.isEmpty()) return channel.byte == 1;
    return channel.preset.endsWith(u"Fine");
}

TraitChoice chooseTrait(const DefinitionChannel& channel, const DefinitionTraits& definition) {
    if (channel.statedTrait) return {channel.statedTrait->trait, channel.statedTrait->source};
    const QStringList words = wordsOf(channel.name);
    const QString lowerName = channel.name.toLower();
    for (const TraitRule& rule : kTraitRules)
        if (matches(rule, channel, words, lowerName, definition))
            return {rule.trait, sourceOf(rule, words, lowerName)};
    return {trait::Generic, QStringLiteral("no rule that matches")};
}

QString mappingTableMarkdown() {
    QString table = QStringLiteral("| Looks at | Is | Byte | Also | Trait |\n|---|---|---|---|---|\n");
    for (const TraitRule& rule : kTraitRules) {
        const QString conditions = conditionsOf(rule, QStringLiteral("no Colour"),
                                                rule.words.empty() ? QString() : patternText(rule.words))
                                       .join(QStringLiteral("; "));
        QString looksAt, is, byte = QStringLiteral("—");
        switch (rule.from) {
            case From::Preset:
                looksAt = QStringLiteral("preset");
                is = u'`' + view(rule.key).toString() + u'`';
                break;
            case From::Group:
                looksAt = QStringLiteral("group");
                is = u'`' + view(rule.key).toString() + u'`';
                byte = QString::number(rule.byte);
                break;
            case From::Name:
                looksAt = QStringLiteral("name");
                is = QStringLiteral("—");
                byte = QStringLiteral("0");
                break;
        }
        table += QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                     .arg(looksAt, is, byte, conditions.isEmpty() ? QStringLiteral("—") : conditions,
                          traitName(rule.trait));
    }
    return table;
}

}  // namespace kd4
