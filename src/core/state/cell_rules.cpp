/*
 * Holds the rules for text in value cells: a digit check, a clamp to 255, and the edit that
 * applies the clamp and keeps columns free of gaps.
 */
#include "core/state/cell_rules.h"

#include <algorithm>

namespace kd4 {

bool isDigitText(std::string_view text, std::size_t maxLength) {
    return text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string clampToDmx(std::string text) {
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return text;
        number = number * 10 + (c - '0');
        // Stopping here keeps the number small, so a long digit string cannot overflow the int.
        if (number > 255) return "255";
    }
    return text;
}

void editCell(std::span<Cell> column, std::size_t step, std::string text, bool buildRunning) {
    if (buildRunning) {
        column[step].text = std::move(text);
        return;
    }
    if (text.empty()) {
        // For the last step this range is empty, so that cell can always be emptied.
        const bool laterFilled = std::any_of(column.begin() + static_cast<std::ptrdiff_t>(step) + 1,
                                             column.end(), [](const Cell& c) { return !c.text.empty(); });
        if (laterFilled) text.push_back('0');
        column[step].text = std::move(text);
        return;
    }
    column[step].text = clampToDmx(std::move(text));
}

void editGridCell(std::span<Cell> grid, std::size_t steps, std::size_t cell, std::string text,
                  bool buildRunning) {
    // With 24 steps, cell 50 is step 2 of the column starting at 48.
    editCell(grid.subspan(cell - cell % steps, steps), cell % steps, std::move(text), buildRunning);
}

}  // namespace kd4
