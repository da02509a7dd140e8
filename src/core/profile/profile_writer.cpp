#include "core/profile/profile_writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/fixture/trait_catalogue.h"
#include "core/profile/profile_source.h"
#include "core/profile/profile_template.h"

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

std::string dmxLine(const ProfileChannel& channel, const ChannelEntry& entry) {
    return leftAligned(std::to_string(entry.channel), 2) + "   " +
           kTraitLetters.at(static_cast<std::size_t>(entry.trait)) + "    " +
           rightAligned(std::to_string(channel.defaultValue), 3) + "  " + std::to_string(entry.occurrence) +
           "    " + channel.label + "    " + rightAligned(std::to_string(entry.trait), 2);
}

// The colour header, then 24 lines: the table's rows, then lines of spaces.
void addColourTable(std::string& out, const ProfileTable& table) {
    std::string header(kColourLineWidth, ' ');
    putFrom(header, 1, "COLOUR");
    putFrom(header, 9, std::to_string(table.channels.size()));
    for (std::size_t i = 0; i < table.channels.size(); ++i)
        putFrom(header, colourField(i), std::to_string(table.channels[i]));
    addLine(out, header);

    for (std::size_t step = 0; step < std::max(table.rows.size(), std::size_t{kSteps}); ++step) {
        std::string line(kColourLineWidth, ' ');
        if (step < table.rows.size())
            for (std::size_t i = 0; i < table.channels.size(); ++i)
                putEndingAt(line, colourField(i), std::to_string(table.rows[step].at(i)));
        addLine(out, line);
    }
}

// A gobo or show table: the header with its channels, then one line per row.
void addStepTable(std::string& out, std::string_view keyword, std::size_t width, const ProfileTable& table) {
    std::string header(width, ' ');
    putFrom(header, 1, keyword);
    putFrom(header, 7, std::to_string(table.channels.size()));
    for (std::size_t i = 0; i < table.channels.size(); ++i)
        putEndingAt(header, stepTableField(i), std::to_string(table.channels[i]));
    addLine(out, header);

    for (const std::vector<int>& row : table.rows) {
        std::string line(width, ' ');
        for (std::size_t j = 0; j < table.channels.size(); ++j)
            putEndingAt(line, stepTableField(j), std::to_string(row.at(j)));
        addLine(out, line);
    }
}

std::vector<int> traitsOf(const Profile& profile) {
    std::vector<int> traits;
    for (const ProfileChannel& channel : profile.channels)
        traits.push_back(channel.trait);
    return traits;
}

}  // namespace

std::string composeProfile(const Profile& profile) {
    const std::vector<ChannelEntry> entries = channelEntries(traitsOf(profile));
    std::string out;
    int number = 0;
    for (const std::string_view line : templateLines()) {
        switch (++number) {
            case templateLine::Device:
                addLine(out, "DEVICE  " + profile.name);
                break;
            case templateLine::Channel:
                addLine(out, "CHANNEL  " + std::to_string(profile.channels.size()));
                break;
            case templateLine::DmxHeader:
                addLine(out, line);
                for (std::size_t i = 0; i < entries.size(); ++i)
                    addLine(out, dmxLine(profile.channels[i], entries[i]));
                break;
            case templateLine::ColourHeader:
                if (profile.colour)
                    addColourTable(out, *profile.colour);
                else
                    addLine(out, line);
                break;
            case templateLine::GoboHeader:
                if (profile.gobo)
                    addStepTable(out, "GOBO", kGoboLineWidth, *profile.gobo);
                else
                    addLine(out, line);
                break;
            case templateLine::ShowHeader:
                if (profile.show)
                    addStepTable(out, "SHOW", kShowLineWidth, *profile.show);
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
