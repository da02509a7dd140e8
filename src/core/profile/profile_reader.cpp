#include "core/profile/profile_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/profile/gbk_prefix.h"
#include "core/state/editing_state.h"

namespace kd4 {

namespace {

constexpr int kMaxDmxValue = 255;
constexpr int kLastTrait = trait::Count - 1;

// The lines that begin a section or end one, in the order the file holds them.
enum class Keyword {
    Device,
    Channel,
    Dmx,
    DmxEnd,
    Colour,
    ColourEnd,
    Gobo,
    GoboEnd,
    Show,
    ShowEnd,
    Strobe,
    StrobeEnd,
    End
};

constexpr std::array<std::string_view, 13> kKeywords = {"DEVICE", "CHANNEL", "DMX",  "DMXEND", "COLOUR",
                                                        "CEND",   "GOBO",    "GEND", "SHOW",   "SHEND",
                                                        "STROBE", "STEND",   "FEND"};

std::string_view wordOf(Keyword keyword) {
    return kKeywords[static_cast<std::size_t>(keyword)];
}

// A value table and the lines that frame it.
struct TableLayout {
    Keyword header;
    Keyword end;
    std::string_view name;  // for messages
    std::size_t maxColumns;
    std::size_t maxRows;
};

constexpr TableLayout kColourTable{Keyword::Colour, Keyword::ColourEnd, "colour table", 24, kSteps};
constexpr TableLayout kGoboTable{Keyword::Gobo, Keyword::GoboEnd, "gobo table", 5, kSteps};
constexpr TableLayout kShowTable{Keyword::Show, Keyword::ShowEnd, "show table", 4, kShowSteps};

// Where a table's lines are noted.
ProfilePlaces::Table& placesOf(ProfilePlaces& places, const TableLayout& layout) {
    if (layout.header == Keyword::Colour) return places.colour;
    if (layout.header == Keyword::Gobo) return places.gobo;
    return places.show;
}

// The outcome of a step of the reading: what it read, or why the text is no profile.
template <typename T>
using Step = Result<T, ProfileError>;

// A table section: the table, or nothing when the file marks it as absent.
using TableSection = std::optional<ProfileTable>;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view withoutComment(std::string_view line) {
    return line.substr(0, line.find(';'));
}

std::string_view commentOf(std::string_view line) {
    const std::size_t semicolon = line.find(';');
    return semicolon == std::string_view::npos ? std::string_view() : line.substr(semicolon + 1);
}

// The word a line begins with: up to its first space or semicolon.
std::string_view firstWord(std::string_view line) {
    return line.substr(0, line.find_first_of(" ;"));
}

// Which keyword line this is, if any. A keyword counts only as the first word of a line. The DMX
// table's header is "DMX" alone, so the heading "DMX CONTROLLER PROFILE" is none. The file marks a
// colour or show table it lacks with the header commented out (";COLOUR", ";SHOW").
std::optional<Keyword> keywordOf(std::string_view line) {
    if (line.starts_with(';')) {
        const std::string_view word = firstWord(line.substr(1));
        if (word == wordOf(Keyword::Colour)) return Keyword::Colour;
        if (word == wordOf(Keyword::Show)) return Keyword::Show;
        return std::nullopt;
    }
    const std::string_view word = firstWord(line);
    for (std::size_t k = 0; k < kKeywords.size(); ++k) {
        if (word != kKeywords[k]) continue;
        const auto keyword = static_cast<Keyword>(k);
        if (keyword == Keyword::Dmx && !isBlank(withoutComment(line.substr(word.size()))))
            return std::nullopt;
        return keyword;
    }
    return std::nullopt;
}

// A header line that stands for a table the file does not have: the commented-out colour and show
// headers, and the template's gobo line, whose comment names the table.
bool marksTableAbsent(std::string_view line, Keyword header) {
    if (header == Keyword::Gobo) return firstWord(commentOf(line)) == wordOf(Keyword::Gobo);
    return line.starts_with(';');
}

bool isCommentOrBlank(std::string_view line) {
    return line.starts_with(';') || isBlank(line);
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) return words;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        pos = end;
    }
}

