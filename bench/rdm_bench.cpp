/*
 * Repeats a whole RDM import against a private olad: list the fixtures, read one of them, convert
 * it to a profile. The reader and olad are set up once, outside the timed span, and a failure in
 * any run drops the whole figure and leaves a reason in skipped.
 */
#include "bench/rdm_bench.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "import/definition_conversion.h"
#include "import/rdm_definition.h"
#include "olad/olad_server.h"

namespace kd4::bench {

RdmFigures measureRdm() {
    RdmFigures figures;
    if (const std::optional<QString> reason = test::OladServer::missing()) {
        figures.skipped = reason->toStdString();
        return figures;
    }
    test::OladServer olad;
    if (const std::optional<QString> failure = olad.start(1, true)) {
        figures.skipped = failure->toStdString();
        return figures;
    }
    const std::unique_ptr<RdmReader> module = test::olaRdmReader();
    RdmReader& reader = *module;
    std::vector<double> runs;
    for (int run = 0; run < 11; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto listed = reader.list(olad.target());
        // The fixture is read by a fixed identifier, not one taken from the listing, so each run
        // times the same device.
        const auto read = reader.read(olad.target(), "7a70:ffffff02", 0);
        if (!listed || !read) {
            figures.skipped = "olad did not answer RDM";
            return figures;
        }
        const auto converted = convertFixture(*read);
        if (!converted) {
            figures.skipped = "the moving light's profile was refused";
            return figures;
        }
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    // With eleven runs this is index 5, with five runs on either side.
    figures.discoveryAndProfileMedianMs = runs[runs.size() / 2];
    return figures;
}

}  // namespace kd4::bench
