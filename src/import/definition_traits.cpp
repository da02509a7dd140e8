#include "import/definition_traits.h"

#include <algorithm>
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
    Moves,         // a channel of the definition drives pan or tilt
    GoboSlots,     // the channel's capabilities select gobos
    Laser,         // the fixture is a laser
    StrobeSpeeds,  // the channel's capabilities are strobe rates
    DimsFirst,     // the channel dims at its first ranges (a strobe may follow at the top)
    NoFunction,    // the capabilities show no wheel, colour macro or strobe that the name may hide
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

    preset(u"IntensityMasterDimmer", trait::Dimmer),
    preset(u"IntensityMasterDimmerFine", trait::DimmerFine),
    preset(u"IntensityDimmer", trait::Dimmer),
    preset(u"IntensityDimmerFine", trait::DimmerFine),
    preset(u"IntensityRed", trait::Red),
    preset(u"IntensityRedFine", trait::RedFine),
    preset(u"IntensityGreen", trait::Green),
    preset(u"IntensityGreenFine", trait::GreenFine),
    preset(u"IntensityBlue", trait::Blue),
    preset(u"IntensityBlueFine", trait::BlueFine),
    preset(u"IntensityAmber", trait::Amber),
    preset(u"IntensityAmberFine", trait::AmberFine),
    preset(u"IntensityWhite", trait::White),
    preset(u"IntensityWhiteFine", trait::WhiteFine),
    preset(u"IntensityUV", trait::UV),
    preset(u"IntensityUVFine", trait::UVFine),
    preset(u"IntensityCyan", trait::Cyan),
    preset(u"IntensityCyanFine", trait::CyanFine),
    preset(u"IntensityMagenta", trait::Magenta),
    preset(u"IntensityMagentaFine", trait::MagentaFine),
    preset(u"IntensityYellow", trait::Yellow),
    preset(u"IntensityYellowFine", trait::YellowFine),
    preset(u"PositionPan", trait::Pan),
    preset(u"PositionPanFine", trait::PanFine),
    preset(u"PositionXAxis", trait::Pan),
    preset(u"PositionTilt", trait::Tilt),
    preset(u"PositionTiltFine", trait::TiltFine),
    preset(u"PositionYAxis", trait::Tilt),
    preset(u"SpeedPanTiltFastSlow", trait::PanTiltSpeed, Needs::Moves),
    preset(u"SpeedPanTiltSlowFast", trait::PanTiltSpeed, Needs::Moves),
    preset(u"SpeedPanFastSlow", trait::PanTiltSpeed, Needs::Moves),
    preset(u"SpeedPanSlowFast", trait::PanTiltSpeed, Needs::Moves),
    preset(u"SpeedTiltFastSlow", trait::PanTiltSpeed, Needs::Moves),
    preset(u"SpeedTiltSlowFast", trait::PanTiltSpeed, Needs::Moves),
    preset(u"ColorWheel", trait::Color),
    preset(u"ColorMacro", trait::ColorMacro),
    preset(u"GoboWheel", trait::GoboWheel),
    preset(u"GoboIndex", trait::GoboRotate),
    preset(u"ShutterStrobeSlowFast", trait::ShutterStrobe),
    preset(u"ShutterStrobeFastSlow", trait::ShutterStrobe),
    preset(u"BeamFocusNearFar", trait::Focus),
    preset(u"BeamFocusFarNear", trait::Focus),
    preset(u"ShutterIrisMinToMax", trait::Iris),
    preset(u"ShutterIrisMaxToMin", trait::Iris),
    preset(u"PrismRotationSlowFast", trait::Prism),
    preset(u"PrismRotationFastSlow", trait::Prism),

    // Colour temperature is no colour of its own nor a colour wheel, unless the capabilities show a
    // wheel or a macro.
    name(u"cto|ctc|ctb|temperature|temp|kelvin|cct|balance", trait::Generic, Needs::NoFunction),

    group(u"Pan", 0, u"", trait::Pan),
    group(u"Pan", 1, u"", trait::PanFine),
    group(u"Tilt", 0, u"", trait::Tilt),
    group(u"Tilt", 1, u"", trait::TiltFine),
    intensity(0, u"Red", trait::Red),
    intensity(1, u"Red", trait::RedFine),
    intensity(0, u"Green", trait::Green),
    intensity(1, u"Green", trait::GreenFine),
    intensity(0, u"Blue", trait::Blue),
    intensity(1, u"Blue", trait::BlueFine),
    intensity(0, u"Amber", trait::Amber),
    intensity(1, u"Amber", trait::AmberFine),
    intensity(0, u"White", trait::White),
    intensity(1, u"White", trait::WhiteFine),
    intensity(0, u"UV", trait::UV),
    intensity(1, u"UV", trait::UVFine),
    intensity(0, u"Cyan", trait::Cyan),
    intensity(1, u"Cyan", trait::CyanFine),
    intensity(0, u"Magenta", trait::Magenta),
    intensity(1, u"Magenta", trait::MagentaFine),
    intensity(0, u"Yellow", trait::Yellow),
    intensity(1, u"Yellow", trait::YellowFine),
    // A laser's mode (off, auto, sound, DMX) is no shutter; its rotations about X, Y and Z turn
    // the picture, in whatever group.
    name(kSwitches, trait::Generic, Needs::Laser),
    name(u"rot|rotation|rotate|rolling|roll", trait::LaserRotate, Needs::Laser),
    // The speed of a pan/tilt macro is no second pan/tilt speed.
    name(u"macro|macros|program|programs|pattern|auto|shape|figure|effect+speed|time", trait::Generic),
    // A speed is the pan/tilt speed only when it times the movement; a strobe rate is a strobe, and
    // so is a channel whose capabilities are strobe rates.
    group(u"Speed", 0, kMovement, trait::PanTiltSpeed, Needs::Moves),
    group(u"Speed", 0, u"strob|flash|shutter|rate", trait::ShutterStrobe),
    name(u"dimmer|dim|intensity+strob", trait::Dimmer, Needs::DimsFirst),
    name(u"", trait::ShutterStrobe, Needs::StrobeSpeeds),

    // A gobo's or a prism's rotation is its trait in the speed group too.
    group(u"Speed", 0, u"gobo|gobos+rot|spin", trait::GoboRotate),
    group(u"Speed", 0, u"prism+rot|spin", trait::Prism),
    group(u"Speed", 0, u"", trait::Generic),
    name(u"pan|tilt|p/t|move|movement|motion+speed|time", trait::PanTiltSpeed, Needs::Moves),
    name(u"pan|tilt|p/t|move|movement|motion+macro|program|pattern|auto|shape|figure|preset",
         trait::PanTiltMacro, Needs::Moves),
    group(u"Effect", 0, kMovement, trait::PanTiltMacro, Needs::Moves),
    group(u"Maintenance", 0, u"", trait::Generic),
    name(u"laser+rot", trait::LaserRotate),
    name(u"frost", trait::Frost),
    name(u"iris", trait::Iris),
    name(u"focus", trait::Focus),
    // The catalogue has no zoom trait: a zoom channel stays a Generic Channel and keeps its name.
    name(u"zoom", trait::Generic),
    name(u"prism+macro", trait::PrismMacro),
    name(u"prism", trait::Prism),
    // An animation or effect wheel is no gobo wheel.
    name(u"animation|animations|effect|effects|fx+rot|spin|index", trait::EffectRotate),
    name(u"animation|animations", trait::Effect),
    name(u"effect|effects|fx+wheel|disc|disk", trait::Effect),
    name(u"blade|blades|barn|framing|shaper|shaping", trait::Blade),
    // A frame of the beam is a framing blade; a laser's frames are its pictures.
    group(u"Beam", 0, u"frame", trait::Blade),
    group(u"Shutter", 0, u"frame", trait::Blade),

    group(u"Shutter", 0, u"", trait::ShutterStrobe),
    group(u"Prism", 0, u"macro", trait::PrismMacro),
    group(u"Prism", 0, u"", trait::Prism),
    // Built-in programs are the show; the speed or sensitivity of a program is not.
    group(u"Effect", 0, u"speed|sensitiv|time|fade", trait::Generic, Needs::NoFunction),
    group(u"Effect", 0, u"program|programs|programme|show|shows|auto", trait::Show),
    group(u"Colour", 0, u"program|programs|programme|show|shows|auto", trait::Show),
    // A channel that switches modes, curves or functions is none of its group's traits, unless its
    // capabilities show what it is: a word of the name never throws away a wheel, a macro or a
    // strobe.
    name(kSwitches, trait::Generic, Needs::NoFunction),
    group(u"Colour", 0, u"macro|preset|presets", trait::ColorMacro),
    group(u"Colour", 0, u"", trait::Color),
    // The shake of a gobo is no wheel, unless its ranges select gobos.
    group(u"Gobo", 0, u"shake|shaking|amplitude|amplitute", trait::Generic, Needs::NoFunction),
    group(u"Gobo", 0, u"", trait::GoboWheel, Needs::GoboSlots),
    group(u"Gobo", 0, u"rot|spin|index|turn", trait::GoboRotate),
    group(u"Gobo", 0, u"speed|time", trait::Generic),
    group(u"Gobo", 0, u"", trait::GoboWheel),
    // What a name says of a colour macro or a gobo rotation holds in any other group too.
    name(u"colour|color|colours|colors|cmy|cym|rgb+macro|macros", trait::ColorMacro),
    name(u"gobo|gobos+rot|spin", trait::GoboRotate),
    group(u"Effect", 0, u"macro", trait::EffectMacro),
    group(u"Effect", 0, u"strob", trait::ShutterStrobe),
    group(u"Effect", 0, u"rot", trait::EffectRotate),
    group(u"Effect", 0, u"laser", trait::Laser),
    group(u"Effect", 0, u"", trait::Effect),
    // An intensity without a colour is the dimmer, or a shutter when its name says only that.
    group(u"Intensity", 0, u"sound|program|auto|macro|speed|sensitiv", trait::Generic),
    group(u"Intensity", 0, u"dimmer|dim|intensity|master|brightness", trait::Dimmer),
    group(u"Intensity", 0, u"shutter|strob", trait::ShutterStrobe),
    intensity(0, u"", trait::Dimmer),
    intensity(1, u"", trait::DimmerFine),

    name(u"strob|shutter", trait::ShutterStrobe),
    name(u"laser", trait::Laser),
};
static_assert(kTraitRules.front().trait == trait::Generic);

