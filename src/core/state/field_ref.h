#pragma once

#include <cstdint>

namespace kd4 {

// A box or cell of the editing state that the user edits: where an undo puts the focus back, where
// keystrokes make one step, and where a refused save points the user to.
enum class Field : std::uint8_t {
    None,
    FixtureName,    // Edit1
    ChannelCount,   // the count box and its spinner
    Trait,          // ComboBoxS[index]
    Label,          // Editss[index]
    DefaultValue,   // Edits[index]
    ColourMixCell,  // MyList[index]
    CmyCell,        // MyList1[index]
    WheelCell,      // MyList2[index]
    GoboCell,       // MyLists[index]
    ShowCell,       // MyListss[index]
};

struct FieldRef {
    Field field = Field::None;
    int index = 0;  // channel - 1, or the cell's index in its grid

    bool operator==(const FieldRef&) const = default;
};

}  // namespace kd4
