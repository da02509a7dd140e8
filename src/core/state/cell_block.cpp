#include "core/state/cell_block.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/state/cell_rules.h"
#include "core/state/result.h"

namespace kd4 {

namespace {

using Line = std::vector<std::string_view>;

// The lines of a text, each split at its tabs; a line end is LF, CR LF or CR.
std::vector<Line> splitBlock(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        Line values;
        for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
            values.push_back(line.substr(0, tab));
        values.push_back(line);
        lines.push_back(std::move(values));
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        text.remove_prefix(std::min(text.size(), end + (crLf ? 2 : 1)));
    }
    return lines;
}

std::string_view trimSpaces(std::string_view value) {
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a value reads as a number of any kind, whole or not, signed or not, though perhaps
// followed by more: what no value of a header row does.
bool looksNumeric(std::string_view value) {
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) value.remove_prefix(1);
    if (!value.empty() && (value.front() == '.' || value.front() == ',')) value.remove_prefix(1);
    return !value.empty() && isDigit(value.front());
}

// A whole number as a value box holds it: up to three digits as typed (the cell rule clamps them),
// a longer one as the number, "255" when above; nothing for what is no whole number from 0 up.
std::optional<std::string> cellValue(std::string_view value) {
    if (!std::all_of(value.begin(), value.end(), isDigit)) return std::nullopt;
    if (value.size() <= kValueDigits) return std::string(value);
    const std::size_t firstDigit = std::min(value.find_first_not_of('0'), value.size() - 1);
    const std::string_view number = value.substr(firstDigit);
    return number.size() > kValueDigits ? "255" : clampToDmx(std::string(number));
}

// At most a few characters of a value in a message, cut at a whole UTF-8 character.
std::string shownValue(std::string_view value) {
    constexpr std::size_t kShown = 24;
    if (value.size() <= kShown) return std::string(value);
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(value.substr(0, cut)) + "\u2026";
}

using Values = std::vector<std::vector<std::string>>;

// The block's values, line by line, without the header row and without the empty values that end
// a line; or the message that refuses it.
Result<Values> parseBlock(std::string_view text) {
    std::vector<Line> lines = splitBlock(text);
    for (Line& line : lines) {
        for (std::string_view& value : line)
            value = trimSpaces(value);
        while (!line.empty() && line.back().empty())
            line.pop_back();
    }
    // A header heads values: a text alone is no header, and is refused as text.
    const bool header =
        !lines.empty() && !lines.front().empty() &&
        std::none_of(lines.front().begin(), lines.front().end(), looksNumeric) &&
        std::any_of(lines.begin() + 1, lines.end(), [](const Line& line) { return !line.empty(); });
    Values values;
    for (std::size_t l = header ? 1 : 0; l < lines.size(); ++l) {
        std::vector<std::string>& cells = values.emplace_back();
        for (std::string_view value : lines[l]) {
            const std::optional<std::string> cellText = cellValue(value);
            if (!cellText)
                return Refused{"Nothing was pasted: line " + std::to_string(l + 1) + " holds \"" +
                               shownValue(value) + "\", not a value from 0 to 255."};
            cells.push_back(*cellText);
        }
    }
    return values;
}

// Values a paste left out, by where they were aimed.
struct LeftOut {
    std::size_t belowLastStep = 0, inIdleColumns = 0, pastLastColumn = 0;
};

// "2 values below step 12 and 3 in unused columns were not pasted", or nothing when none was left
// out.
std::optional<std::string> leftOutMessage(const LeftOut& left, std::size_t steps) {
    const std::pair<std::size_t, std::string> places[] = {
        {left.belowLastStep, "below step " + std::to_string(steps)},
        {left.inIdleColumns, left.inIdleColumns == 1 ? "in an unused column" : "in unused columns"},
        {left.pastLastColumn, "past the last column"}};
    std::vector<std::string> parts;
    std::size_t total = 0;
    for (const auto& [count, where] : places) {
        if (count == 0) continue;
        // The first count names what it counts: "1 value below …", "2 values in …".
        const char* noun = !parts.empty() ? " " : count == 1 ? " value " : " values ";
        parts.push_back(std::to_string(count) + noun + where);
        total += count;
    }
    if (parts.empty()) return std::nullopt;
    std::string message = parts.front();
    for (std::size_t p = 1; p < parts.size(); ++p)
        message += (p + 1 == parts.size() ? " and " : ", ") + parts[p];
    return message + (total == 1 ? " was not pasted" : " were not pasted");
}

}  // namespace

bool isCellBlock(std::string_view text) {
    return !isDigitText(text);
}

std::optional<std::string> pasteCellBlock(std::span<Cell> grid, std::size_t steps, std::size_t cell,
                                          std::string_view text, bool buildRunning) {
    const Result<Values> parsed = parseBlock(text);
    if (!parsed) return parsed.message();
    const Values& lines = *parsed;
    const std::size_t columns = grid.size() / steps;
    const std::size_t firstColumn = cell / steps, firstStep = cell % steps;
    LeftOut left;
    for (std::size_t line = lines.size(); line-- > 0;) {
        const std::vector<std::string>& values = lines[line];
        const std::size_t step = firstStep + line;
        for (std::size_t v = 0; v < values.size(); ++v) {
            const bool lost = !values[v].empty();
            if (step >= steps) {
                left.belowLastStep += lost;
            } else if (firstColumn + v >= columns) {
                left.pastLastColumn += lost;
            } else if (const std::span<Cell> column = grid.subspan((firstColumn + v) * steps, steps);
                       column[step].inUse) {
                editCell(column, step, values[v], buildRunning);
            } else {
                left.inIdleColumns += lost;
            }
        }
    }
    return leftOutMessage(left, steps);
}

std::string cellBlockText(std::span<const Cell> grid, std::size_t steps, CellRect rect) {
    std::string text;
    for (std::size_t step = rect.firstStep; step <= rect.lastStep; ++step) {
        if (step != rect.firstStep) text += '\n';
        for (std::size_t column = rect.firstColumn; column <= rect.lastColumn; ++column) {
            if (column != rect.firstColumn) text += '\t';
            const Cell& cell = grid[column * steps + step];
            if (cell.inUse) text += cell.text;
        }
    }
    return text;
}

void emptyCellBlock(std::span<Cell> grid, std::size_t steps, CellRect rect, bool buildRunning) {
    for (std::size_t c = rect.firstColumn; c <= rect.lastColumn; ++c) {
        const std::span<Cell> column = grid.subspan(c * steps, steps);
        for (std::size_t step = rect.lastStep + 1; step-- > rect.firstStep;)
            if (column[step].inUse) editCell(column, step, "", buildRunning);
    }
}

}  // namespace kd4
