#include "core/profile/profile_writer.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/profile/gbk_prefix.h"
#include "core/profile/profile_source.h"
#include "core/profile/profile_template.h"
#include "core/state/cell_rules.h"

namespace kd4 {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kColourLineWidth = 133;
constexpr std::size_t kGoboLineWidth = 36;
constexpr std::size_t kShowLineWidth = 31;

// The template's lines, split once: the template never changes.
const std::vector<std::string_view>& templateLines() {
    static const std::vector<std::string_view> lines = [] {
        const std::string_view text = profileTemplate();
        std::vector<std::string_view> split;
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t end = text.find(kLineEnd, begin);
            split.push_back(text.substr(begin, end - begin));
            begin = end + kLineEnd.size();
        }
        return split;
    }();
    return lines;
}

void addLine(std::string& out, std::string_view line) {
    out += line;
    out += kLineEnd;
}

// A box or cell text as the file writes it: its number without leading zeros; an empty cell is 0.
std::string numberText(const std::string& text) {
    if (text.empty()) return "0";
    if (!isDigitText(text)) throw std::invalid_argument("\"" + text + "\" is not a number.");
    return std::to_string(std::stoi(text));
}

std::string leftAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Puts text into a line of spaces so that its first character stands at column (counted from 1).
void putFrom(std::string& line, std::size_t column, std::string_view text) {
    line.replace(column - 1, text.size(), text);
}

// Puts text into a line of spaces so that its last character stands at column.
void putEndingAt(std::string& line, std::size_t column, std::string_view text) {
    putFrom(line, column + 1 - text.size(), text);
}

// The field of the i-th channel of a table (0-based): the colour table's fields begin at column 14,
// the gobo and show tables' fields end at column 12, each five columns after the one before.
std::size_t colourField(std::size_t i) {
    return 14 + 5 * i;
}
std::size_t stepTableField(std::size_t i) {
    return 12 + 5 * i;
}

// A label filled in from code can be longer than its field ("----------"); the file holds the six
// bytes that the field takes, which is also what Open reads back.
std::string dmxLine(const EditingState& state, const ChannelEntry& entry) {
    const std::size_t i = static_cast<std::size_t>(entry.channel - 1);
    return leftAligned(std::to_string(entry.channel), 2) + "   " +
           Nature[static_cast<std::size_t>(entry.trait)] + "    " +
           rightAligned(numberText(state.Edits[i].text), 3) + "  " + std::to_string(entry.occurrence) +
           "    " + gbkPrefix(state.Editss[i], kLabelBytes) + "    " +
           rightAligned(std::to_string(entry.trait), 2);
}

std::vector<ChannelEntry> channelsWith(const std::vector<ChannelEntry>& channels, bool (*wanted)(int)) {
    std::vector<ChannelEntry> chosen;
    for (const ChannelEntry& entry : channels)
        if (wanted(entry.trait)) chosen.push_back(entry);
    return chosen;
}

// The colour header, then 24 lines: the step lines up to the last step in which any column of the
// table holds a value, then lines of spaces. The last step is found over the columns that the table
// writes, whichever grid each comes from, so that a colour wheel beside colour-mix channels keeps
// the steps that only the wheel fills.
void addColourTable(std::string& out, const EditingState& state, const std::vector<ChannelEntry>& channels) {
    const std::vector<ChannelEntry> colours = channelsWith(channels, isColourTrait);
    std::string header(kColourLineWidth, ' ');
    putFrom(header, 1, "COLOUR");
    putFrom(header, 9, std::to_string(colours.size()));
    for (std::size_t i = 0; i < colours.size(); ++i)
        putFrom(header, colourField(i), std::to_string(colours[i].channel));
    addLine(out, header);

    int stepLines = 0;
    for (int step = 0; step < kSteps; ++step)
        for (const ChannelEntry& entry : colours)
            if (!colourCell(state, entry, step).text.empty()) stepLines = step + 1;

    for (int step = 0; step < kSteps; ++step) {
        std::string line(kColourLineWidth, ' ');
        if (step < stepLines)
            for (std::size_t i = 0; i < colours.size(); ++i)
                putEndingAt(line, colourField(i), numberText(colourCell(state, colours[i], step).text));
        addLine(out, line);
    }
}

bool isGoboTrait(int t) {
    return t == trait::GoboWheel;
}
bool isShowTrait(int t) {
    return t == trait::Show;
}

// A gobo or show table: the header with its channels, then one line per step in which a column
// that the build opened holds a value; steps without values leave no line.
struct StepTable {
    std::string_view keyword;
    std::size_t width;
    bool (*isChannel)(int);
    std::span<const Cell> grid;
    int stepsPerColumn;
    int openColumns;
};

void addStepTable(std::string& out, const StepTable& table, const std::vector<ChannelEntry>& channels) {
    const std::vector<ChannelEntry> columns = channelsWith(channels, table.isChannel);
    // The validation holds a profile to the grid's columns; never read past them.
    if (columns.size() * static_cast<std::size_t>(table.stepsPerColumn) > table.grid.size())
        throw std::out_of_range("More " + std::string(table.keyword) +
                                " channels than the table has columns.");
    std::string header(table.width, ' ');
    putFrom(header, 1, table.keyword);
    putFrom(header, 7, std::to_string(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i)
        putEndingAt(header, stepTableField(i), std::to_string(columns[i].channel));
    addLine(out, header);

    for (const int step : filledSteps(table.grid, table.stepsPerColumn, table.openColumns)) {
        std::string line(table.width, ' ');
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const std::size_t cell =
                j * static_cast<std::size_t>(table.stepsPerColumn) + static_cast<std::size_t>(step);
            putEndingAt(line, stepTableField(j), numberText(table.grid[cell].text));
        }
        addLine(out, line);
    }
}

}  // namespace

std::string composeProfile(const EditingState& state) {
    const std::vector<ChannelEntry> channels = channelSnapshot(state);
    std::string out;
    int number = 0;
    for (const std::string_view line : templateLines()) {
        switch (++number) {
            case templateLine::Device:
                addLine(out, "DEVICE  " + state.Edit1);
                break;
            case templateLine::Channel:
                // The count the save walked, not the box text: "012" would read back as one channel.
                addLine(out, "CHANNEL  " + std::to_string(state.value));
                break;
            case templateLine::DmxHeader:
                addLine(out, line);
                for (const ChannelEntry& entry : channels)
                    addLine(out, dmxLine(state, entry));
                break;
            case templateLine::ColourHeader:
                if (colourSourceOf(state) != ColourSource::None)
                    addColourTable(out, state, channels);
                else
                    addLine(out, line);
                break;
            case templateLine::GoboHeader:
                if (state.block_Gobo_Show[0][0] != 0)
                    addStepTable(
                        out,
                        {"GOBO", kGoboLineWidth, isGoboTrait, state.MyLists, kSteps, goboColumnCount(state)},
                        channels);
                else
                    addLine(out, line);
                break;
            case templateLine::ShowHeader:
                if (state.block_Gobo_Show[1][0] != 0)
                    addStepTable(out,
                                 {"SHOW", kShowLineWidth, isShowTrait, state.MyListss, kShowSteps,
                                  showColumnCount(state)},
                                 channels);
                else
                    addLine(out, line);
                break;
            default:
                addLine(out, line);
        }
    }
    return out;
}

}  // namespace kd4
