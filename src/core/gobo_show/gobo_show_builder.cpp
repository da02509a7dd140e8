#include "core/gobo_show/gobo_show_builder.h"

#include "core/fixture/trait_catalogue.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

BuildOutcome buildGoboShow(EditingState& state) {
    const BuildFlag building(state.cut_2);
    takeChannelCount(state);

    // The map is not cleared first: slots beyond the counts are cleared only once the build
    // completes, when their columns are emptied.
    auto& [gobos, shows] = state.block_Gobo_Show;
    state.Gobo = 0;
    state.Shows = 0;
    for (int i = 1; i <= state.value; ++i) {
        const int t = state.ComboBoxS[i - 1];
        if (t == trait::GoboWheel) dealChannel(gobos, state.Gobo, i);
        if (t == trait::Show) dealChannel(shows, state.Shows, i, kShowColumns);
    }
    clearPending(state, pending::GoboShow, stale::GoboShow);

    if (auto message =
            overLimitMessage({{"Gobo", state.Gobo, kGoboColumns}, {"Show", state.Shows, kShowColumns}}))
        return {false, std::move(message)};

    // Gobo and show steps are the user's: a column in use keeps its values whatever channel feeds it.
    for (int j = 0; j < kGoboColumns; ++j)
        layOutColumn(kGoboGrid.column(state, j), state.Memos1[j], gobos[j], j < state.Gobo);
    for (int j = 0; j < kShowColumns; ++j)
        layOutColumn(kShowGrid.column(state, j), state.Memos2[j], shows[j], j < state.Shows);
    return {};
}

void resetGoboShowPage(EditingState& state) {
    idleCells(state.MyLists);
    idleCells(state.MyListss);
    idleHeaders(state.Memos1);
    idleHeaders(state.Memos2);
}

}  // namespace kd4
