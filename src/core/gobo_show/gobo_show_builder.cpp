#include "core/gobo_show/gobo_show_builder.h"

#include "core/fixture/trait_catalogue.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

BuildOutcome buildGoboShow(EditingState& state) {
    const BuildFlag building(state.buildingGoboShow);
    takeChannelCount(state);

    // The map is not cleared first: slots beyond the counts are cleared only once the build
    // completes, when their columns are emptied.
    auto& [gobos, shows] = state.goboShowColumns;
    state.goboCount = 0;
    state.showCount = 0;
    for (int i = 1; i <= state.walkCount; ++i) {
        const int t = state.traits[i - 1];
        if (t == trait::GoboWheel) dealChannel(gobos, state.goboCount, i);
        if (t == trait::Show) dealChannel(shows, state.showCount, i, kShowColumns);
    }
    clearPending(state, pending::GoboShow, stale::GoboShow);

    if (auto message = overLimitMessage(
            {{"Gobo", state.goboCount, kGoboColumns}, {"Show", state.showCount, kShowColumns}}))
        return {false, std::move(message)};

    // Gobo and show steps are the user's: a column in use keeps its values whatever channel feeds it.
    for (int j = 0; j < kGoboColumns; ++j)
        layOutColumn(kGoboGrid.column(state, j), state.goboHeaders[j], gobos[j], j < state.goboCount);
    for (int j = 0; j < kShowColumns; ++j)
        layOutColumn(kShowGrid.column(state, j), state.showHeaders[j], shows[j], j < state.showCount);
    return {};
}

void resetGoboShowPage(EditingState& state) {
    idleCells(state.goboCells);
    idleCells(state.showCells);
    idleHeaders(state.goboHeaders);
    idleHeaders(state.showHeaders);
}

}  // namespace kd4
