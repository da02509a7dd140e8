#pragma once

#include <string>

namespace kd4::bench {

// The live output's figures, measured against a private olad (every plugin but Dummy disabled), in
// the editor's window with its full fixture on the colour-mix page.
struct LiveFigures {
    std::string skipped;            // why nothing was measured, or empty
    double editToHeldMedianMs = 0;  // a keystroke in a cell until olad holds the new frame
    double editToHeldP99Ms = 0;
    double windowThreadPerEditMs = 0;        // what the window's thread spends on the output per edit
    double stoppedOladWorstKeystrokeMs = 0;  // the slowest keystroke while olad is stopped (SIGSTOP)
    bool pacedLastFrameHeld = false;         // 1,000 edits at 100 per second: olad ends with the last
    double pacedMemoryGrowthKb = 0;          // resident memory after those edits, less before
};

LiveFigures measureLiveOutput();

}  // namespace kd4::bench
