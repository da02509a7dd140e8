#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/state/editing_state.h"

namespace kd4 {

// The difference between two editing states, element by element: a cell, a header, a label, a
// map row, a count. Only the elements that differ are held, each with the value it has in the
// other state, so that one step of typing costs a few dozen bytes, not a copy of the state.
class StateDifference {
public:
    // Whether the current file is compared: only an Open changes it as a step of its own.
    enum class CurrentFile { Ignored, Compared };

    // The elements of `from` that differ in `to`, holding their values in `from`.
    static StateDifference between(const EditingState& from, const EditingState& to, CurrentFile file);

    bool empty() const { return changes_.empty(); }
    std::size_t size() const { return changes_.size(); }

    // Exchanges the held values with the state's: applied to the state it was taken against, it
    // gives the other state, and applied again it gives the first back.
    void swapWith(EditingState& state);
    // Copies the elements this difference names from `source` into `target`.
    void copyElements(const EditingState& source, EditingState& target) const;

    // Joins a later difference taken against the state this one was taken against: afterwards this
    // one leads from `now` back to the state before both. Elements that are back where they were
    // in that state drop out.
    void extend(const StateDifference& later, const EditingState& now);

private:
    // The element types of the state's members; a channel map is held row by row.
    using Value = std::variant<int, std::uint8_t, std::string, Cell, ColumnHeader, DefaultBox,
                               std::array<int, 4>, std::array<int, 5>>;
    struct Change {
        std::uint16_t member;   // index into the list of the state's members
        std::uint16_t element;  // index into the member when it is an array, else 0
        Value other;
    };

    std::vector<Change> changes_;
};

}  // namespace kd4