QStringView view(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

bool selectsGobos(const DefinitionChannel& channel) {
    int gobos = 0;
    for (const DefinitionCapability& capability : channel.capabilities) {
        const QString slot = slotOf(capability, Wheel::Gobo);
        if (!slot.isEmpty() && slot != u"open" && ++gobos == 2) return true;
    }
    return false;
}

bool selectsColours(const DefinitionChannel& channel) {
    int colours = 0;
    for (const DefinitionCapability& capability : channel.capabilities)
        if ((capability.preset == u"ColorMacro" || !slotOf(capability, Wheel::Colour).isEmpty()) &&
            ++colours == 2)
            return true;
    return false;
}

bool isStrobeRate(const DefinitionCapability& capability) {
    return capability.preset.startsWith(u"Strobe") || says(capability.text, u"strob|flash|flashes|hz");
}

// Most of the ranges that do something are strobe rates. A channel without a rate needs no closer
// look.
bool strobes(const DefinitionChannel& channel) {
    const auto& capabilities = channel.capabilities;
    if (std::none_of(capabilities.begin(), capabilities.end(), isStrobeRate)) return false;
    int doing = 0, rates = 0;
    for (const DefinitionCapability& capability : capabilities) {
        if (meansNothing(capability) || opensTheShutter(capability) || closesTheShutter(capability)) continue;
        ++doing;
        if (isStrobeRate(capability)) ++rates;
    }
    return rates > 0 && 2 * rates > doing;
}

bool dimsFirst(const DefinitionChannel& channel) {
    for (const DefinitionCapability& capability : channel.capabilities) {
        if (meansNothing(capability) || closesTheShutter(capability)) continue;
        return capability.preset.startsWith(u"Intensity") ||
               says(capability.text, u"dimmer|dim|dimming|intensity|brightness|%");
    }
    return false;
}

// What a channel's capabilities show, each read once when a rule first asks: several rules ask the
// same.
class CapabilitiesShow {
public:
    explicit CapabilitiesShow(const DefinitionChannel& channel) : channel_(channel) {}
    bool gobos() { return once(gobos_, selectsGobos); }
    bool colours() { return once(colours_, selectsColours); }
    bool strobeRates() { return once(strobeRates_, strobes); }

private:
    enum class Known : unsigned char { Not, Yes, No };
    bool once(Known& known, bool (*read)(const DefinitionChannel&)) {
        if (known == Known::Not) known = read(channel_) ? Known::Yes : Known::No;
        return known == Known::Yes;
    }
    const DefinitionChannel& channel_;
    Known gobos_ = Known::Not, colours_ = Known::Not, strobeRates_ = Known::Not;
};

bool needsHold(Needs needs, const DefinitionChannel& channel, CapabilitiesShow& show,
               const DefinitionTraits& definition) {
    switch (needs) {
        case Needs::Nothing:
            return true;
        case Needs::Moves:
            return definition.moves;
        case Needs::GoboSlots:
            return show.gobos();
        case Needs::Laser:
            return definition.laser;
        case Needs::StrobeSpeeds:
            return show.strobeRates();
        case Needs::DimsFirst:
            return dimsFirst(channel);
        case Needs::NoFunction:
            return !show.gobos() && !show.colours() && !show.strobeRates();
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
             const QString& lowerName, CapabilitiesShow& show, const DefinitionTraits& definition) {
    return keyMatches(rule, channel) && (rule.words.empty() || says(words, lowerName, view(rule.words))) &&
           needsHold(rule.needs, channel, show, definition);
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
        case Needs::Laser:
            return QStringLiteral("the fixture is a laser");
        case Needs::StrobeSpeeds:
            return QStringLiteral("its capabilities are strobe rates");
        case Needs::DimsFirst:
            return QStringLiteral("it dims before it strobes");
        case Needs::NoFunction:
            return QStringLiteral("its capabilities show no wheel, colour macro or strobe");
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
    traits.laser = definition.type.compare(u"Laser", Qt::CaseInsensitive) == 0;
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
    CapabilitiesShow show(channel);
    for (const TraitRule& rule : kTraitRules)
        if (matches(rule, channel, words, lowerName, show, definition))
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
