#include "import/definition_conversion.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <optional>
#include <set>
#include <string_view>

#include <QStringList>

#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_rules.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_source.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"
#include "import/definition_capabilities.h"
#include "import/definition_defaults.h"
#include "import/definition_labels.h"
#include "import/definition_traits.h"
#include "import/definition_words.h"

namespace kd4 {

namespace {

using ModeChannels = std::vector<const DefinitionChannel*>;

ModeChannels channelsOf(const Definition& definition, const DefinitionMode& mode) {
    ModeChannels channels;
    for (const int index : mode.channels)
        channels.push_back(&definition.channels.at(static_cast<std::size_t>(index)));
    return channels;
}

// The traits of the channels as the rules place them, with where each came from.
std::vector<TraitChoice> choicesOf(const DefinitionTraits& whole, const ModeChannels& channels) {
    std::vector<TraitChoice> choices;
    for (const DefinitionChannel* channel : channels)
        choices.push_back(chooseTrait(*channel, whole));
    return choices;
}

std::vector<int> traitsOf(const std::vector<TraitChoice>& choices) {
    std::vector<int> traits;
    for (const TraitChoice& choice : choices)
        traits.push_back(choice.trait);
    return traits;
}

// ---- the fixture page's limits ----

// Whether a channel only turns or tilts what another channel of its trait places ("Blade 1 angle"
// beside "Blade 1 in"): when a limit must cut, it goes first.
bool onlyTurns(const DefinitionChannel& channel) {
    return says(channel.name, u"angle|rotation|rotate|rot|swivel");
}

// Walks the channels as the trait handler would, and makes every channel that breaks a limit a
// Generic Channel: beyond its trait's limit, beyond 24 colour channels, or of RGB beside CMY (the
// kind that comes first stays). The channels that place come before those that only turn, each in
// their order, so that a cut keeps what matters. Returns the channels changed, in channel order.
std::vector<LimitChange> holdToLimits(std::vector<int>& traits, const ModeChannels& channels) {
    std::vector<std::size_t> order(traits.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return !onlyTurns(*channels[i]); });
    std::vector<LimitChange> changes;
    // The limit rule walks the channels in that order; a channel made Generic Channel breaks no
    // limit, so the next break lies after it.
    std::vector<int> walked;
    for (const std::size_t i : order)
        walked.push_back(traits[i]);
    while (const std::optional<LimitBreak> broken =
               firstLimitBreak(walked, {OtherKindSeen::Before, std::nullopt})) {
        const std::size_t i = order[broken->index];
        changes.push_back({i + 1, channels[i]->name, traits[i], broken->message});
        traits[i] = walked[broken->index] = trait::Generic;
    }
    std::sort(changes.begin(), changes.end(),
              [](const LimitChange& a, const LimitChange& b) { return a.channel < b.channel; });
    return changes;
}

// ---- the steps of the table pages ----

// The DMX values at the start of the slots' ranges, at most `most`: each slot of a wheel once, in
// wheel order, the open position first; a show's programs in file order. `open` is the open
// position's value when the wheel has one; `dropped` names the slots that had to be left out: those
// beyond `most`, and one that starts at the value of another.
struct Slots {
    std::vector<int> values;
    std::optional<int> open;
    QStringList dropped;
};

Slots slotValues(const DefinitionChannel& channel, int t, std::size_t most) {
    std::vector<std::pair<QString, const DefinitionCapability*>> found;  // each slot, where it starts
    if (t == trait::Show) {
        for (const DefinitionCapability& capability : channel.capabilities)
            if (!meansNothing(capability)) found.emplace_back(capability.text, &capability);
    } else if (t == trait::GoboWheel || t == trait::Color) {
        const Wheel wheel = t == trait::GoboWheel ? Wheel::Gobo : Wheel::Colour;
        std::set<QString> seen;
        for (const DefinitionCapability& capability : channel.capabilities)
            if (QString slot = slotOf(capability, wheel); !slot.isEmpty() && seen.insert(slot).second)
                found.emplace_back(std::move(slot), &capability);
        // A gobo wheel that names its gobos only by a word or two: each such range is a slot, when
        // there are enough of them to be a wheel.
        if (wheel == Wheel::Gobo && seen.size() <= seen.count(QStringLiteral("open"))) {
            std::vector<std::pair<QString, const DefinitionCapability*>> named;
            for (const DefinitionCapability& capability : channel.capabilities)
                if (QString slot = nameOfSlot(capability); !slot.isEmpty() && seen.insert(slot).second)
                    named.emplace_back(std::move(slot), &capability);
            if (named.size() + found.size() >= 3) found.insert(found.end(), named.begin(), named.end());
        }
        std::stable_partition(found.begin(), found.end(), [](const auto& f) { return f.first == u"open"; });
    }
    Slots result;
    std::set<int> values;
    for (const auto& [slot, capability] : found) {
        const QString text = capability->text.isEmpty() ? capability->picture : capability->text;
        if (!values.insert(capability->min).second) {
            result.dropped.append(
                QStringLiteral("\"%1\" (at %2, another slot's value)").arg(text).arg(capability->min));
        } else if (result.values.size() == most) {
            result.dropped.append(QStringLiteral("\"%1\" (beyond %2 steps)").arg(text).arg(most));
        } else {
            if (slot == u"open" && !result.open) result.open = capability->min;
            result.values.push_back(capability->min);
        }
    }
    return result;
}

// The slots left out of a channel's steps, the first few named: "2 slots left out of the steps:
// "Star" (at 10, another slot's value), "Ring" (beyond 24 steps)".
QString droppedLine(const QStringList& dropped) {
    constexpr qsizetype kNamed = 3;
    QString line = dropped.size() == 1
                       ? QStringLiteral("one slot left out of the steps: ")
                       : QStringLiteral("%1 slots left out of the steps: ").arg(dropped.size());
    line += dropped.first(std::min(kNamed, dropped.size())).join(QStringLiteral(", "));
    if (dropped.size() > kNamed) line += QStringLiteral(" and %1 more").arg(dropped.size() - kNamed);
    return line;
}

// The table of the channels with trait t: one column per channel, one row per step; a column with
// fewer slots than another is 0 in the steps it lacks, so that every step is complete.
std::optional<ProfileTable> slotTable(const Profile& profile, const std::vector<Slots>& channelSlots, int t) {
    ProfileTable table;
    std::vector<std::vector<int>> columns;
    for (std::size_t i = 0; i < profile.channels.size(); ++i) {
        if (profile.channels[i].trait != t) continue;
        table.channels.push_back(static_cast<int>(i + 1));
        columns.push_back(channelSlots[i].values);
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

// On a CMY fixture with a colour wheel a step of the colour table is either a wheel's slot, with the
// CMY channels at 0, or one of the CMY presets with the wheels open: a wheel's "White" must not come
// out as full cyan. The wheels' slots come first, the presets follow in the steps left; the
// colour-mix channels, on a page of their own, keep their steps.
void keepWheelStepsApart(ProfileTable& table, const Profile& profile,
                         const std::vector<Slots>& channelSlots) {
    enum class Kind { Wheel, Cmy, Other };
    std::vector<Kind> kinds;
    std::size_t wheelSteps = 0;
    for (const int channel : table.channels) {
        const auto index = static_cast<std::size_t>(channel - 1);
        const int t = profile.channels[index].trait;
        kinds.push_back(t == trait::Color ? Kind::Wheel : isCmyTrait(t) ? Kind::Cmy : Kind::Other);
        if (t == trait::Color) wheelSteps = std::max(wheelSteps, channelSlots[index].values.size());
    }
    if (wheelSteps == 0 || std::find(kinds.begin(), kinds.end(), Kind::Cmy) == kinds.end()) return;
    const std::size_t steps = std::min<std::size_t>(kSteps, wheelSteps + table.rows.size());
    std::vector<std::vector<int>> rows(steps, std::vector<int>(kinds.size(), 0));
    for (std::size_t s = 0; s < steps; ++s)
        for (std::size_t c = 0; c < kinds.size(); ++c) {
            const auto index = static_cast<std::size_t>(table.channels[c] - 1);
            int& cell = rows[s][c];
            switch (kinds[c]) {
                case Kind::Wheel: {
                    const Slots& wheel = channelSlots[index];
                    cell = s < wheel.values.size() ? wheel.values[s] : wheel.open.value_or(0);
                    break;
                }
                case Kind::Cmy:
                    cell = s < wheelSteps ? 0 : table.rows[s - wheelSteps][c];
                    break;
                case Kind::Other:
                    cell = s < table.rows.size() ? table.rows[s][c] : 0;
                    break;
            }
        }
    table.rows = std::move(rows);
}

// The colour table: the colour-mix and CMY groups with what their builds propose for them, the
// wheels with their colour slots. The builds run on a state of their own, which the profile then
// leaves behind.
std::optional<ProfileTable> colourTable(const Profile& profile, const std::vector<Slots>& channelSlots) {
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
        const std::vector<int>& steps = channelSlots[static_cast<std::size_t>(entry.channel - 1)].values;
        std::span<Cell> cells = kWheelGrid.column(proposal, entry.occurrence - 1);
        for (std::size_t s = 0; s < steps.size(); ++s)
            cells[s].text = std::to_string(steps[s]);
    }

    std::optional<ProfileTable> table = profileOf(proposal).value().colour;
    if (table) keepWheelStepsApart(*table, profile, channelSlots);
    return table;
}

}  // namespace

std::vector<ModeTraits> traitsOfModes(const Definition& definition) {
    // Each channel is placed once, however many modes take it.
    const DefinitionTraits whole = traitsOfDefinition(definition);
    std::vector<int> placed;
    for (const DefinitionChannel& channel : definition.channels)
        placed.push_back(chooseTrait(channel, whole).trait);
    std::vector<ModeTraits> modes;
    for (const DefinitionMode& mode : definition.modes) {
        ModeTraits& traits = modes.emplace_back();
        for (const int index : mode.channels)
            traits.traits.push_back(placed.at(static_cast<std::size_t>(index)));
        traits.limited = holdToLimits(traits.traits, channelsOf(definition, mode)).size();
    }
    return modes;
}

Result<ConvertedProfile, QString> convertDefinition(const Definition& definition, std::size_t mode) {
    const DefinitionMode& layout = definition.modes.at(mode);
    if (layout.channels.empty() || layout.channels.size() > static_cast<std::size_t>(kChannelCount))
        return QStringLiteral("mode \"%1\" has %2 channels; a profile holds 1 to %3")
            .arg(layout.name)
            .arg(layout.channels.size())
            .arg(kChannelCount);

    ConvertedProfile converted;
    Profile& profile = converted.profile;
    profile.name = fixtureName(definition.model);
    if (profile.name.empty())
        return QStringLiteral("the model name \"%1\" has no character a profile's name can hold")
            .arg(definition.model);

    const ModeChannels source = channelsOf(definition, layout);
    const DefinitionTraits whole = traitsOfDefinition(definition);
    const std::vector<TraitChoice> choices = choicesOf(whole, source);
    std::vector<int> traits = traitsOf(choices);
    converted.changes = holdToLimits(traits, source);
    const std::vector<std::string> labels = channelLabels(source, traits);
    std::vector<Slots> channelSlots;  // each channel's steps, when its trait takes steps
    for (std::size_t i = 0; i < source.size(); ++i) {
        const DefaultChoice chosen = chooseDefault(*source[i], traits[i], whole);
        profile.channels.push_back({traits[i], chosen.value, labels[i]});
        const QString channel = QStringLiteral("channel %1 \"%2\"").arg(i + 1).arg(source[i]->name);
        const bool limited = traits[i] != choices[i].trait;
        const QString placed =
            limited ? QStringLiteral("Generic Channel by a limit (the rules gave %1 from %2)")
                          .arg(traitItemText(choices[i].trait).trimmed(), choices[i].source)
                    : QStringLiteral("%1 from %2").arg(traitItemText(traits[i]).trimmed(), choices[i].source);
        converted.explanation.push_back(QStringLiteral("%1: %2; default %3 from %4")
                                            .arg(channel, placed)
                                            .arg(chosen.value)
                                            .arg(chosen.source));
        if (chosen.guessed)
            converted.looks.push_back(QStringLiteral("%1: default %2 guessed from %3")
                                          .arg(channel)
                                          .arg(chosen.value)
                                          .arg(chosen.source));
        const std::size_t most = traits[i] == trait::Show ? kShowSteps : kSteps;
        channelSlots.push_back(slotValues(*source[i], traits[i], most));
        const bool cut = !channelSlots.back().dropped.isEmpty();
        if (cut)
            converted.looks.push_back(channel + QStringLiteral(": ") +
                                      droppedLine(channelSlots.back().dropped));
        if (limited || chosen.guessed || cut) converted.channelsToLook.push_back(static_cast<int>(i + 1));
    }
    std::transform(converted.changes.begin(), converted.changes.end(),
                   std::inserter(converted.looks, converted.looks.begin()), changeLine);
    converted.looks.insert(converted.looks.begin(), definition.notes.begin(), definition.notes.end());

    profile.colour = colourTable(profile, channelSlots);
    profile.gobo = slotTable(profile, channelSlots, trait::GoboWheel);
    profile.show = slotTable(profile, channelSlots, trait::Show);

    // The profile goes into a fresh state as Open puts a file there; what Save would then write is
    // the import's file.
    EditingState state;
    const std::vector<std::string> buildMessages = applyProfile(state, profile);
    if (!buildMessages.empty()) return QString::fromStdString(buildMessages.front());
    if (const auto refusal = validateProfile(state)) return QString::fromStdString(refusal->message);
    converted.bytes = composeProfile(profileOf(state).value());
    return converted;
}

void renameProfile(ConvertedProfile& converted, const std::string& name) {
    converted.profile.name = name;
    converted.bytes = composeProfile(converted.profile);
}

QString looksMessage(const ConvertedProfile& converted) {
    if (converted.looks.empty()) return {};
    QStringList numbers;
    for (const int channel : converted.channelsToLook)
        numbers.append(QString::number(channel));
    QStringList lines{
        numbers.isEmpty()
            ? QStringLiteral("Before you save, note:")
            : QStringLiteral("Before you save, look at %1 %2 on the fixture page:")
                  .arg(numbers.size() == 1 ? QStringLiteral("channel") : QStringLiteral("channels"),
                       numbers.join(QStringLiteral(", ")))};
    const std::size_t shown = std::min(converted.looks.size(), kMostLooksShown);
    for (std::size_t i = 0; i < shown; ++i)
        lines.append(QStringLiteral("- ") + converted.looks[i]);
    if (shown < converted.looks.size())
        lines.append(QStringLiteral("- and %1 more").arg(converted.looks.size() - shown));
    return lines.join(u'\n');
}

QString changeLine(const LimitChange& change) {
    return QStringLiteral("channel %1 \"%2\" (%3): %4")
        .arg(change.channel)
        .arg(change.name, traitItemText(change.trait), QString::fromUtf8(change.reason));
}

QString changesMessage(const std::vector<LimitChange>& changes) {
    // What each limit means to the technician, in the order the trait change tests them.
    struct Limit {
        const char* message;
        QString broken;
    };
    const std::array<Limit, 3> limits{
        {{kColourTotalMessage, QStringLiteral("beyond 24 colour channels")},
         {kRgbWithCmyMessage, QStringLiteral("of RGB beside CMY, or CMY beside RGB")},
         {kTraitLimitMessage, QStringLiteral("over the limit of four per trait")}}};
    QStringList lines;
    for (const Limit& limit : limits) {
        // The traits in the order their first channel came, each with its number of channels.
        std::vector<std::pair<int, int>> counted;
        for (const LimitChange& change : changes) {
            if (std::string_view(change.reason) != limit.message) continue;
            auto found = std::find_if(counted.begin(), counted.end(),
                                      [&](const auto& entry) { return entry.first == change.trait; });
            if (found == counted.end()) found = counted.insert(counted.end(), {change.trait, 0});
            ++found->second;
        }
        if (counted.empty()) continue;
        QStringList traits;
        bool gobo = false;
        for (const auto& [t, count] : counted) {
            traits << QStringLiteral("%1 \u00d7%2").arg(traitItemText(t).trimmed()).arg(count);
            gobo = gobo || t == trait::GoboWheel;
        }
        const QString broken =
            limit.broken +
            (gobo && limit.message == kTraitLimitMessage ? QStringLiteral(", five for Gobo") : QString());
        lines
            << QStringLiteral("%1 %2: made Generic Channel.").arg(traits.join(QStringLiteral(", ")), broken);
    }
    return lines.join(u'\n');
}

}  // namespace kd4
