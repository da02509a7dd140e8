#pragma once

#include "core/state/build_steps.h"

namespace kd4 {

// The run proposed for a new CMY group that has a Cyan, a Magenta and a Yellow channel, steps 1 ... 24.
inline constexpr StepRun kCmyCyan = {255, 255, 255, 255, 255, 255, 200, 150, 100, 50,  0,   0,
                                     0,   0,   0,   0,   0,   0,   0,   0,   100, 150, 200, 255};
inline constexpr StepRun kCmyMagenta = {0,   50,  100, 150, 200, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 200, 150, 100, 50,  0,   0,   0,   0,   0};
inline constexpr StepRun kCmyYellow = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   100,
                                       150, 200, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

}  // namespace kd4
