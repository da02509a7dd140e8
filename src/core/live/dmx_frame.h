#pragma once

#include <vector>

#include "core/live/dmx_output.h"
#include "core/profile/profile_source.h"
#include "core/state/editing_state.h"
#include "core/state/field_ref.h"

namespace kd4 {

// The table whose step the fixture shows: the colour-mix page's grid, the CMY page's two grids
// (CMY and colour wheel, whose steps go together), the gobo grid or the show grid; or none, and the
// fixture shows its defaults.
enum class ShownTable { None, ColourMix, Cmy, Gobo, Show };

struct Shown {
    ShownTable table = ShownTable::None;
    int step = 0;  // 0-based, below stepsOf(table)

    bool operator==(const Shown&) const = default;
};

// The steps of a table: 24, 12 for the show table, 0 for none.
int stepsOf(ShownTable table);

// The columns of the table, one for each channel that takes its value from it, in channel order.
std::vector<TableColumn> columnsOf(const EditingState& state, ShownTable table);

// What the editor shows while the focus is in field: a table cell shows its table and step; every
// other box the defaults.
Shown shownOf(FieldRef field);

// The frame for a fixture whose channel 1 sits at address (1 ... 512): its channels 1 ... walkCount at
// addresses address ... address + value - 1, every other slot 0. Each channel sends its default;
// the channels of the shown table send their value at the shown step instead, an empty cell 0. A
// text that is not a number sends 0, a number above 255 sends 255; channels past 512 are left out.
DmxFrame dmxFrameOf(const EditingState& state, Shown shown, int address);

}  // namespace kd4
