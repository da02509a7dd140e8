#pragma once

#include <QString>

#include "import/definition.h"

namespace kd4 {

// What the import's rules know of the whole definition when they place one channel.
struct DefinitionTraits {
    bool moves = false;  // a channel of the definition drives pan or tilt (or the X or Y axis)
    bool laser = false;  // the fixture is a laser
};
DefinitionTraits traitsOfDefinition(const Definition& definition);

// A channel's trait and where it came from ("preset \"PositionPan\"", "group \"Speed\", name says
// \"pan\" ...", "no rule that matches").
struct TraitChoice {
    int trait;
    QString source;
};

// The trait of a channel: the trait its source states, else the first row of the mapping table that
// matches it, else Generic Channel.
TraitChoice chooseTrait(const DefinitionChannel& channel, const DefinitionTraits& definition);

// A trait's text as the trait selector lists it.
QString traitItemText(int t);

// Whether a channel is the fine byte of a 16-bit value.
bool isFineChannel(const DefinitionChannel& channel);

// The mapping table, as docs/import.md shows it: one Markdown table, a row per rule in the order the
// rules are tried.
QString mappingTableMarkdown();

}  // namespace kd4
