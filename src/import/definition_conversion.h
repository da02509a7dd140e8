#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QString>

#include "core/profile/profile_data.h"
#include "core/state/result.h"
#include "import/definition.h"

namespace kd4 {

// A channel that the import made Generic Channel because it broke a limit of the fixture page.
struct LimitChange {
    std::size_t channel = 0;  // 1 to 36
    QString name;             // the channel's name in the definition
    int trait = 0;            // the trait it would have had
    const char* reason = "";  // the limit message of the trait change (kTraitLimitMessage ...)
};

// A definition's mode turned into a profile that passes every check of Save.
struct ConvertedProfile {
    Profile profile;                   // what Open would read from the file below
    std::string bytes;                 // the ".LDF" file that Save writes once the profile is in the editor
    std::vector<LimitChange> changes;  // the channels made Generic Channel to fit the limits, and why
    std::vector<QString> explanation;  // per channel: where its trait and its default came from
    std::vector<QString> looks;        // what a technician should look at: the changes, the guesses
    std::vector<int> channelsToLook;   // the channels (1-based) that the looks name, in order
};

// The traits that a mode's channels get, after the limits, and how many of them the limits made
// Generic Channel; one per mode of the definition.
struct ModeTraits {
    std::vector<int> traits;
    std::size_t limited = 0;
};
std::vector<ModeTraits> traitsOfModes(const Definition& definition);

// Turns one mode of a definition into a profile: the fixture name from the model, each channel's
// trait by the mapping table (definition_traits.cpp; docs/import.md shows it), its label and default
// from its capabilities; channels beyond the
// limits of the fixture page become Generic Channel; the gobo, colour-wheel and show steps come from
// the channels' capabilities and the colour-mix and CMY groups get their builds' presets. The result
// is put into a fresh editing state the way Open puts a file, checked as Save checks, and composed;
// or why the mode cannot become a profile.
Result<ConvertedProfile, QString> convertDefinition(const Definition& definition, std::size_t mode);

// The converted profile with another fixture name, its file composed again.
void renameProfile(ConvertedProfile& converted, const std::string& name);

// What the editor's import notice says a technician should look at: the channels by number, then
// a line each that says why (a default guessed, a trait lost to a limit, wheel slots cut or
// dropped), the first kMostLooksShown of them; empty when there is nothing to look at.
inline constexpr std::size_t kMostLooksShown = 12;
QString looksMessage(const ConvertedProfile& converted);

// One change as a line: the channel, its name, the trait it lost and the limit message.
QString changeLine(const LimitChange& change);

// The one message that tells the user what the import changed to fit the limits, short whatever the
// number of channels: a line per limit, the traits made Generic Channel counted ("Red ×6, Green ×6
// over the limit of four per trait: made Generic Channel"); empty for none.
QString changesMessage(const std::vector<LimitChange>& changes);

}  // namespace kd4
