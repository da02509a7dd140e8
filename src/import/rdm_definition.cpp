/*
 * Turns what a fixture reported over RDM into a one-mode definition, then hands it to the
 * converter that imported definitions use. A slot's trait is settled before its name, because an
 * undescribed slot is named from its trait. The trait goes in as a stated one, which chooseTrait
 * returns before it tries a rule.
 */
#include "import/rdm_definition.h"

#include "core/fixture/trait_catalogue.h"
#include "core/rdm/rdm_slot_traits.h"

namespace kd4 {

namespace {

// The slot's description; a slot the fixture does not describe is named after its trait, whose
// label it then takes, or by its number.
QString nameOf(const RdmSlot& slot, int t) {
    if (!slot.description.empty()) return QString::fromStdString(slot.description);
    if (t == trait::Generic) return QStringLiteral("Slot %1").arg(slot.offset + 1);
    // The trait number indexes kTraits directly, so it must lie within that table.
    const std::string_view item = kTraits[static_cast<std::size_t>(t)].itemText;
    return QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())).trimmed();
}

}  // namespace

Definition definitionOfFixture(const RdmFixture& fixture) {
    Definition definition;
    definition.manufacturer = QString::fromStdString(fixture.manufacturer);
    definition.model = QString::fromStdString(fixture.model);
    std::vector<RdmSlot> slotList = fixture.personalitySlots;
    // Slots already in the list are dropped here. A footprint of 3 gives offsets 0, 1 and 2; a
    // footprint of 0 gives a mode without channels.
    if (!fixture.slotInfoGiven) {
        slotList.clear();
        for (int offset = 0; offset < fixture.personality.footprint; ++offset)
            slotList.push_back({offset, 0, 0, {}, {}});
    }
    DefinitionMode mode{QString::fromStdString(fixture.personality.description), {}};
    for (const RdmSlot& slot : slotList) {
        DefinitionChannel channel;
        const SlotTrait trait = fixture.slotInfoGiven
                                    ? traitOfSlot(slot, slotList)
                                    : SlotTrait{trait::Generic, "no slot info from the fixture"};
        // Slots at offsets 0 and 3 both described as "Dimmer" become "Dimmer" and "Dimmer (slot
        // 4)".
        channel.name = nameOf(slot, trait.trait);
        // Two slots of one name keep their own names, as a definition's channels must.
        for (const DefinitionChannel& earlier : definition.channels)
            if (earlier.name == channel.name)
                channel.name += QStringLiteral(" (slot %1)").arg(slot.offset + 1);
        channel.defaultValue = slot.defaultValue;
        channel.statedTrait = StatedTrait{trait.trait, QString::fromStdString(trait.source)};
        // The size before the push is the index this channel is about to get, so this line must
        // stay ahead of the push.
        mode.channels.push_back(static_cast<int>(definition.channels.size()));
        definition.channels.push_back(std::move(channel));
    }
    definition.modes.push_back(std::move(mode));
    return definition;
}

Result<ConvertedProfile, QString> convertFixture(const RdmFixture& fixture) {
    return convertDefinition(definitionOfFixture(fixture), 0);
}

}  // namespace kd4
