#pragma once

#include <optional>
#include <string>

#include "core/state/field_ref.h"
#include "core/state/page_kind.h"

namespace kd4 {

// What a save that wrote nothing tells the user: the message for the error box and where to look
// to mend it, so that the window can take the focus there once the box is closed.
struct SaveRefusal {
    std::string message;
    FieldRef fault{};                                    // the box or cell at fault, or Field::None
    std::optional<PageKind> pageToBuild = std::nullopt;  // the table page to be built first, or none

    bool operator==(const SaveRefusal&) const = default;
};

}  // namespace kd4
