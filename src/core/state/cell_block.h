#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/state/editing_state.h"

namespace kd4 {

// Values copied from a spreadsheet into a value grid, and a rectangle of cells copied out of one.
// The grids are kept column by column, `steps` cells to a column; `cell` is an index into such a
// grid.

// Whether a pasted text goes to pasteCellBlock rather than into the cell's editor as typed text:
// anything but up to three digits, such as a block with tabs or line ends, or a value with spaces
// around it.
bool isCellBlock(std::string_view text);

// Pastes a block into the grid from `cell` on, as a spreadsheet takes it: the lines go down the
// column, from the cell's step, and the tab-separated values of a line across the columns to its
// right. A line end is LF, CR LF or CR. Spaces around a value are no part of it; the empty values
// that end a line add no cell, so that an empty line leaves its step as it is. A first line that
// holds no number at all, above lines of values, is a header row and is skipped. Every value takes
// the cell rule as if typed (editCell: clamped to 255, an empty value between others keeps "0"
// above a filled step); the cells below are written first, so that an emptied value sees the
// values pasted under it. Values for idle cells are dropped, and so is what lies past the grid's
// last column or step; the message returned then says how many values were left out and where
// ("2 values below step 12 and 3 in unused columns were not pasted"). A value that is no whole
// number from 0 up (a negative number, a fraction, a text) refuses the block whole: nothing
// changes, and the message returned names its line and the value.
std::optional<std::string> pasteCellBlock(std::span<Cell> grid, std::size_t steps, std::size_t cell,
                                          std::string_view text, bool buildRunning);

// A rectangle of a grid: its first and last column and step, both included.
struct CellRect {
    std::size_t firstColumn = 0, firstStep = 0, lastColumn = 0, lastStep = 0;
};

// What Copy takes from the rectangle: a line per step, the values of its columns separated by tabs,
// the lines separated by LF, as a spreadsheet reads them. An idle cell copies as an empty value.
std::string cellBlockText(std::span<const Cell> grid, std::size_t steps, CellRect rect);

// Delete on the rectangle: every cell in use in it is emptied as by hand (editCell: a cell above a
// filled step keeps "0"), the lower steps first, so that a column emptied to its end is empty and
// one with values below the rectangle keeps "0" in it. Idle cells are left as they are.
void emptyCellBlock(std::span<Cell> grid, std::size_t steps, CellRect rect, bool buildRunning);

}  // namespace kd4
