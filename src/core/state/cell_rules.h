#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/state/editing_state.h"

namespace kd4 {

inline constexpr std::size_t kValueDigits = 3;  // a DMX value box holds at most three digits

// True when text is what a value box may hold: up to maxLength decimal digits, or nothing.
bool isDigitText(std::string_view text, std::size_t maxLength = kValueDigits);

// A value above 255 becomes "255"; anything else, leading zeros included, stays as it is.
std::string clampToDmx(std::string text);

// The value cells' change rule, for a text the user typed into step `step` of `column`: the text is
// clamped to 255, and a cell emptied above a filled cell of the same column keeps "0" so that a
// column never gets a gap by deleting. While buildRunning is set (a build writes the cells) the text
// is taken as it is.
void editCell(std::span<Cell> column, std::size_t step, std::string text, bool buildRunning);

// The same rule for cell `cell` of a grid kept column by column, `steps` cells to a column.
void editGridCell(std::span<Cell> grid, std::size_t steps, std::size_t cell, std::string text,
                  bool buildRunning);

}  // namespace kd4
