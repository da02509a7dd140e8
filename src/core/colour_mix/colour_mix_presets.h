#pragma once

#include "core/state/build_steps.h"

namespace kd4 {

// The colour runs proposed for a new colour-mix group, steps 1 ... 24, by the group's make-up.

// Six colours.
inline constexpr StepRun data_R = {255, 255, 255, 255, 200, 150, 100, 0,   0, 0, 0, 0,
                                   0,   0,   0,   100, 150, 200, 255, 255, 0, 0, 0, 255};
inline constexpr StepRun data_G = {0,   150, 200, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                   200, 100, 0,   0,   0,   0,   0,   255, 0,   0,   0,   255};
inline constexpr StepRun data_B = {0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200, 255,
                                   255, 255, 255, 255, 255, 255, 255, 255, 0,   0,   0,   255};
inline constexpr StepRun data_W = {0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255};
inline constexpr StepRun data_A = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0};
inline constexpr StepRun data_U = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};

// Five colours: W_1 and A_1 serve whichever two of White, Amber and UV the group holds.
inline constexpr StepRun R_1 = {255, 255, 255, 255, 255, 200, 150, 100, 0,   0, 0, 0,
                                0,   0,   0,   0,   100, 150, 200, 255, 255, 0, 0, 255};
inline constexpr StepRun G_1 = {0,   100, 150, 200, 255, 255, 255, 255, 255, 255, 255, 255,
                                255, 200, 100, 0,   0,   0,   0,   0,   255, 0,   0,   255};
inline constexpr StepRun B_1 = {0,   0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200,
                                255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   0,   255};
inline constexpr StepRun W_1 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255};
inline constexpr StepRun A_1 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};

// Four colours: W_2 serves the one of White, Amber and UV that the group holds.
inline constexpr StepRun R_2 = {255, 255, 255, 255, 255, 200, 150, 100, 0,   0,   0, 0,
                                0,   0,   0,   0,   0,   100, 150, 200, 255, 255, 0, 255};
inline constexpr StepRun G_2 = {0,   100, 150, 200, 255, 255, 255, 255, 255, 255, 255, 255,
                                255, 200, 150, 100, 0,   0,   0,   0,   0,   255, 0,   255};
inline constexpr StepRun B_2 = {0,   0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200,
                                255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   255};
inline constexpr StepRun W_2 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255};

// Three colours.
inline constexpr StepRun R_3 = {255, 255, 255, 255, 255, 255, 200, 150, 100, 50,  0,   0,
                                0,   0,   0,   0,   0,   0,   0,   100, 150, 200, 255, 255};
inline constexpr StepRun G_3 = {0,   50,  100, 150, 200, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 200, 150, 100, 0,   0,   0,   0,   0,   255};
inline constexpr StepRun B_3 = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   100,
                                150, 200, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

}  // namespace kd4