// The number a word of at most maxDigits decimal digits stands for.
std::optional<int> numberOf(std::string_view word, std::size_t maxDigits) {
    if (word.empty() || word.size() > maxDigits) return std::nullopt;
    int number = 0;
    for (const char c : word) {
        if (!isDigit(c)) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The two columns at the end of a DMX line: a trait number right-aligned, or two spaces for a
// Generic Channel.
std::optional<int> traitNumberOf(std::string_view field) {
    if (field == "  ") return trait::Generic;
    const std::optional<int> number = numberOf(field.front() == ' ' ? field.substr(1) : field, 2);
    if (!number || *number > kLastTrait) return std::nullopt;
    return number;
}

// The first trait that the file names by this letter; "----------" for a letter no trait has.
int traitOfLetter(char letter) {
    for (int t = trait::None + 1; t <= kLastTrait; ++t)
        if (kTraitLetters[t] == letter) return t;
    return trait::None;
}

// Lines end with LF; the CR before it belongs to the line end.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string str(std::size_t number) {
    return std::to_string(number);
}

class Reader {
public:
    explicit Reader(std::string_view text) : lines_(linesOf(text)) {}

    const ProfilePlaces& places() const { return places_; }

    // Each step that refuses ends the reading with its refusal, so the first fault in reading order
    // is the one told.
    Step<Profile> read() {
        for (std::size_t at = 0; at < lines_.size(); ++at)
            if (lines_[at].find('\r') != std::string_view::npos)
                return refuse(at, "a CR stands inside the line");
        Profile profile;
        const Step<std::size_t> device = expect(Keyword::Device);
        if (!device) return device.refusal();
        places_.name = static_cast<int>(*device) + 1;
        Step<std::string> name = nameAt(*device);
        if (!name) return name.refusal();
        profile.name = std::move(name).value();
        const Step<std::size_t> countLine = expect(Keyword::Channel);
        if (!countLine) return countLine.refusal();
        places_.count = static_cast<int>(*countLine) + 1;
        const Step<int> count = channelCountAt(*countLine);
        if (!count) return count.refusal();
        if (const Step<std::size_t> dmx = expect(Keyword::Dmx); !dmx) return dmx.refusal();
        for (int n = 1; n <= *count; ++n) {
            Step<ProfileChannel> entry = channel(n);
            if (!entry) return entry.refusal();
            profile.channels.push_back(std::move(entry).value());
        }
        if (const Step<Done> end = endOfDmxTable(*count); !end) return end.refusal();
        for (const auto& [layout, into] :
             {std::pair{&kColourTable, &profile.colour}, std::pair{&kGoboTable, &profile.gobo},
              std::pair{&kShowTable, &profile.show}}) {
            Step<TableSection> section = table(*layout, *count);
            if (!section) return section.refusal();
            *into = std::move(section).value();
        }
        for (const Keyword keyword : {Keyword::Strobe, Keyword::StrobeEnd, Keyword::End})
            if (const Step<std::size_t> at = expect(keyword); !at) return at.refusal();
        return profile;
    }

private:
    static ProfileError refuse(std::size_t at, std::string what) {
        return {static_cast<int>(at) + 1, std::move(what)};
    }

    ProfileError refuseAtEnd(std::string_view missing) const {
        return refuse(lines_.empty() ? 0 : lines_.size() - 1,
                      "the text ends before the " + std::string(missing));
    }

    // The next line that is a keyword line; it must be `keyword`. Other lines before it are passed.
    Step<std::size_t> expect(Keyword keyword) {
        for (std::size_t at = next_; at < lines_.size(); ++at) {
            const std::optional<Keyword> found = keywordOf(lines_[at]);
            if (!found) continue;
            if (*found != keyword)
                return refuse(at, std::string(wordOf(*found)) + " stands where " +
                                      std::string(wordOf(keyword)) + " is expected");
            next_ = at + 1;
            return at;
        }
        return refuseAtEnd(std::string(wordOf(keyword)) + " line");
    }

    // The next line that holds something: no comment, no blank line, unless it is a keyword line.
    Step<std::size_t> nextDataLine(std::string_view expected) {
        for (std::size_t at = next_; at < lines_.size(); ++at) {
            if (isCommentOrBlank(lines_[at]) && !keywordOf(lines_[at])) continue;
            next_ = at + 1;
            return at;
        }
        return refuseAtEnd(expected);
    }

    void note(std::size_t at, std::string what) {
        places_.changes.push_back({static_cast<int>(at) + 1, std::move(what)});
    }

    // A name or a label as long as its box takes: cut, and the cut noted.
    std::string cutToBox(std::size_t at, std::string_view text, std::size_t limit, const std::string& what) {
        std::string kept = gbkPrefix(text, limit);
        if (kept.size() < text.size())
            note(at, what + " has " + str(text.size()) + " bytes, more than the " + str(limit) +
                         " its box takes: it is cut to " + str(kept.size()));
        return kept;
    }

    // A DMX value of the file, at most 255: a larger one is taken as 255.
    static int dmxValue(int value) { return std::min(value, kMaxDmxValue); }

    // The name begins in column 9, after "DEVICE" and two spaces, and runs to the line's end.
    Step<std::string> nameAt(std::size_t at) {
        const std::string_view line = lines_[at];
        if (!isBlank(line.substr(6, 2))) return refuse(at, "the fixture name must begin in column 9");
        return cutToBox(at, line.substr(std::min<std::size_t>(line.size(), 8)), kNameBytes,
                        "the fixture name");
    }

    Step<int> channelCountAt(std::size_t at) const {
        const std::vector<std::string_view> words = wordsOf(withoutComment(lines_[at]).substr(7));
        if (words.size() != 1)
            return refuse(at, "the CHANNEL line must hold the channel count and nothing else");
        const std::optional<int> count = numberOf(words.front(), 2);
        if (!count) return refuse(at, "the channel count is not a number");
        if (*count > kChannelCount) return refuse(at, "the channel count " + str(*count) + " is above 36");
        return *count;
    }

    // The DMX line of channel n begins with the channel number, left-aligned in two columns, and a
    // space. Only comments and blank lines may stand between the DMX lines.
    Step<ProfileChannel> channel(int n) {
        const std::string what = "DMX line of channel " + str(n);
        const Step<std::size_t> found = nextDataLine(what);
        if (!found) return found.refusal();
        const std::size_t at = *found;
        const std::string_view line = lines_[at];
        if (const std::optional<Keyword> keyword = keywordOf(line))
            return refuse(at, std::string(wordOf(*keyword)) + " stands where the " + what + " is expected");
        const std::string key = (n < 10 ? str(n) + ' ' : str(n)) + ' ';
        if (!line.starts_with(key)) return refuse(at, "the " + what + " is expected here");
        places_.channels.push_back(static_cast<int>(at) + 1);
        return channelAt(at, key.size(), n);
    }

    Step<Done> endOfDmxTable(int count) {
        const Step<std::size_t> at = nextDataLine("DMXEND line");
        if (!at) return at.refusal();
        if (keywordOf(lines_[*at]) != Keyword::DmxEnd)
            return refuse(*at, "the DMX table holds more lines than the " + str(count) +
                                   " channels of the CHANNEL line");
        return Done{};
    }

    Step<ProfileChannel> channelAt(std::size_t at, std::size_t pos, int n) {
        const std::string what = "DMX line of channel " + str(n);
        const std::string_view text = lines_[at];
        const auto nextWord = [&] {
            while (pos < text.size() && text[pos] == ' ')
                ++pos;
            const std::size_t start = pos;
            while (pos < text.size() && text[pos] != ' ')
                ++pos;
            return text.substr(start, pos - start);
        };
        const std::string_view letter = nextWord();
        if (letter.size() != 1) return refuse(at, "the " + what + " needs a letter code of one character");
        const std::optional<int> defaultValue = numberOf(nextWord(), 3);
        if (!defaultValue) return refuse(at, "the " + what + " needs a default value of up to three digits");
        if (!numberOf(nextWord(), 2)) return refuse(at, "the " + what + " needs an occurrence number");
        // The label ends where the four spaces and the two columns of the trait number begin, so
        // that it keeps the spaces it was saved with and gains none.
        constexpr std::string_view kTraitGap = "    ";
        constexpr std::size_t kTail = kTraitGap.size() + 2;
        if (text.size() < pos + kTail || text.substr(text.size() - kTail, kTraitGap.size()) != kTraitGap)
            return refuse(at, "the " + what + " must end with four spaces and the trait number");
        const std::optional<int> traitNumber = traitNumberOf(text.substr(text.size() - 2));
        if (!traitNumber) return refuse(at, "the " + what + " must end with a trait number from 0 to 45");
        // The label begins in column 21, four spaces after the occurrence number.
        const std::size_t labelEnd = text.size() - kTail;
        std::size_t labelStart = pos;
        while (labelStart < pos + kTraitGap.size() && labelStart < labelEnd && text[labelStart] == ' ')
            ++labelStart;

        const std::string ofChannel = " of channel " + str(n);
        const int channelTrait = letter.front() == '0' ? *traitNumber : traitOfLetter(letter.front());
        if (letter.front() != '0' && channelTrait == trait::None)
            note(at, "the letter code " + std::string(letter) + ofChannel +
                         " names no trait: it is left without one");
        const int channelDefault = dmxValue(*defaultValue);
        if (channelDefault != *defaultValue)
            note(at,
                 "the default value " + str(*defaultValue) + ofChannel + " is above 255: it is taken as 255");
        return ProfileChannel{channelTrait, channelDefault,
                              cutToBox(at, text.substr(labelStart, labelEnd - labelStart), kLabelBytes,
                                       "the label" + ofChannel)};
    }

    Step<TableSection> table(const TableLayout& layout, int channelCount) {
        const Step<std::size_t> at = expect(layout.header);
        if (!at) return at.refusal();
        if (marksTableAbsent(lines_[*at], layout.header)) {
            const Step<std::size_t> end = expect(layout.end);
            if (!end) return end.refusal();
            return TableSection();
        }
        ProfileTable table;
        placesOf(places_, layout).header = static_cast<int>(*at) + 1;
        Step<std::vector<int>> channels = headerChannels(*at, layout, channelCount);
        if (!channels) return channels.refusal();
        table.channels = std::move(channels).value();
        Step<std::vector<std::vector<int>>> steps = rows(layout, table.channels.size());
        if (!steps) return steps.refusal();
        table.rows = std::move(steps).value();
        return TableSection(std::move(table));
    }

    Step<std::vector<int>> headerChannels(std::size_t at, const TableLayout& layout, int channelCount) const {
        const std::string header(wordOf(layout.header));
        const std::vector<std::string_view> words = wordsOf(withoutComment(lines_[at]).substr(header.size()));
        if (words.empty()) return refuse(at, "the " + header + " line needs its number of channels");
        const std::optional<int> columns = numberOf(words.front(), 2);
        if (!columns) return refuse(at, "the number of channels on the " + header + " line is not a number");
        if (static_cast<std::size_t>(*columns) > layout.maxColumns)
            return refuse(at, "the " + header + " line counts " + str(*columns) + " channels; the " +
                                  std::string(layout.name) + " holds at most " + str(layout.maxColumns));
        if (words.size() - 1 != static_cast<std::size_t>(*columns))
            return refuse(at, "the " + header + " line counts " + str(*columns) + " channels but lists " +
                                  str(words.size() - 1));
        std::vector<int> channels;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::optional<int> channel = numberOf(words[i], 2);
            if (!channel) return refuse(at, "a channel number on the " + header + " line is not a number");
            if (*channel < 1 || *channel > channelCount)
                return refuse(at, "the " + header + " line names channel " + str(*channel) +
                                      ", but the fixture has " + str(channelCount) + " channels");
            channels.push_back(*channel);
        }
        return channels;
    }

    // Value lines up to the table's end line. Blank lines hold no step.
    Step<std::vector<std::vector<int>>> rows(const TableLayout& layout, std::size_t columns) {
        const std::string name(layout.name);
        const std::string end(wordOf(layout.end));
        std::vector<std::vector<int>> rows;
        for (std::size_t at = next_; at < lines_.size(); ++at) {
            if (const std::optional<Keyword> keyword = keywordOf(lines_[at])) {
                if (*keyword != layout.end)
                    return refuse(at,
                                  std::string(wordOf(*keyword)) + " stands where " + end + " is expected");
                next_ = at + 1;
                return rows;
            }
            const std::vector<std::string_view> words = wordsOf(withoutComment(lines_[at]));
            if (words.empty()) continue;
            std::vector<int> row;
            std::vector<int> above;  // the values above 255, as the file holds them
            for (const std::string_view word : words) {
                const std::optional<int> value = numberOf(word, 3);
                if (!value)
                    return refuse(at,
                                  "the " + name + " holds something other than values of up to three digits");
                row.push_back(dmxValue(*value));
                if (row.back() != *value) above.push_back(*value);
            }
            if (row.size() != columns)
                return refuse(at, "a step of the " + name + " holds " + str(row.size()) + " values for " +
                                      str(columns) + " channels");
            if (rows.size() == layout.maxRows)
                return refuse(at, "the " + name + " has more than " + str(layout.maxRows) + " steps");
            const std::string step = "step " + str(rows.size() + 1) + " of the " + name;
            if (above.size() == 1)
                note(at, step + " holds " + str(above.front()) + ", above 255: it is taken as 255");
            else if (above.size() > 1)
                note(at, step + " holds " + str(above.size()) + " values above 255 (the first " +
                             str(above.front()) + "): they are taken as 255");
            placesOf(places_, layout).steps.push_back(static_cast<int>(at) + 1);
            rows.push_back(std::move(row));
        }
        return refuseAtEnd(end + " line");
    }

    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;  // where the search for the next line begins
    ProfilePlaces places_;  // what read() has found so far
};

// UTF-16 text, with its byte-order mark or without: every other byte of ASCII text is NUL. Such a
// file is refused as what it is, not as a profile that ends after its first letter.
bool isUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
    return bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0');
}

}  // namespace

Result<Profile, ProfileError> parseProfile(std::string_view bytes, ProfilePlaces* places) {
    if (isUtf16(bytes)) return ProfileError{1, "it is UTF-16 text, a profile is GBK"};
    // A NUL byte ends the text.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    Reader reader(text);
    Step<Profile> profile = reader.read();
    if (profile && places) *places = reader.places();
    return profile;
}

}  // namespace kd4
