#include "import/definition_conversion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include <QRegularExpression>

#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_rules.h"
#include "core/profile/gbk_prefix.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_source.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "core/state/build_steps.h"
#include "qt_core/gbk.h"

namespace kd4 {

namespace {

// ---- the mapping table ----

// Where a rule looks: the channel's Preset, its Group with its Byte (and, for "Intensity", its
// Colour), or a word of its name.
enum class From { Preset, Group, Name };

struct TraitRule {
    From from;
    std::u16string_view key;     // the preset, the group, or (From::Name) the word of the name
    int byte;                    // the byte the channel must be (0 coarse, 1 fine); not for presets
    std::u16string_view colour;  // the Colour an "Intensity" channel must name; empty: none given
    std::u16string_view word;    // a word that a Group rule wants in the name, lower case; empty: any
    int trait;
};

// The first rule that matches a channel gives its trait; a channel that none matches is a Generic
// Channel. Preset rules come first, then the group rules, then the name rules, so that the order of
// the table is the order of the sources. Inside a group a rule with a word comes before the one
// without.
constexpr std::array kTraitRules = {
    TraitRule{From::Preset, u"IntensityMasterDimmer", 0, u"", u"", 11},
    TraitRule{From::Preset, u"IntensityMasterDimmerFine", 0, u"", u"", 12},
    TraitRule{From::Preset, u"IntensityDimmer", 0, u"", u"", 11},
    TraitRule{From::Preset, u"IntensityDimmerFine", 0, u"", u"", 12},
    TraitRule{From::Preset, u"IntensityRed", 0, u"", u"", 13},
    TraitRule{From::Preset, u"IntensityRedFine", 0, u"", u"", 14},
    TraitRule{From::Preset, u"IntensityGreen", 0, u"", u"", 15},
    TraitRule{From::Preset, u"IntensityGreenFine", 0, u"", u"", 16},
    TraitRule{From::Preset, u"IntensityBlue", 0, u"", u"", 17},
    TraitRule{From::Preset, u"IntensityBlueFine", 0, u"", u"", 18},
    TraitRule{From::Preset, u"IntensityAmber", 0, u"", u"", 19},
    TraitRule{From::Preset, u"IntensityAmberFine", 0, u"", u"", 20},
    TraitRule{From::Preset, u"IntensityWhite", 0, u"", u"", 21},
    TraitRule{From::Preset, u"IntensityWhiteFine", 0, u"", u"", 22},
    TraitRule{From::Preset, u"IntensityUV", 0, u"", u"", 23},
    TraitRule{From::Preset, u"IntensityUVFine", 0, u"", u"", 24},
    TraitRule{From::Preset, u"IntensityCyan", 0, u"", u"", 25},
    TraitRule{From::Preset, u"IntensityCyanFine", 0, u"", u"", 26},
    TraitRule{From::Preset, u"IntensityMagenta", 0, u"", u"", 27},
    TraitRule{From::Preset, u"IntensityMagentaFine", 0, u"", u"", 28},
    TraitRule{From::Preset, u"IntensityYellow", 0, u"", u"", 29},
    TraitRule{From::Preset, u"IntensityYellowFine", 0, u"", u"", 30},
    TraitRule{From::Preset, u"PositionPan", 0, u"", u"", 1},
    TraitRule{From::Preset, u"PositionPanFine", 0, u"", u"", 2},
    TraitRule{From::Preset, u"PositionXAxis", 0, u"", u"", 1},
    TraitRule{From::Preset, u"PositionTilt", 0, u"", u"", 3},
    TraitRule{From::Preset, u"PositionTiltFine", 0, u"", u"", 4},
    TraitRule{From::Preset, u"PositionYAxis", 0, u"", u"", 3},
    TraitRule{From::Preset, u"SpeedPanTiltFastSlow", 0, u"", u"", 5},
    TraitRule{From::Preset, u"SpeedPanTiltSlowFast", 0, u"", u"", 5},
    TraitRule{From::Preset, u"ColorWheel", 0, u"", u"", 7},
    TraitRule{From::Preset, u"ColorMacro", 0, u"", u"", 40},
    TraitRule{From::Preset, u"GoboWheel", 0, u"", u"", 8},
    TraitRule{From::Preset, u"GoboIndex", 0, u"", u"", 9},
    TraitRule{From::Preset, u"ShutterStrobeSlowFast", 0, u"", u"", 10},
    TraitRule{From::Preset, u"ShutterStrobeFastSlow", 0, u"", u"", 10},
    TraitRule{From::Preset, u"BeamFocusNearFar", 0, u"", u"", 32},
    TraitRule{From::Preset, u"BeamFocusFarNear", 0, u"", u"", 32},
    TraitRule{From::Preset, u"ShutterIrisMinToMax", 0, u"", u"", 34},
    TraitRule{From::Preset, u"ShutterIrisMaxToMin", 0, u"", u"", 34},
    TraitRule{From::Preset, u"PrismRotationSlowFast", 0, u"", u"", 38},
    TraitRule{From::Preset, u"PrismRotationFastSlow", 0, u"", u"", 38},

    TraitRule{From::Group, u"Pan", 0, u"", u"", 1},
    TraitRule{From::Group, u"Pan", 1, u"", u"", 2},
    TraitRule{From::Group, u"Tilt", 0, u"", u"", 3},
    TraitRule{From::Group, u"Tilt", 1, u"", u"", 4},
    TraitRule{From::Group, u"Colour", 0, u"", u"macro", 40},
    TraitRule{From::Group, u"Colour", 0, u"", u"", 7},
    TraitRule{From::Group, u"Gobo", 0, u"", u"rot", 9},
    TraitRule{From::Group, u"Gobo", 0, u"", u"", 8},
    TraitRule{From::Group, u"Shutter", 0, u"", u"", 10},
    TraitRule{From::Group, u"Prism", 0, u"", u"macro", 39},
    TraitRule{From::Group, u"Prism", 0, u"", u"", 38},
    TraitRule{From::Group, u"Speed", 0, u"", u"", 5},
    TraitRule{From::Group, u"Effect", 0, u"", u"program", 31},
    TraitRule{From::Group, u"Effect", 0, u"", u"show", 31},
    TraitRule{From::Group, u"Effect", 0, u"", u"auto", 31},
    TraitRule{From::Group, u"Effect", 0, u"", u"macro", 37},
    TraitRule{From::Group, u"Effect", 0, u"", u"rot", 36},
    TraitRule{From::Group, u"Effect", 0, u"", u"", 35},
    TraitRule{From::Group, u"Maintenance", 0, u"", u"", trait::Generic},
    TraitRule{From::Group, u"Intensity", 0, u"Red", u"", 13},
    TraitRule{From::Group, u"Intensity", 1, u"Red", u"", 14},
    TraitRule{From::Group, u"Intensity", 0, u"Green", u"", 15},
    TraitRule{From::Group, u"Intensity", 1, u"Green", u"", 16},
    TraitRule{From::Group, u"Intensity", 0, u"Blue", u"", 17},
    TraitRule{From::Group, u"Intensity", 1, u"Blue", u"", 18},
    TraitRule{From::Group, u"Intensity", 0, u"Amber", u"", 19},
    TraitRule{From::Group, u"Intensity", 1, u"Amber", u"", 20},
    TraitRule{From::Group, u"Intensity", 0, u"White", u"", 21},
    TraitRule{From::Group, u"Intensity", 1, u"White", u"", 22},
    TraitRule{From::Group, u"Intensity", 0, u"UV", u"", 23},
    TraitRule{From::Group, u"Intensity", 1, u"UV", u"", 24},
    TraitRule{From::Group, u"Intensity", 0, u"Cyan", u"", 25},
    TraitRule{From::Group, u"Intensity", 1, u"Cyan", u"", 26},
    TraitRule{From::Group, u"Intensity", 0, u"Magenta", u"", 27},
    TraitRule{From::Group, u"Intensity", 1, u"Magenta", u"", 28},
    TraitRule{From::Group, u"Intensity", 0, u"Yellow", u"", 29},
    TraitRule{From::Group, u"Intensity", 1, u"Yellow", u"", 30},
    TraitRule{From::Group, u"Intensity", 0, u"", u"", 11},
    TraitRule{From::Group, u"Intensity", 1, u"", u"", 12},

    // Beam channels, and channels that neither a preset nor a group places, go by their name. The
    // catalogue has no zoom trait: a zoom channel stays a Generic Channel and keeps its name.
    TraitRule{From::Name, u"focus", 0, u"", u"", 32},
    TraitRule{From::Name, u"frost", 0, u"", u"", 33},
    TraitRule{From::Name, u"iris", 0, u"", u"", 34},
    TraitRule{From::Name, u"zoom", 0, u"", u"", trait::Generic},
    TraitRule{From::Name, u"prism", 0, u"", u"", 38},
    TraitRule{From::Name, u"strobe", 0, u"", u"", 10},
    TraitRule{From::Name, u"shutter", 0, u"", u"", 10},
    TraitRule{From::Name, u"blade", 0, u"", u"", 44},
    TraitRule{From::Name, u"laser", 0, u"", u"", 41},
};

QStringView view(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

// A channel with a preset has no group: its byte is in the preset's name.
int byteOf(const DefinitionChannel& channel) {
    if (!channel.group.isEmpty()) return channel.byte;
    return channel.preset.endsWith(u"Fine") ? 1 : 0;
}

bool matches(const TraitRule& rule, const DefinitionChannel& channel, const QString& lowerName) {
    switch (rule.from) {
        case From::Preset:
            return channel.preset == view(rule.key);
        case From::Group:
            return channel.group == view(rule.key) && channel.byte == rule.byte &&
                   channel.colour.compare(view(rule.colour), Qt::CaseInsensitive) == 0 &&
                   lowerName.contains(view(rule.word));
        case From::Name:
            return byteOf(channel) == rule.byte && lowerName.contains(view(rule.key));
    }
    return false;
}

int traitOf(const DefinitionChannel& channel) {
    const QString lowerName = channel.name.toLower();
    for (const TraitRule& rule : kTraitRules)
        if (matches(rule, channel, lowerName)) return rule.trait;
    return trait::Generic;
}

// ---- names and labels ----

// Text that GBK can hold: a character it cannot is folded to its ASCII letters ("é" stays, "ñ"
// becomes "n") or dropped; control characters are dropped.
QString foldForGbk(const QString& text) {
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1F\\x7F]"));
    if (!text.contains(control) && toGbk(text)) return text;
    QString folded;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c >= 0x20 && c != 0x7F && toGbk(one)) {
            folded += one;
            continue;
        }
        for (const QChar part : one.normalized(QString::NormalizationForm_KD))
            if (part.unicode() > 0x20 && part.unicode() < 0x7F) folded += part;
    }
    return folded;
}

