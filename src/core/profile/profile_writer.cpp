#include "core/profile/profile_writer.h"

#include <algorithm>
#include <charconv>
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

// A number's decimal digits, made without allocating: a full profile writes some thousands.
class Digits {
public:
    explicit Digits(long long number) : end_(std::to_chars(digits_, digits_ + sizeof digits_, number).ptr) {}
    operator std::string_view() const { return {digits_, static_cast<std::size_t>(end_ - digits_)}; }

private:
    char digits_[21];
    char* end_;
};

void addLeftAligned(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

void addRightAligned(std::string& out, std::string_view text, std::size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
}

// Lines of fields are composed in place at the end of the profile's text: a line of spaces, the
// fields put into it, then the line end.
std::size_t startLine(std::string& out, std::size_t width) {
    const std::size_t start = out.size();
    out.append(width, ' ');
    return start;
}

// Puts text into the line that starts at `line` so that its first character stands at column
// (counted from 1). The line is the end of `out`, so a text past its end lengthens it.
void putFrom(std::string& out, std::size_t line, std::size_t column, std::string_view text) {
    const std::size_t at = line + column - 1;
    if (at + text.size() <= out.size())
        std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    else
        out.replace(at, text.size(), text);
}

// Puts text into the line so that its last character stands at column.
void putEndingAt(std::string& out, std::size_t line, std::size_t column, std::string_view text) {
    putFrom(out, line, column + 1 - text.size(), text);
}

// The field of the i-th channel of a table (0-based): the colour table's fields begin at column 14,
// the gobo and show tables' fields end at column 12, each five columns after the one before.
std::size_t colourField(std::size_t i) {
    return 14 + 5 * i;
}
std::size_t stepTableField(std::size_t i) {
    return 12 + 5 * i;
}

void addDmxLine(std::string& out, const ProfileChannel& channel, const ChannelEntry& entry) {
    addLeftAligned(out, Digits(entry.channel), 2);
    out += "   ";
    out += kTraitLetters.at(static_cast<std::size_t>(entry.trait));
    out += "    ";
    addRightAligned(out, Digits(channel.defaultValue), 3);
    out += "  ";
    out += Digits(entry.occurrence);
    out += "    ";
    out += channel.label;
    out += "    ";
    addRightAligned(out, Digits(entry.trait), 2);
    out += kLineEnd;
}

// The colour header, then 24 lines: the table's rows, then lines of spaces.
void addColourTable(std::string& out, const ProfileTable& table) {
    const std::size_t header = startLine(out, kColourLineWidth);
    putFrom(out, header, 1, "COLOUR");
    putFrom(out, header, 9, Digits(static_cast<long long>(table.channels.size())));
    for (std::size_t i = 0; i < table.channels.size(); ++i)
        putFrom(out, header, colourField(i), Digits(table.channels[i]));
    out += kLineEnd;

    for (std::size_t step = 0; step < std::max(table.rows.size(), std::size_t{kSteps}); ++step) {
        const std::size_t line = startLine(out, kColourLineWidth);
        if (step < table.rows.size())
            for (std::size_t i = 0; i < table.channels.size(); ++i)
                putEndingAt(out, line, colourField(i), Digits(table.rows[step].at(i)));
        out += kLineEnd;
    }
}

// A gobo or show table: the header with its channels, then one line per row.
void addStepTable(std::string& out, std::string_view keyword, std::size_t width, const ProfileTable& table) {
    const std::size_t header = startLine(out, width);
    putFrom(out, header, 1, keyword);
    putFrom(out, header, 7, Digits(static_cast<long long>(table.channels.size())));
    for (std::size_t i = 0; i < table.channels.size(); ++i)
        putEndingAt(out, header, stepTableField(i), Digits(table.channels[i]));
    out += kLineEnd;

    for (const std::vector<int>& row : table.rows) {
        const std::size_t line = startLine(out, width);
        for (std::size_t j = 0; j < table.channels.size(); ++j)
            putEndingAt(out, line, stepTableField(j), Digits(row.at(j)));
        out += kLineEnd;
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
    // Room for the largest profile (every table full is some 9 kB), so that the text grows in place.
    out.reserve(profileTemplate().size() + 12 * 1024);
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
                    addDmxLine(out, profile.channels[i], entries[i]);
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
