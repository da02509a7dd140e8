#pragma once

#include <QString>

#include "import/definition.h"
#include "import/definition_traits.h"

namespace kd4 {

// A channel's default and where it came from; guessed when it was read from a capability's text
// rather than from the definition's Default, a preset or the trait.
struct DefaultChoice {
    int value;
    QString source;
    bool guessed = false;
};

// What the fixture does at rest when the controller loads the profile: the definition's own Default
// where it gives one; else a shutter's first open range, a position's middle of its manual range (a
// laser's always), a mode channel's DMX mode (so that the fixture follows the controller), a macro,
// program or effect's range that does nothing; else the trait's default.
DefaultChoice chooseDefault(const DefinitionChannel& channel, int trait, const DefinitionTraits& definition);

}  // namespace kd4
