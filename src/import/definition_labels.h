#pragma once

#include <string>
#include <vector>

#include <QString>

#include "import/definition.h"

namespace kd4 {

// The fixture name from the model: the model cut to the name's field at a whole character, without
// spaces at its ends; when the cut would lose the model number, the words before and around it are
// shortened instead ("Intimidator Spot 355 IRC" -> "IntS355I"). Empty when nothing of the model can
// be held.
std::string fixtureName(const QString& model);

// The shortened form of the model even when the plain cut would keep its number: what tells two
// models apart whose names start alike.
std::string shortFixtureName(const QString& model);

// A name made unique with a number ("IntS355I", 2 -> "IntS35~2").
std::string numberedName(const std::string& name, int number);

// One label per channel of a mode, no two alike: a readable short form of the name, or the trait's
// label when the name says no more than the trait; a fine channel takes the fine trait's label, or
// its coarse form marked "Fi". Labels that would repeat keep an initial of each word, and what still
// repeats is numbered within the 6 bytes.
std::vector<std::string> channelLabels(const std::vector<const DefinitionChannel*>& channels,
                                       const std::vector<int>& traits);

}  // namespace kd4