std::string gbkBytes(const QString& text, std::size_t limit) {
    return gbkPrefix(toGbk(text).value_or(std::string()), limit);
}

// The model, cut to the name's field at a whole character, without spaces at its ends.
std::string fixtureName(const QString& model) {
    std::string name = gbkBytes(foldForGbk(model).simplified(), kNameBytes);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

const QRegularExpression& notLetterOrDigit() {
    static const QRegularExpression other(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return other;
}

QString lettersAndDigits(const QString& text) {
    return QString(text).remove(notLetterOrDigit()).toLower();
}

// A readable short form of the name: its words run together, each with a capital ("Pan fine" ->
// "PanFin"). When the name says no more than the trait's own item text ("Pan", "Tilt fine"), or
// nothing that GBK can hold, the trait's label is taken.
std::string labelFor(const QString& name, int t) {
    const TraitInfo& info = kTraits[static_cast<std::size_t>(t)];
    const QString folded = foldForGbk(name);
    const QString compact = lettersAndDigits(folded);
    if (compact.isEmpty() || lettersAndDigits(QString::fromUtf8(info.itemText.data(),
                                                                static_cast<qsizetype>(info.itemText.size())))
                                 .startsWith(compact))
        return std::string(info.label);
    QString readable;
    for (QString word : folded.split(notLetterOrDigit(), Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        readable += word;
    }
    return gbkBytes(readable, kLabelBytes);
}

int defaultFor(const DefinitionChannel& channel, int t) {
    if (isTableTrait(t)) return 0;
    if (channel.defaultValue) return std::clamp(*channel.defaultValue, 0, 255);
    return std::stoi(std::string(kTraits[static_cast<std::size_t>(t)].defaultValue));
}

// ---- the fixture page's limits ----

// Walks the channels in order as the trait handler would, and makes every channel that breaks a
// limit a Generic Channel: beyond its trait's limit, beyond 24 colour channels, or of RGB beside CMY
// (the kind that comes first stays). Returns one line per channel changed.
std::vector<QString> holdToLimits(std::vector<ProfileChannel>& channels, const std::vector<QString>& names) {
    std::vector<QString> changes;
    std::array<int, trait::Count> counts{};
    int colourTotal = 0;
    bool rgb = false, cmy = false;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const int t = channels[i].trait;
        const char* broken = nullptr;
        const int limit = kTraits[static_cast<std::size_t>(t)].limit;
        if (isColourTrait(t) && colourTotal + 1 > kMostColourChannels)
            broken = kColourTotalMessage;
        else if ((isRgbTrait(t) && cmy) || (isCmyTrait(t) && rgb))
            broken = kRgbWithCmyMessage;
        else if (limit != kNoLimit && counts[static_cast<std::size_t>(t)] + 1 > limit)
            broken = kTraitLimitMessage;
        if (broken) {
            changes.push_back(
                QStringLiteral("channel %1 \"%2\" (%3): %4")
                    .arg(i + 1)
                    .arg(names[i], QString::fromUtf8(kTraits[static_cast<std::size_t>(t)].itemText.data()),
                         QString::fromUtf8(broken)));
            channels[i].trait = trait::Generic;
            continue;
        }
        ++counts[static_cast<std::size_t>(t)];
        if (isColourTrait(t)) ++colourTotal;
        rgb = rgb || isRgbTrait(t);
        cmy = cmy || isCmyTrait(t);
    }
    return changes;
}

// ---- the steps of the table pages ----

bool meansNothing(const DefinitionCapability& capability) {
    static const QRegularExpression nothing(QStringLiteral("^(no\\b|off$|none$|stop$|blackout$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return capability.preset == u"NoFunction" || nothing.match(capability.text).hasMatch();
}

// Whether a capability selects one slot of the channel's table: a gobo, a colour of the wheel, a
// built-in program.
bool selectsSlot(const DefinitionCapability& capability, int t) {
    switch (t) {
        case trait::GoboWheel:
            return capability.preset == u"GoboMacro" ||
                   (capability.preset.isEmpty() && !capability.picture.isEmpty());
        case trait::Color:
            return capability.preset == u"ColorMacro" ||
                   (capability.preset.isEmpty() && capability.picture.startsWith(u'#'));
        case trait::Show:
            return !meansNothing(capability);
        default:
            return false;
    }
}

// The DMX values at the start of the slots' ranges, in file order, at most `most`.
std::vector<int> slotValues(const DefinitionChannel& channel, int t, std::size_t most) {
    std::vector<int> values;
    for (const DefinitionCapability& capability : channel.capabilities)
        if (values.size() < most && selectsSlot(capability, t)) values.push_back(capability.min);
    return values;
}

using ModeChannels = std::vector<const DefinitionChannel*>;

// The table of the channels with trait t: one column per channel, one row per step; a column with
// fewer slots than another is 0 in the steps it lacks, so that every step is complete.
std::optional<ProfileTable> slotTable(const Profile& profile, const ModeChannels& source, int t,
                                      std::size_t most) {
    ProfileTable table;
    std::vector<std::vector<int>> columns;
    for (std::size_t i = 0; i < profile.channels.size(); ++i) {
        if (profile.channels[i].trait != t) continue;
        table.channels.push_back(static_cast<int>(i + 1));
        columns.push_back(slotValues(*source[i], t, most));
    }
    if (table.channels.empty()) return std::nullopt;
    std::size_t steps = 0;
    for (const auto& column : columns)
        steps = std::max(steps, column.size());
    for (std::size_t s = 0; s < steps; ++s) {
        std::vector<int>& row = table.rows.emplace_back();
        for (const auto& column : columns)
            row.push_back(s < column.size() ? column[s] : 0);
    }
    return table;
}

// The colour table: the colour-mix and CMY groups with what their builds propose for them, the
// wheels with their colour slots. The builds run on a state of their own, which the profile then
// leaves behind.
std::optional<ProfileTable> colourTable(const Profile& profile, const ModeChannels& source) {
    Profile channelsOnly = profile;
    channelsOnly.colour.reset();
    channelsOnly.gobo.reset();
    channelsOnly.show.reset();
    EditingState proposal;
    applyProfile(proposal, channelsOnly);
    buildColourMix(proposal);
    buildCmy(proposal);

    std::vector<ChannelEntry> colours;
    for (const ChannelEntry& entry : channelSnapshot(proposal))
        if (isColourTrait(entry.trait)) colours.push_back(entry);
    if (colours.empty()) return std::nullopt;

    for (const ChannelEntry& entry : colours) {
        if (entry.trait != trait::Color) continue;
        const std::vector<int> steps =
            slotValues(*source[static_cast<std::size_t>(entry.channel - 1)], trait::Color, kSteps);
        std::span<Cell> cells = gridColumn(proposal.MyList2, entry.occurrence - 1);
        for (std::size_t s = 0; s < steps.size(); ++s)
            cells[s].text = std::to_string(steps[s]);
    }

    return profileOf(proposal).colour;
}

}  // namespace

std::variant<ConvertedProfile, ConversionRefusal> convertDefinition(const Definition& definition,
                                                                    std::size_t mode) {
    const DefinitionMode& layout = definition.modes.at(mode);
    if (layout.channels.empty() || layout.channels.size() > static_cast<std::size_t>(kChannelCount))
        return ConversionRefusal{QStringLiteral("mode \"%1\" has %2 channels; a profile holds 1 to %3")
                                     .arg(layout.name)
                                     .arg(layout.channels.size())
                                     .arg(kChannelCount)};

    ConvertedProfile converted;
    Profile& profile = converted.profile;
    profile.name = fixtureName(definition.model);
    if (profile.name.empty())
        return ConversionRefusal{
            QStringLiteral("the model name \"%1\" has no character a profile's name can hold")
                .arg(definition.model)};

    ModeChannels source;
    std::vector<QString> names;
    for (const int index : layout.channels) {
        const DefinitionChannel& channel = definition.channels.at(static_cast<std::size_t>(index));
        const int t = traitOf(channel);
        source.push_back(&channel);
        names.push_back(channel.name);
        profile.channels.push_back({t, defaultFor(channel, t), labelFor(channel.name, t)});
    }
    converted.changes = holdToLimits(profile.channels, names);

    profile.colour = colourTable(profile, source);
    profile.gobo = slotTable(profile, source, trait::GoboWheel, kSteps);
    profile.show = slotTable(profile, source, trait::Show, kShowSteps);

    // The profile goes into a fresh state as Open puts a file there; what Save would then write is
    // the import's file.
    EditingState state;
    const std::vector<std::string> buildMessages = applyProfile(state, profile);
    if (!buildMessages.empty()) return ConversionRefusal{QString::fromStdString(buildMessages.front())};
    if (const auto refusal = validateProfile(state))
        return ConversionRefusal{QString::fromStdString(refusal->message)};
    converted.bytes = composeProfile(profileOf(state));
    return converted;
}

QString changesMessage(const std::vector<QString>& changes) {
    if (changes.empty()) return {};
    QString message = QStringLiteral("These channels became Generic Channel to fit the profile's limits:");
    for (const QString& change : changes)
        message += u'\n' + change;
    return message;
}

}  // namespace kd4
