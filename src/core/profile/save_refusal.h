#pragma once

#include <string>

#include "core/state/field_ref.h"
#include "core/state/grid_catalogue.h"

namespace kd4 {

// What a save that wrote nothing tells the user: the message for the error box and where to look
// to mend it, so that the window can take the focus there once the box is closed.
struct SaveRefusal {
    std::string message;
    FieldRef fault{};                                 // the box or cell at fault, or Field::None
    TablePageKind pageToBuild = TablePageKind::None;  // the page that must be built first, or None

    bool operator==(const SaveRefusal&) const = default;
};

}  // namespace kd4
