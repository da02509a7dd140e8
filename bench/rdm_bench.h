#pragma once

#include <string>

namespace kd4::bench {

// Reading a fixture over RDM, end to end against a private olad whose Dummy port answers as six
// fixtures: discovery of the universe, then the moving light's slots made into its profile.
struct RdmFigures {
    std::string skipped;  // why nothing was measured, or empty
    double discoveryAndProfileMedianMs = 0;
};

RdmFigures measureRdm();

}  // namespace kd4::bench
