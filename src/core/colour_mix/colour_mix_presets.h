/*
 * Holds the step values proposed for colour-mix columns, as constants without logic. The runs of
 * one set belong together: read across at the same entry, they give the mixed colour of that step.
 * The colour-mix builder picks a set by which colours a group holds and fills the group's columns
 * from it, so an edit to one run changes the blend of its whole set. In each set step 1 is red
 * alone, and step 24 has red, green and blue at 255.
 */
#pragma once

#include "core/state/build_steps.h"

namespace kd4 {

// The colour runs proposed for a new colour-mix group, steps 1 ... 24, by the group's make-up.

// Six colours.
inline constexpr StepRun kSixColourRed = {255, 255, 255, 255, 200, 150, 100, 0,   0, 0, 0, 0,
                                          0,   0,   0,   100, 150, 200, 255, 255, 0, 0, 0, 255};
// Green climbs while red is still at 255, and red falls only once green is full: step 3 is red
// 255, green 200, and step 5 is red 200, green 255.
inline constexpr StepRun kSixColourGreen = {0,   150, 200, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                            200, 100, 0,   0,   0,   0,   0,   255, 0,   0,   0,   255};
// Step 20 has red, green and blue at 255; all three are 0 in steps 21 to 23, which leaves those
// steps to the other colours.
inline constexpr StepRun kSixColourBlue = {0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255, 0,   0,   0,   255};
// Alone at step 21, then on again with red, green and blue at step 24.
inline constexpr StepRun kSixColourWhite = {0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255};
inline constexpr StepRun kSixColourAmber = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0};
// Steps 21, 22 and 23 thus show white, amber and UV one at a time.
inline constexpr StepRun kSixColourUv = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};

// Five colours: kFiveColourFirstExtra and kFiveColourSecondExtra serve whichever two of White, Amber and UV
// the group holds.
inline constexpr StepRun kFiveColourRed = {255, 255, 255, 255, 255, 200, 150, 100, 0,   0, 0, 0,
                                           0,   0,   0,   0,   100, 150, 200, 255, 255, 0, 0, 255};
inline constexpr StepRun kFiveColourGreen = {0,   100, 150, 200, 255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 200, 100, 0,   0,   0,   0,   0,   255, 0,   0,   255};
inline constexpr StepRun kFiveColourBlue = {0,   0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200,
                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   0,   255};
// Alone at step 22 and on again at step 24. The builder gives it to White when the group has
// White, otherwise to UV.
inline constexpr StepRun kFiveColourFirstExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255};
// Alone at step 23 but 0 at step 24, so the two extras are not interchangeable.
inline constexpr StepRun kFiveColourSecondExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};

// Four colours: kFourColourExtra serves the one of White, Amber and UV that the group holds.
inline constexpr StepRun kFourColourRed = {255, 255, 255, 255, 255, 200, 150, 100, 0,   0,   0, 0,
                                           0,   0,   0,   0,   0,   100, 150, 200, 255, 255, 0, 255};
inline constexpr StepRun kFourColourGreen = {0,   100, 150, 200, 255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 200, 150, 100, 0,   0,   0,   0,   0,   255, 0,   255};
inline constexpr StepRun kFourColourBlue = {0,   0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200,
                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   255};
// Alone at step 23; step 24 has all four colours at 255.
inline constexpr StepRun kFourColourExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255};

// Three colours.
inline constexpr StepRun kThreeColourRed = {255, 255, 255, 255, 255, 255, 200, 150, 100, 50,  0,   0,
                                            0,   0,   0,   0,   0,   0,   0,   100, 150, 200, 255, 255};
inline constexpr StepRun kThreeColourGreen = {0,   50,  100, 150, 200, 255, 255, 255, 255, 255, 255, 255,
                                              255, 255, 255, 200, 150, 100, 0,   0,   0,   0,   0,   255};
inline constexpr StepRun kThreeColourBlue = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   100,
                                             150, 200, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

}  // namespace kd4
