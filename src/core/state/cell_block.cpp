#include "core/state/cell_block.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/state/cell_rules.h"

namespace kd4 {

namespace {

using Line = std::vector<std::string>;

// The block's lines and their values, or nothing when the text may not be pasted.
std::optional<std::vector<Line>> parseBlock(std::string_view text) {
    std::vector<Line> lines(1, Line(1));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            lines.back().emplace_back();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back(1);
        } else if (c >= '0' && c <= '9' && lines.back().back().size() < kValueDigits) {
            lines.back().back().push_back(c);
        } else {
            return std::nullopt;
        }
    }
    const bool endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    if (endsWithLineEnd) lines.pop_back();
    return lines;
}

}  // namespace

bool isCellBlock(std::string_view text) {
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

bool pasteCellBlock(std::span<Cell> grid, std::size_t steps, std::size_t cell, std::string_view text,
                    bool buildRunning) {
    const std::optional<std::vector<Line>> lines = parseBlock(text);
    if (!lines) return false;
    const std::size_t columns = grid.size() / steps;
    const std::size_t firstColumn = cell / steps, firstStep = cell % steps;
    for (std::size_t line = std::min(lines->size(), steps - firstStep); line-- > 0;) {
        const Line& values = (*lines)[line];
        for (std::size_t v = 0; v < values.size() && firstColumn + v < columns; ++v) {
            const std::span<Cell> column = grid.subspan((firstColumn + v) * steps, steps);
            const std::size_t step = firstStep + line;
            if (column[step].inUse) editCell(column, step, values[v], buildRunning);
        }
    }
    return true;
}

std::string columnText(std::span<const Cell> grid, std::size_t steps, std::size_t cell) {
    const std::span<const Cell> column = grid.subspan(cell - cell % steps, steps);
    const auto last =
        std::find_if(column.rbegin(), column.rend(), [](const Cell& c) { return !c.text.empty(); });
    std::string text;
    for (auto step = column.begin(); step != last.base(); ++step)
        text += step->text + '\n';
    return text;
}

}  // namespace kd4
