/*
 * Fills an EditingState with a known, full load for timing. One step lays the channels down in
 * order, the next runs the builders on that same state and then writes text into the cells that
 * are in use. The channels therefore have to be in place before the tables are built.
 */
#include "bench/bench_fixture.h"

#include <string>

#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/fixture/trait_catalogue.h"
#include "core/gobo_show/gobo_show_builder.h"

namespace kd4::bench {

namespace {

template <std::size_t N>
void fillInUse(CellGrid<N>& grid) {
    // 37 shares no factor with 256, so the first 256 indexes give different values from 0 to 255;
    // index 7 gives 259 % 256 = 3.
    for (std::size_t i = 0; i < N; ++i)
        if (grid[i].inUse) grid[i].text = std::to_string((i * 37) % 256);
}

}  // namespace

void fillFullFixture(EditingState& state) {
    std::size_t channel = 0;
    // Each call takes the next channel, so the order of the calls below is the channel order: 1 +
    // 20 + 4 + 5 + 4 + 2 = 36.
    auto add = [&](int t) {
        state.traits[channel] = t;
        state.labels[channel] = std::string(kTraits[t].label.substr(0, 6));
        state.defaults[channel] = {isTableTrait(t) ? "0" : std::string(kTraits[t].defaultValue),
                                   isTableTrait(t)};
        state.pendingPages[channel] = static_cast<std::uint8_t>(pendingCodeOf(t));
        ++channel;
    };
    add(11);  // Dimmer
    for (int group = 0; group < 4; ++group)
        for (int t : {trait::Red, trait::Green, trait::Blue, trait::White, trait::Amber})
            add(t);
    for (int i = 0; i < 4; ++i)
        add(trait::Color);
    for (int i = 0; i < 5; ++i)
        add(trait::GoboWheel);
    for (int i = 0; i < 4; ++i)
        add(trait::Show);
    add(1);  // Pan
    add(3);  // Tilt
    state.fixtureName = "BENCH36";
    state.shownCount = state.walkCount = state.rowsShown = static_cast<int>(channel);
}

void fillAllTables(EditingState& state) {
    buildColourMix(state);
    buildCmy(state);
    buildGoboShow(state);
    fillInUse(state.colourMixCells);
    fillInUse(state.cmyCells);
    fillInUse(state.wheelCells);
    fillInUse(state.goboCells);
    fillInUse(state.showCells);
}

EditingState fullProfile() {
    EditingState state;
    fillFullFixture(state);
    fillAllTables(state);
    return state;
}

}  // namespace kd4::bench
