#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/state/editing_state.h"

namespace kd4 {

// Values copied from a spreadsheet into a value grid, and a column copied out of one. The grids
// are kept column by column, `steps` cells to a column; `cell` is an index into such a grid.

// Whether a pasted text is a block of values rather than a value for one cell: it holds a tab or
// a line end.
bool isCellBlock(std::string_view text);

// Pastes a block into the grid from `cell` on: the lines go down the column, from the cell's step,
// and the tab-separated values of a line across the columns to its right. A line end is LF, CR LF
// or CR; the one that ends the last line is no line of its own. Every value takes the cell rule as
// if typed (editCell: clamped to 255, an empty value keeps "0" above a filled step); the cells
// below are written first, so that an emptied value sees the values pasted under it. Values for
// idle cells are dropped, and so is what lies past the grid's last column or step. A text that
// holds anything but digits, tabs and line ends, or a value of more than three digits, is refused
// whole: nothing changes and false is returned.
bool pasteCellBlock(std::span<Cell> grid, std::size_t steps, std::size_t cell, std::string_view text,
                    bool buildRunning);

// What Ctrl+C in a cell copies: its column's steps from the first up to the last that holds a value,
// one per line, each line ended by LF (a step without a value is an empty line); empty when no
// step of the column holds one.
std::string columnText(std::span<const Cell> grid, std::size_t steps, std::size_t cell);

}  // namespace kd4
