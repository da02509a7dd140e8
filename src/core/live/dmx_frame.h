#pragma once

#include <optional>
#include <vector>

#include "core/live/dmx_output.h"
#include "core/profile/profile_source.h"
#include "core/state/editing_state.h"
#include "core/state/field_ref.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

// What the fixture shows: a step of a grid, or with no grid its defaults. The CMY page's two grids
// (CMY and colour wheel) go together, their steps shown at once; the CMY grid names them both.
struct Shown {
    std::optional<GridId> grid;
    int step = 0;  // 0-based, below the grid's steps

    bool operator==(const Shown&) const = default;
};

// The columns of a grid and of the grid shown with it, one for each channel that takes its value
// from them, in channel order.
std::vector<TableColumn> columnsOf(const EditingState& state, GridId grid);

// What the editor shows while the focus is in field: a table cell shows its grid and step; every
// other box the defaults.
Shown shownOf(FieldRef field);

// The frame for a fixture whose channel 1 sits at address (1 ... 512): its channels 1 ... walkCount at
// addresses address ... address + value - 1, every other slot 0. Each channel sends its default;
// the channels of the shown table send their value at the shown step instead, an empty cell 0. A
// text that is not a number sends 0, a number above 255 sends 255; channels past 512 are left out.
DmxFrame dmxFrameOf(const EditingState& state, Shown shown, int address);

}  // namespace kd4
