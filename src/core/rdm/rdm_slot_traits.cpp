/*
 * Maps one RDM slot to a trait number and a text saying where that trait came from. A primary slot
 * is looked up in a constant table by its slot definition. Any other slot is first followed to the
 * primary slot it serves, and then takes the fine or secondary trait from that primary's row.
 * Generic doubles as the mark for "no trait" at every stage, so an unknown definition, a broken
 * chain and an empty table entry all end in noTrait with a reason. Nothing is kept between calls.
 */
#include "core/rdm/rdm_slot_traits.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/fixture/trait_catalogue.h"
#include "core/rdm/e120.h"

namespace kd4 {

namespace {

// The one table from the standard's slot definitions to traits: the trait of the primary slot, of
// its fine slot, and of a speed or rotation slot that serves it. A definition the catalogue has no
// trait for keeps Generic Channel, and the profile keeps its description as the label.
struct SlotRow {
    std::uint16_t labelId;
    std::string_view name;
    // Generic in this or either of the next two fields means the table has no trait to offer
    // there.
    int primary;
    int fine;
    int secondary;  // a speed, rotation or index slot of the primary
};

using namespace trait;
// Rows that are Generic throughout still matter: through them the source text reads "SD_ZOOM: no
// trait of its own" instead of giving a bare definition number. The array takes its size from the
// rows, and their order is free as long as no labelId appears twice, since the first match wins.
constexpr std::array kSlotRows = {
    SlotRow{e120::slot::Intensity, "SD_INTENSITY", Dimmer, DimmerFine, Generic},
    SlotRow{e120::slot::IntensityMaster, "SD_INTENSITY_MASTER", Dimmer, DimmerFine, Generic},
    SlotRow{e120::slot::Pan, "SD_PAN", Pan, PanFine, PanTiltSpeed},
    SlotRow{e120::slot::Tilt, "SD_TILT", Tilt, TiltFine, PanTiltSpeed},
    SlotRow{e120::slot::ColorWheel, "SD_COLOR_WHEEL", Color, Generic, Generic},
    SlotRow{e120::slot::ColorSubCyan, "SD_COLOR_SUB_CYAN", Cyan, CyanFine, Generic},
    SlotRow{e120::slot::ColorSubYellow, "SD_COLOR_SUB_YELLOW", Yellow, YellowFine, Generic},
    SlotRow{e120::slot::ColorSubMagenta, "SD_COLOR_SUB_MAGENTA", Magenta, MagentaFine, Generic},
    SlotRow{e120::slot::ColorAddRed, "SD_COLOR_ADD_RED", Red, RedFine, Generic},
    SlotRow{e120::slot::ColorAddGreen, "SD_COLOR_ADD_GREEN", Green, GreenFine, Generic},
    SlotRow{e120::slot::ColorAddBlue, "SD_COLOR_ADD_BLUE", Blue, BlueFine, Generic},
    SlotRow{e120::slot::ColorCorrection, "SD_COLOR_CORRECTION", Generic, Generic, Generic},
    SlotRow{e120::slot::ColorScroll, "SD_COLOR_SCROLL", Color, Generic, Generic},
    SlotRow{e120::slot::ColorSemaphore, "SD_COLOR_SEMAPHORE", ColorMacro, Generic, Generic},
    SlotRow{e120::slot::ColorAddAmber, "SD_COLOR_ADD_AMBER", Amber, AmberFine, Generic},
    SlotRow{e120::slot::ColorAddWhite, "SD_COLOR_ADD_WHITE", White, WhiteFine, Generic},
    SlotRow{e120::slot::ColorAddWarmWhite, "SD_COLOR_ADD_WARM_WHITE", White, WhiteFine, Generic},
    SlotRow{e120::slot::ColorAddCoolWhite, "SD_COLOR_ADD_COOL_WHITE", White, WhiteFine, Generic},
    SlotRow{e120::slot::ColorSubUv, "SD_COLOR_SUB_UV", UV, UVFine, Generic},
    SlotRow{e120::slot::ColorHue, "SD_COLOR_HUE", Generic, Generic, Generic},
    SlotRow{e120::slot::ColorSaturation, "SD_COLOR_SATURATION", Generic, Generic, Generic},
    SlotRow{e120::slot::StaticGoboWheel, "SD_STATIC_GOBO_WHEEL", GoboWheel, Generic, GoboRotate},
    SlotRow{e120::slot::RotoGoboWheel, "SD_ROTO_GOBO_WHEEL", GoboWheel, Generic, GoboRotate},
    SlotRow{e120::slot::PrismWheel, "SD_PRISM_WHEEL", Prism, Generic, Prism},
    SlotRow{e120::slot::EffectsWheel, "SD_EFFECTS_WHEEL", Effect, Generic, EffectRotate},
    SlotRow{e120::slot::BeamSizeIris, "SD_BEAM_SIZE_IRIS", Iris, Generic, Generic},
    SlotRow{e120::slot::Edge, "SD_EDGE", Focus, Generic, Generic},
    SlotRow{e120::slot::Frost, "SD_FROST", Frost, Generic, Generic},
    SlotRow{e120::slot::Strobe, "SD_STROBE", ShutterStrobe, Generic, ShutterStrobe},
    SlotRow{e120::slot::Zoom, "SD_ZOOM", Generic, Generic, Generic},
    SlotRow{e120::slot::FramingShutter, "SD_FRAMING_SHUTTER", Blade, Generic, Generic},
    SlotRow{e120::slot::ShutterRotate, "SD_SHUTTER_ROTATE", Generic, Generic, Generic},
    SlotRow{e120::slot::Douser, "SD_DOUSER", Generic, Generic, Generic},
    SlotRow{e120::slot::BarnDoor, "SD_BARN_DOOR", Blade, Generic, Generic},
    SlotRow{e120::slot::LampControl, "SD_LAMP_CONTROL", Generic, Generic, Generic},
    SlotRow{e120::slot::FixtureControl, "SD_FIXTURE_CONTROL", Generic, Generic, Generic},
    SlotRow{e120::slot::FixtureSpeed, "SD_FIXTURE_SPEED", PanTiltSpeed, Generic, Generic},
    SlotRow{e120::slot::Macro, "SD_MACRO", Program, Generic, Generic},
    SlotRow{e120::slot::PowerControl, "SD_POWER_CONTROL", Generic, Generic, Generic},
    SlotRow{e120::slot::FanControl, "SD_FAN_CONTROL", Generic, Generic, Generic},
    SlotRow{e120::slot::HeaterControl, "SD_HEATER_CONTROL", Generic, Generic, Generic},
    SlotRow{e120::slot::FountainControl, "SD_FOUNTAIN_CONTROL", Generic, Generic, Generic},
    SlotRow{e120::slot::Undefined, "SD_UNDEFINED", Generic, Generic, Generic},
};

// Null means the definition is not in the table; callers must test for it. A found row stays valid
// for good, as the table is constant.
const SlotRow* rowOf(std::uint16_t labelId) {
    const auto* row = std::find_if(kSlotRows.begin(), kSlotRows.end(),
                                   [labelId](const SlotRow& r) { return r.labelId == labelId; });
    return row == kSlotRows.end() ? nullptr : row;
}

std::string_view typeName(std::uint8_t type) {
    switch (type) {
        case e120::slot_type::Fine:
            return "fine";
        case e120::slot_type::Timing:
            return "timing";
        case e120::slot_type::Speed:
            return "speed";
        case e120::slot_type::Control:
            return "control";
        case e120::slot_type::Index:
            return "index";
        case e120::slot_type::Rotation:
            return "rotation";
        case e120::slot_type::IndexRotate:
            return "index rotation";
        // Takes in type codes not listed above; a primary slot never gets here, because
        // traitOfSlot returns before asking for the name.
        default:
            return "undefined";
    }
}

SlotTrait noTrait(std::string source) {
    return {Generic, std::move(source) + ": no trait of its own"};
}

// The primary slot that a secondary slot serves, through the secondary slots it names on the way
// ("rotation speed control for slot 8", where slot 8 is the index of a gobo wheel).
const RdmSlot* primaryOf(const RdmSlot& slot, const std::vector<RdmSlot>& personalitySlots) {
    // In a slot that is not primary, labelId holds the offset of the slot it serves, not a
    // definition. For example, a speed slot with labelId 8 leads to the slot at offset 8; if that
    // is an index slot with labelId 7, the next hop reaches the primary at offset 7.
    const RdmSlot* at = &slot;
    // The step limit ends chains that loop. Two slots naming each other make three hops, then
    // leave the loop still on a secondary slot, which the last line turns into null.
    for (std::size_t step = 0; step <= personalitySlots.size() && at->type != e120::slot_type::Primary;
         ++step) {
        const auto served = std::find_if(personalitySlots.begin(), personalitySlots.end(),
                                         [at](const RdmSlot& s) { return s.offset == at->labelId; });
        // The chain is broken when no slot has the offset named, or when a slot names itself.
        if (served == personalitySlots.end() || &*served == at) return nullptr;
        at = &*served;
    }
    // The result points into the caller's slots, so it must not outlive them.
    return at->type == e120::slot_type::Primary ? at : nullptr;
}

std::string definitionName(std::uint16_t labelId) {
    const SlotRow* row = rowOf(labelId);
    return row ? std::string(row->name) : "slot definition " + std::to_string(labelId);
}

}  // namespace

SlotTrait traitOfSlot(const RdmSlot& slot, const std::vector<RdmSlot>& personalitySlots) {
    if (slot.type == e120::slot_type::Primary) {
        const SlotRow* row = rowOf(slot.labelId);
        // An unknown definition and a known one without a trait end alike; only the name in the
        // source text differs.
        if (!row || row->primary == Generic) return noTrait(definitionName(slot.labelId));
        return {row->primary, std::string(row->name)};
    }
    const std::string kind(typeName(slot.type));
    const RdmSlot* primary = primaryOf(slot, personalitySlots);
    if (!primary) return noTrait(kind + " slot of no primary slot");
    // Names the slot's own type and the final primary; slots passed on the way are left out, as in
    // "speed slot of SD_ROTO_GOBO_WHEEL".
    const std::string of = kind + " slot of " + definitionName(primary->labelId);
    const SlotRow* row = rowOf(primary->labelId);
    // Stays Generic for timing, control and unknown types, and for a primary whose definition has
    // no row. A fine slot of SD_PAN gives PanFine, while one of SD_COLOR_WHEEL finds Generic in
    // its row and is reported as having no trait.
    int t = Generic;
    if (row && slot.type == e120::slot_type::Fine) t = row->fine;
    if (row && (slot.type == e120::slot_type::Speed || slot.type == e120::slot_type::Rotation ||
                slot.type == e120::slot_type::Index || slot.type == e120::slot_type::IndexRotate))
        t = row->secondary;
    return t == Generic ? noTrait(of) : SlotTrait{t, of};
}

}  // namespace kd4
