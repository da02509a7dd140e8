// The figures that need a private olad, in a program of their own: the tests' olad helper links
// OLA's client library, which the start-up figures of kd4-bench must not map. `live` prints the
// live output's figures one per line in the order of LiveFigures, `rdm` the RDM figure; either
// prints "skipped REASON" instead when it cannot measure.
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "bench/live_bench.h"
#include "bench/rdm_bench.h"

namespace {

int printLive() {
    const kd4::bench::LiveFigures live = kd4::bench::measureLiveOutput();
    if (!live.skipped.empty()) {
        std::printf("skipped %s\n", live.skipped.c_str());
        return 0;
    }
    std::printf("%f\n%f\n%f\n%f\n%d\n%f\n", live.editToHeldMedianMs, live.editToHeldP99Ms,
                live.windowThreadPerEditMs, live.stoppedOladWorstKeystrokeMs, live.pacedLastFrameHeld ? 1 : 0,
                live.pacedMemoryGrowthKb);
    return 0;
}

int printRdm() {
    const kd4::bench::RdmFigures rdm = kd4::bench::measureRdm();
    if (!rdm.skipped.empty())
        std::printf("skipped %s\n", rdm.skipped.c_str());
    else
        std::printf("%f\n", rdm.discoveryAndProfileMedianMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kd4::Application app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "live") == 0) return printLive();
    if (argc == 2 && std::strcmp(argv[1], "rdm") == 0) return printRdm();
    return 2;
}
