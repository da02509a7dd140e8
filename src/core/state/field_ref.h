#pragma once

#include <cstdint>

namespace kd4 {

// A box or cell of the editing state that the user edits: where an undo puts the focus back, where
// keystrokes make one step, and where a refused save points the user to.
enum class Field : std::uint8_t {
    None,
    FixtureName,    // fixtureName
    ChannelCount,   // the count box and its spinner
    Trait,          // traits[index]
    Label,          // labels[index]
    DefaultValue,   // defaults[index]
    ColourMixCell,  // colourMixCells[index]
    CmyCell,        // cmyCells[index]
    WheelCell,      // wheelCells[index]
    GoboCell,       // goboCells[index]
    ShowCell,       // showCells[index]
};

struct FieldRef {
    Field field = Field::None;
    int index = 0;  // channel - 1, or the cell's index in its grid

    bool operator==(const FieldRef&) const = default;
};

}  // namespace kd4
