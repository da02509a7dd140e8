#pragma once

#include <QString>

#include "import/definition.h"

namespace kd4 {

// What one capability of a definition's channel does, as the import reads its preset and its text.

// The range does nothing: "No function", "Off", "None", "Stop" and the like.
bool meansNothing(const DefinitionCapability& capability);

// The range of a shutter that lets the light out, and the one that keeps it in.
bool opensTheShutter(const DefinitionCapability& capability);
bool closesTheShutter(const DefinitionCapability& capability);

// The range starts something by itself: a movement, a program, a rotation, a shake.
bool isAutomatic(const DefinitionCapability& capability);

// The range says it sets a position by hand ("Manual position", "Fixed position", "Pan 0-540°").
bool isManual(const DefinitionCapability& capability);

// The range where a channel that runs macros, programs or effects rests: "No function", "Off",
// "Idle"; for a channel that turns, also where it stands still ("No rotation", "Stop").
bool isRest(const DefinitionCapability& capability, bool turns);

// Which slot of a wheel a range selects, or an empty text when it selects none: a gobo, a colour, or
// the open position ("open"). Ranges that give the same slot again (a gobo shaking, a slot that
// turns) give the same text, so that a wheel listed twice gives each slot once. Split colours (half
// positions between two) are not slots.
enum class Wheel { Gobo, Colour };
QString slotOf(const DefinitionCapability& capability, Wheel wheel);

// Whether a range plays the same slot again in motion (shaking, scrolling) rather than stopping on it.
bool movesTheSlot(const DefinitionCapability& capability);

// Whether a range names its slot only in its text, not in its preset or picture.
bool namesSlotInText(const DefinitionCapability& capability, Wheel wheel);

// The slot a range may name by a word or two alone ("Flower", "Ring of spots"), for a gobo wheel
// that gives its gobos no other way; empty for a range that moves, selects nothing or says more.
QString nameOfSlot(const DefinitionCapability& capability);

}  // namespace kd4
