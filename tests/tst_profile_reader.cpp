
/*
 * Checks how an LDF profile text is parsed and how the parsed profile is laid into the editor's
 * state. Most inputs are files read by name or demo.LDF with a line replaced, removed or inserted;
 * they go through parse(), which yields a Profile or a refusal with a line number. The later tests
 * hand a Profile to applyProfile and read back traits, default boxes, labels and grid columns.
 * Tests share no state: each builds its own Profile or EditingState, so they can run in any order.
 * Channel numbers count from 1, while the arrays of the state count from 0.
 */
#include <QObject>
#include <QTest>

#include "channel_setup.h"
#include "core/fixture/trait_catalogue.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_reader.h"
#include "core/state/build_steps.h"
#include "core/state/grid_catalogue.h"
#include "profile_lines.h"
#include "profile_states.h"
#include "state_difference.h"

using namespace kd4;

namespace {

using trait::Dimmer, trait::Pan;
constexpr int kEffect = trait::Effect;

// Lines of demo.LDF, the worked example of the file format: eight channels, a colour table of
// three steps, two gobo steps and one show step.
constexpr int kDemoChannelLine = 12;
constexpr int kDemoFirstDmxLine = 49;
constexpr int kDemoColourHeader = 68;
constexpr int kDemoGoboHeader = 104;
constexpr int kDemoShowHeader = 117;

QByteArray demo() {
    return profile_states::expectedFile("demo.LDF");
}

QByteArray replaced(int line, const QByteArray& text) {
    QList<QByteArray> lines = linesOf(demo());
    lines[line - 1] = text;
    return joined(lines);
}

QByteArray removed(int line) {
    QList<QByteArray> lines = linesOf(demo());
    lines.removeAt(line - 1);
    return joined(lines);
}

QByteArray inserted(int afterLine, const QByteArray& text, int times = 1) {
    QList<QByteArray> lines = linesOf(demo());
    for (int i = 0; i < times; ++i)
        lines.insert(afterLine, text);
    return joined(lines);
}

// The length is passed along because a view made from the pointer alone would end at the first NUL
// byte, and the row with a NUL byte would then never show it to the reader.
Result<Profile, ProfileError> parse(const QByteArray& bytes) {
    return parseProfile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// For files that must parse. A refusal ends the whole test program through qFatal, with its line
// and message, so a test of refusals has to call parse() instead.
Profile parsedFile(const char* name) {
    auto result = parse(profile_states::expectedFile(name));
    if (!result) qFatal("%s refused at line %d: %s", name, result.refusal().line, result.message().c_str());
    return std::move(result).value();
}

QByteArray describe(const Profile& profile) {
    QByteArray text = "name \"" + QByteArray::fromStdString(profile.name) + "\";";
    for (const ProfileChannel& channel : profile.channels)
        text += " " + QByteArray::number(channel.trait) + "/" + QByteArray::number(channel.defaultValue) +
                "/\"" + QByteArray::fromStdString(channel.label) + "\"";
    // Reads the table through the optional, so the "none" case has to return before the first use
    // of t.
    const auto table = [&](const char* name, const std::optional<ProfileTable>& t) {
        text += QByteArray("; ") + name;
        if (!t) {
            text += " none";
            return;
        }
        for (int c : t->channels)
            text += " " + QByteArray::number(c);
        text += " :";
        for (const auto& row : t->rows) {
            text += " [";
            for (int v : row)
                text += " " + QByteArray::number(v);
            text += " ]";
        }
    };
    table("colour", profile.colour);
    table("gobo", profile.gobo);
    table("show", profile.show);
    return text;
}

// The texts of column c of a grid, step 1 first, and the same for a column that holds `values` in its
// first steps and nothing after them.
QString column(const EditingState& state, const kd4::GridHandle& grid, int c) {
    return columnText(grid.column(state, c));
}

// Pads with empty texts up to the number of steps, which makes the comparison cover the steps
// after the last value too. With four steps, {"1", "6"} becomes "1 6" and two trailing spaces. A
// show column has its own length, so its callers must pass kShowSteps.
QString columnOf(const QStringList& values, int steps = kSteps) {
    QStringList texts = values;
    while (texts.size() < steps)
        texts << QString();
    return texts.join(' ');
}

// Returns the messages of applyProfile. Tests that expect none check that the list is empty; the
// others look at the state alone.
std::vector<std::string> applied(EditingState& state, const char* file) {
    return applyProfile(state, parsedFile(file));
}

}  // namespace

// Each slot with a _data partner runs once per row of that partner, and a row's name is what a
// failure reports.
class TestProfileReader : public QObject {
    Q_OBJECT

private slots:
    void readsTheWorkedExample() {
        // The table lists hold channel numbers from 1: {2, 3, 4} are Red, Green and Blue, the
        // second to fourth entries above. Each inner list of values is one step, in the order of
        // those channels. The label of Pan keeps its three trailing spaces.
        const Profile expected{"DEMO",
                               {{Dimmer, 255, "Dimmer"},
                                {trait::Red, 0, "Red"},
                                {trait::Green, 0, "Green"},
                                {trait::Blue, 0, "Blue"},
                                {trait::GoboWheel, 0, "Gobo"},
                                {trait::Show, 0, "Show"},
                                {kEffect, 0, "Effect"},
                                {Pan, 128, "Pan   "}},
                               ProfileTable{{2, 3, 4}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}},
                               ProfileTable{{5}, {{10}, {30}}},
                               ProfileTable{{6}, {{20}}}};
        QCOMPARE(describe(parsedFile("demo.LDF")), describe(expected));
    }

    // A reader that looked for keywords anywhere in a line would open the gobo table at the name.
    // The file also has no colour table but does have the other two, so a table may be missing
    // without taking the later ones with it.
    void keywordsInsideTextsDoNotCount() {
        // Name "GOBO 1", labels "DMX 1", "CEND", "SHOW", ";SHOW" and "DEVICE": only the first word of a
        // line is a keyword.
        const Profile expected{"GOBO 1",
                               {{Dimmer, 255, "DMX 1"},
                                {trait::GoboWheel, 0, "CEND"},
                                {trait::Show, 0, "SHOW"},
                                {Pan, 128, ";SHOW"},
                                {trait::Generic, 0, "DEVICE"}},
                               std::nullopt,
                               ProfileTable{{2}, {{7}}},
                               ProfileTable{{3}, {{9}}}};
        QCOMPARE(describe(parsedFile("open_keyword_in_name.LDF")), describe(expected));
    }

    // Labels are compared byte for byte: spaces at either end and bytes outside ASCII have to
    // survive the reading.
    void labels_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("label");
        QTest::newRow("one character before a two-digit trait number") << 1 << QByteArray("R");
        QTest::newRow("padded on purpose keeps its spaces") << 2 << QByteArray("Pan   ");
        QTest::newRow("generic channel before two spaces") << 3 << QByteArray("ab");
        QTest::newRow("GBK bytes taken over as they are") << 4 << QByteArray("\xBA\xEC\xC9\xAB");
        QTest::newRow("leading spaces kept") << 5 << QByteArray("  Tilt");
        QTest::newRow("six characters") << 6 << QByteArray("Dimmer");
    }
    void labels() {
        QFETCH(int, channel);
        QFETCH(QByteArray, label);
        const Profile profile = parsedFile("open_labels.LDF");
        // The row counts channels from 1, hence the - 1. at() throws if the file holds fewer
        // channels than a row asks for, rather than reading past the end.
        QCOMPARE(QByteArray::fromStdString(profile.channels.at(channel - 1).label), label);
    }

    void textsBeyondTheirFields_data() {
        // A name beyond 8 bytes and a label beyond 6 are cut to their fields, never inside a GBK
        // character.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("label");
        // One GBK character of two bytes. It stays a literal of its own because a hex escape takes
        // in each hex digit that follows: in "\xECA" the letter A would become part of the escape.
        const QByteArray red = "\xBA\xEC";
        QTest::newRow("GBK name within its field")
            << replaced(8, "DEVICE  " + red + "A") << red + "A" << QByteArray("Dimmer");
        QTest::newRow("name of nine bytes")
            << replaced(8, "DEVICE  ABCDEFGHI") << QByteArray("ABCDEFGH") << QByteArray("Dimmer");
        // Seven letters and a two-byte character make nine bytes. A plain cut at eight would leave
        // the lead byte 0xBA alone at the end, so the whole character goes and seven bytes remain.
        QTest::newRow("name whose eighth byte begins a GBK character")
            << replaced(8, "DEVICE  ABCDEFG" + red) << QByteArray("ABCDEFG") << QByteArray("Dimmer");
        QTest::newRow("label of seven bytes")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dimmers    11") << QByteArray("DEMO")
            << QByteArray("Dimmer");
        // The same rule in the shorter field: "Dimme" is five bytes and the character would take
        // bytes six and seven, so the label ends after five.
        QTest::newRow("label whose sixth byte begins a GBK character")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dimme" + red + "    11") << QByteArray("DEMO")
            << QByteArray("Dimme");
        // Lead bytes run from 0x81, below the 0xA1 ... 0xF7 of the common characters.
        const QByteArray lowest = "\x81\x40";
        // 0xA0 is the last value before the common range. With 0x81 it covers both ends of the
        // lower lead bytes: a cutter that took lead bytes to start at 0xA1 would keep a lone half
        // of either character.
        const QByteArray highestBelowCommon = "\xA0\xA1";
        QTest::newRow("name whose eighth byte is the lead byte 0x81")
            << replaced(8, "DEVICE  ABCDEFG" + lowest) << QByteArray("ABCDEFG") << QByteArray("Dimmer");
        QTest::newRow("label whose sixth byte is the lead byte 0xA0")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dimme" + highestBelowCommon + "    11")
            << QByteArray("DEMO") << QByteArray("Dimme");
    }
    // Both texts are checked in each row, so a name that is too long must leave the first label as
    // it was, and the other way round.
    void textsBeyondTheirFields() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, label);
        const auto result = parse(bytes);
        QVERIFY(result.ok());
        const Profile& profile = *result;
        QCOMPARE(QByteArray::fromStdString(profile.name), name);
        QCOMPARE(QByteArray::fromStdString(profile.channels.front().label), label);
    }

    // The letter 0 stands for several traits, and the trait number behind it tells them apart: 35,
    // 41 and 44 give three different ones, and a blank number gives Generic. Y and Z lead to their
    // traits as well.
    void traitsOfLetterZero_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("trait");
        QTest::newRow("0 and 35 is Effect") << 1 << kEffect;
        QTest::newRow("0 and two spaces is Generic Channel") << 2 << trait::Generic;
        QTest::newRow("0 and 41 is Laser") << 3 << trait::Laser;
        QTest::newRow("letter Y is Dimmer Fine") << 4 << trait::DimmerFine;
        QTest::newRow("letter Z is Pan/Tilt Macro") << 5 << trait::PanTiltMacro;
        QTest::newRow("0 and 44 is Blade") << 6 << trait::Blade;
    }
    void traitsOfLetterZero() {
        QFETCH(int, channel);
        QFETCH(int, trait);
        QCOMPARE(parsedFile("open_letter_zero.LDF").channels.at(channel - 1).trait, trait);
    }

    // An unknown letter does not refuse the file. The channel stays in its place with no trait and
    // keeps its label, so the channels after it do not change their numbers.
    void letterNoTraitCarriesGivesNoTrait() {
        const Profile profile = parsedFile("open_unknown_letter.LDF");
        QCOMPARE(profile.channels.at(0).trait, Pan);
        QCOMPARE(profile.channels.at(1).trait, trait::None);
        QCOMPARE(profile.channels.at(1).label, std::string("Zoom"));
    }

    // A value that is too large is lowered to 255, in the defaults as in the three tables. This
    // differs from a value of four digits such as 2550, which refuses the file (see the malformed
    // rows).
    void valuesAbove255ComeBackAs255() {
        const Profile profile = parsedFile("open_above_255.LDF");
        QCOMPARE(profile.channels.at(0).defaultValue, 255);
        QVERIFY(profile.colour && profile.gobo && profile.show);
        QCOMPARE(profile.colour->rows, (std::vector<std::vector<int>>{{255}, {255}}));
        QCOMPARE(profile.gobo->rows, (std::vector<std::vector<int>>{{255}}));
        QCOMPARE(profile.show->rows, (std::vector<std::vector<int>>{{255}}));
    }

    void fileWithoutTables() {
        const Profile profile = parsedFile("open_no_tables.LDF");
        QCOMPARE(profile.channels.size(), std::size_t(2));
        QVERIFY(!profile.colour);
        QVERIFY(!profile.gobo);
        QVERIFY(!profile.show);
    }

    // The header alone makes the table exist: its channel list is there while its rows are empty.
    // That is a different result from a file without the table, where the optional holds nothing.
    void colourTableWithoutValuesHasNoSteps() {
        const Profile profile = parsedFile("open_labels.LDF");
        QVERIFY(profile.colour);
        QCOMPARE(profile.colour->channels, std::vector<int>{1});
        QVERIFY(profile.colour->rows.empty());
    }

    // Covers the whole file with bare LF. A CR that stands in the middle of a line is another
    // matter and is refused below.
    void linesEndingInLfAloneAreRead() {
        QByteArray bytes = demo();
        bytes.replace("\r\n", "\n");
        QVERIFY(parse(bytes).ok());
    }

    // UTF-16 text is told as what it is, with its byte-order mark or without.
    void refusesUtf16Text_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString demo = QString::fromLatin1(profile_states::expectedFile("demo.LDF").left(200));
        // utf16() gives the units in the byte order of the machine, so these bytes are
        // little-endian where the machine is. Each unit takes two bytes, hence size() * 2. The
        // constructor copies them, so the array does not depend on the string afterwards.
        const QByteArray little(reinterpret_cast<const char*>(demo.utf16()), demo.size() * 2);
        // Swaps the two bytes of each unit. The text came from Latin-1, so the high byte of each
        // unit is zero: a D is 44 00 in the little-endian text and 00 44 here.
        QByteArray big;
        for (qsizetype i = 0; i < little.size(); i += 2)
            big.append(little[i + 1]).append(little[i]);
        QTest::newRow("littleEndianWithMark") << QByteArray("\xFF\xFE") + little;
        QTest::newRow("littleEndianWithoutMark") << little;
        QTest::newRow("bigEndianWithMark") << QByteArray("\xFE\xFF") + big;
        // This text begins with a zero byte and has no mark, so it has to be recognised as UTF-16
        // before a NUL byte is treated as it is in a GBK text.
        QTest::newRow("bigEndianWithoutMark") << big;
    }
    void refusesUtf16Text() {
        QFETCH(QByteArray, bytes);
        const auto parsed = kd4::parseProfile(bytes.toStdString());
        QVERIFY(!parsed);
        // Compares the line and the exact message, unlike the malformed rows below, which fix the
        // line and leave the wording free.
        QCOMPARE(parsed.refusal(), (kd4::ProfileError{1, "it is UTF-16 text, a profile is GBK"}));
    }

    // The expected line is the one at which the reader gives up, counted in the edited text. A
    // missing keyword is noticed at a later line, often the next keyword; a bad value is reported
    // at its own line.
    void refusesMalformedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("empty text") << QByteArray() << 1;
        QTest::newRow("text ends before the show table")
            << profile_states::expectedFile("open_bad_truncated.LDF") << 106;
        QTest::newRow("NUL byte before the show table")
            << inserted(kDemoShowHeader - 1, QByteArray(1, '\0')) << kDemoShowHeader - 1;
        QTest::newRow("DEVICE line missing") << removed(8) << kDemoChannelLine - 1;
        // With a single space the name begins in column 8. The accepted rows above have two spaces
        // after the keyword, which puts it in column 9.
        QTest::newRow("name not in column 9") << replaced(8, "DEVICE DEMO") << 8;
        QTest::newRow("CHANNEL line missing") << removed(kDemoChannelLine) << 47;
        QTest::newRow("channel count above 36")
            << profile_states::expectedFile("open_bad_channel_count.LDF") << kDemoChannelLine;
        QTest::newRow("channel count not a number")
            << replaced(kDemoChannelLine, "CHANNEL  8x") << kDemoChannelLine;
        // The value would be 8, which is right for this file: the three digits themselves are what
        // is refused.
        QTest::newRow("channel count of three digits")
            << replaced(kDemoChannelLine, "CHANNEL  008") << kDemoChannelLine;
        QTest::newRow("DMX header missing") << removed(48) << 57;
        QTest::newRow("DMX line of a channel missing")
            << profile_states::expectedFile("open_bad_missing_dmx_line.LDF") << kDemoFirstDmxLine + 2;
        QTest::newRow("more DMX lines than channels")
            << inserted(56, "9    K    128  1    Pan        1") << 57;
        QTest::newRow("DMXEND missing") << removed(58) << kDemoColourHeader - 1;
        QTest::newRow("default value not a number")
            << replaced(kDemoFirstDmxLine, "1    S    2x5  1    Dimmer    11") << kDemoFirstDmxLine;
        QTest::newRow("default value of four digits")
            << replaced(kDemoFirstDmxLine, "1    S   2550  1    Dimmer    11") << kDemoFirstDmxLine;
        QTest::newRow("letter code of two characters")
            << replaced(kDemoFirstDmxLine, "1    SS   255  1    Dimmer    11") << kDemoFirstDmxLine;
        QTest::newRow("occurrence number missing")
            << replaced(kDemoFirstDmxLine, "1    S    255") << kDemoFirstDmxLine;
        QTest::newRow("trait number missing")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dimmer") << kDemoFirstDmxLine;
        QTest::newRow("trait number not a number")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dimmer    1x") << kDemoFirstDmxLine;
        QTest::newRow("trait number above 45")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dimmer    46") << kDemoFirstDmxLine;
        QTest::newRow("CR inside a line")
            << replaced(kDemoFirstDmxLine, "1    S    255  1    Dim\rer    11") << kDemoFirstDmxLine;
        // The number after the keyword says how many channel numbers follow, and the two must
        // agree in both directions. Here three are announced and two given.
        QTest::newRow("colour header lists fewer channels than it counts")
            << replaced(kDemoColourHeader, "COLOUR  3    2    3") << kDemoColourHeader;
        QTest::newRow("colour header lists more channels than it counts")
            << replaced(kDemoColourHeader, "COLOUR  3    2    3    4    5") << kDemoColourHeader;
        QTest::newRow("gobo header lists more channels than it counts")
            << replaced(kDemoGoboHeader, "GOBO  1    5    6") << kDemoGoboHeader;
        QTest::newRow("show header lists more channels than it counts")
            << replaced(kDemoShowHeader, "SHOW  1    6    5") << kDemoShowHeader;
        QTest::newRow("colour header counts 25 channels")
            << replaced(kDemoColourHeader, "COLOUR  25   1    2") << kDemoColourHeader;
        QTest::newRow("colour header names a channel the fixture lacks")
            << replaced(kDemoColourHeader, "COLOUR  3    2    3    9") << kDemoColourHeader;
        QTest::newRow("colour step with too few values")
            << replaced(kDemoColourHeader + 1, "           255    0") << kDemoColourHeader + 1;
        QTest::newRow("colour value not a number")
            << replaced(kDemoColourHeader + 1, "           2x5    0    0") << kDemoColourHeader + 1;
        QTest::newRow("colour value of four digits")
            << replaced(kDemoColourHeader + 1, "          2550    0    0") << kDemoColourHeader + 1;
        // The 22 new steps and the three of the file make 25. The 25th stands at 68 + 25 = 93, and
        // the refusal is expected there, not at the header.
        QTest::newRow("colour table of 25 steps")
            << inserted(kDemoColourHeader, "             0    0    0", 22) << kDemoColourHeader + 25;
        QTest::newRow("CEND missing") << removed(94) << kDemoGoboHeader - 1;
        QTest::newRow("gobo table of 6 channels")
            << replaced(kDemoGoboHeader, "GOBO  6    1    2    3    4    5    6") << kDemoGoboHeader;
        QTest::newRow("gobo table of 25 steps")
            << inserted(kDemoGoboHeader, "          10", 23) << kDemoGoboHeader + 25;
        QTest::newRow("GEND missing") << removed(107) << kDemoShowHeader - 1;
        QTest::newRow("show table of 5 channels")
            << replaced(kDemoShowHeader, "SHOW  5    1    2    3    4    6") << kDemoShowHeader;
        QTest::newRow("show table of 13 steps")
            << inserted(kDemoShowHeader, "          20", 12) << kDemoShowHeader + 13;
        QTest::newRow("show step with two values for one channel")
            << replaced(kDemoShowHeader + 1, "          20   20") << kDemoShowHeader + 1;
        QTest::newRow("SHEND missing") << removed(119) << 128;
        QTest::newRow("STROBE missing") << removed(129) << 134;
        QTest::newRow("FEND missing") << removed(137) << 138;
        QTest::newRow("sections out of order") << inserted(57, "GEND") << 58;
    }
    void refusesMalformedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        const auto result = parse(bytes);
        QVERIFY2(!result, "the text was taken for a profile");
        // The message must say something, but its wording is not fixed here. The line number is
        // what tells whether the right check refused the text.
        QVERIFY(!result.message().empty());
        QCOMPARE(result.refusal().line, line);
    }

    void applyTheWorkedExample() {
        EditingState state;
        QVERIFY(applied(state, "demo.LDF").empty());
        QCOMPARE(state.fixtureName, std::string("DEMO"));
        QCOMPARE(state.shownCount, 8);
        QCOMPARE(state.rowsShown, 8);
        const std::array<int, 8> traits{Dimmer,           trait::Red,  trait::Green, trait::Blue,
                                        trait::GoboWheel, trait::Show, kEffect,      Pan};
        // The second value is true for Red, Green, Blue, Gobo and Show, the five channels that the
        // tables list, and false for Dimmer, Effect and Pan.
        const std::array<DefaultBox, 8> defaults{{{"255", false},
                                                  {"0", true},
                                                  {"0", true},
                                                  {"0", true},
                                                  {"0", true},
                                                  {"0", true},
                                                  {"0", false},
                                                  {"128", false}}};
        const std::array<std::string, 8> labels{"Dimmer", "Red",  "Green",  "Blue",
                                                "Gobo",   "Show", "Effect", "Pan   "};
        for (std::size_t i = 0; i < traits.size(); ++i) {
            QCOMPARE(state.traits[i], traits[i]);
            QCOMPARE(state.defaults[i], defaults[i]);
            QCOMPARE(state.labels[i], labels[i]);
        }
        // Red, Green and Blue of group 1; steps after the last written one come back empty.
        QCOMPARE(column(state, kd4::kColourMixGrid, 0), columnOf({"255", "0", "0"}));
        QCOMPARE(column(state, kd4::kColourMixGrid, 1), columnOf({"0", "255", "0"}));
        QCOMPARE(column(state, kd4::kColourMixGrid, 2), columnOf({"0", "0", "255"}));
        QVERIFY(state.colourMixCells[0].inUse && state.colourMixHeaders[0].inUse);
        QCOMPARE(column(state, kd4::kGoboGrid, 0), columnOf({"10", "30"}));
        QCOMPARE(column(state, kd4::kShowGrid, 0), columnOf({"20"}, kShowSteps));
        QVERIFY(state.goboCells[0].inUse && state.showCells[0].inUse);
        // The first index picks gobo (0) or show (1), the second the column. The stored value is
        // the channel number from 1: Gobo is channel 5 and Show channel 6.
        QCOMPARE(state.goboShowColumns[0][0], 5);
        QCOMPARE(state.goboShowColumns[1][0], 6);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(state.pendingPages[i], std::uint8_t(0));
    }

    void fileWithoutTablesLeavesEveryTablePageEmpty() {
        EditingState state;
        QVERIFY(applied(state, "open_no_tables.LDF").empty());
        // Lists just what the file should change in a new state. The comparison then also shows a
        // cell, header or flag that was touched although the file has no tables.
        EditingState expected;
        expected.fixtureName = "PLAIN";
        expected.shownCount = expected.walkCount = expected.rowsShown = 2;
        expected.traits[0] = Pan;
        expected.traits[1] = Dimmer;
        expected.defaults[0] = {"128", false};
        expected.defaults[1] = {"200", false};
        expected.labels[0] = "Pan   ";
        expected.labels[1] = "Dimmer";
        COMPARE_STATES(state, expected);
    }

    // An opened profile replaces the one before as a whole: whatever the editor held, the state
    // afterwards is the one a fresh editor reaches with the same file.
    void openedProfileReplacesEverythingBefore_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"open_no_tables.LDF", "demo.LDF", "wide_tables.LDF", "cmy_source.LDF", "open_labels.LDF"})
            QTest::newRow(file) << file;
    }
    void openedProfileReplacesEverythingBefore() {
        QFETCH(QString, file);
        // The reference is made by applyProfile itself, so this test checks that the old state
        // leaves no trace; the values as such are checked by the tests around it.
        EditingState fresh;
        applied(fresh, qPrintable(file));

        // More rows than any of the files, old labels and defaults, every cell and header in use,
        // maps, snapshots, counts, pending codes, stale and build flags of another fixture.
        QList<int> traits{trait::Red,       trait::Green,     trait::Blue, trait::White,
                          trait::Amber,     trait::UV,        trait::Cyan, trait::Color,
                          trait::GoboWheel, trait::GoboWheel, trait::Show, Dimmer};
        // Fills the remaining rows up to the limit, so that each of the files has fewer channels
        // than the state and rows have to be cleared.
        while (traits.size() < kChannelCount)
            traits << Pan;
        EditingState state = withChannels(traits);
        state.fixtureName = "OLDNAME";
        for (std::size_t i = 0; i < state.labels.size(); ++i) {
            state.labels[i] = "Old";
            // The flag alternates from row to row, so a reset that left it alone would show
            // whichever value a new editor has.
            state.defaults[i] = {"9", i % 2 == 0};
        }
        for (const std::span<Cell> grid :
             {std::span<Cell>(state.colourMixCells), std::span<Cell>(state.cmyCells),
              std::span<Cell>(state.wheelCells), std::span<Cell>(state.goboCells),
              std::span<Cell>(state.showCells)})
            for (Cell& cell : grid)
                cell = {"77", true};
        for (const std::span<ColumnHeader> headers :
             {std::span<ColumnHeader>(state.colourMixHeaders), std::span<ColumnHeader>(state.cmyHeaders),
              std::span<ColumnHeader>(state.wheelHeaders), std::span<ColumnHeader>(state.goboHeaders),
              std::span<ColumnHeader>(state.showHeaders)})
            for (ColumnHeader& header : headers)
                header = {36, true};
        // The maps are filled with different numbers, 33 to 36 here and 32 for gobo and show, so a
        // value left over tells which map it came from.
        for (auto& row : state.colourGroups)
            row.fill(33);
        for (auto& row : state.colourGroupsAtLastBuild)
            row.fill(34);
        for (auto& row : state.cmyGroups)
            row.fill(35);
        for (auto& row : state.cmyGroupsAtLastBuild)
            row.fill(36);
        for (auto& row : state.goboShowColumns)
            row.fill(32);
        // These counts must start again from zero with the new file. Were they carried over, its
        // first Red would be counted as the fifth.
        state.redCount = state.greenCount = state.blueCount = state.whiteCount = state.amberCount =
            state.uvCount = 4;
        state.cyanCount = state.magentaCount = state.yellowCount = state.wheelCount = 4;
        state.goboCount = 5;
        state.showCount = 4;
        state.stalePages = {1, 1, 1};
        state.buildingColourMix = state.buildingGoboShow = state.buildingCmy = 1;
        state.currentFile = "/profiles/old.LDF";

        applied(state, qPrintable(file));
        COMPARE_STATES(state, fresh);
    }

    void countIsAppliedAsTheSpinnerDoes() {
        // Five rows before, two in the file: rows 3 to 5 are empty and hidden, and no page is stale,
        // since nothing of the rows before is left to build for.
        EditingState state = withChannels({Pan, Pan, Dimmer, Pan, trait::GoboWheel});
        // Index 2 is row 3, the first row beyond the two of the file. It gets a label and a
        // default here so that the clearing has something to clear.
        state.labels[2] = "Old";
        state.defaults[2].text = "9";
        applied(state, "open_no_tables.LDF");
        QCOMPARE(state.rowsShown, 2);
        for (std::size_t i = 2; i < 5; ++i) {
            QCOMPARE(state.traits[i], trait::None);
            QCOMPARE(state.labels[i], std::string());
            QCOMPARE(state.defaults[i].text, std::string());
            QCOMPARE(state.pendingPages[i], std::uint8_t(0));
        }
        QCOMPARE(state.stalePages, (std::array<std::uint8_t, 3>{0, 0, 0}));
    }

    // The second row holds a Dimmer with 255 beforehand. Applying must write "no trait" over it;
    // skipping the channel because it has none would leave the old Dimmer under the new label.
    void letterNoTraitCarriesReplacesTheOldTrait() {
        EditingState state = withChannels({Pan, Dimmer});
        state.defaults[1].text = "255";
        applied(state, "open_unknown_letter.LDF");
        QCOMPARE(state.traits[1], trait::None);
        QCOMPARE(state.defaults[1], (DefaultBox{"0", false}));
        QCOMPARE(state.labels[1], std::string("Zoom"));
    }

    void valuesAbove255ReachTheBoxesAs255() {
        EditingState state;
        applied(state, "open_above_255.LDF");
        QCOMPARE(state.defaults[0].text, std::string("255"));
        QCOMPARE(column(state, kd4::kColourMixGrid, 0), columnOf({"255", "255"}));
        QCOMPARE(column(state, kd4::kGoboGrid, 0), columnOf({"255"}));
        QCOMPARE(column(state, kd4::kShowGrid, 0), columnOf({"255"}, kShowSteps));
    }

    void cmyAndWheelColumnsAreFilled() {
        // Ten different values show where each one lands. A step is a row in the file and a
        // position within a column in the grid: channel 1 has 1 and 6, so the first CMY column
        // reads 1, 6. The two Color channels fill wheel columns 0 and 1 in channel order.
        Profile profile{"CMY",
                        {{trait::Cyan, 0, "Cyan"},
                         {trait::Magenta, 0, "Magnta"},
                         {trait::Yellow, 0, "Yellow"},
                         {trait::Color, 0, "Color"},
                         {trait::Color, 0, "Color"}},
                        ProfileTable{{1, 2, 3, 4, 5}, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}},
                        std::nullopt,
                        std::nullopt};
        EditingState state;
        QVERIFY(applyProfile(state, profile).empty());
        QCOMPARE(column(state, kd4::kCmyGrid, 0), columnOf({"1", "6"}));
        QCOMPARE(column(state, kd4::kCmyGrid, 1), columnOf({"2", "7"}));
        QCOMPARE(column(state, kd4::kCmyGrid, 2), columnOf({"3", "8"}));
        QCOMPARE(column(state, kd4::kWheelGrid, 0), columnOf({"4", "9"}));
        QCOMPARE(column(state, kd4::kWheelGrid, 1), columnOf({"5", "10"}));
    }

    // A colour wheel beside a colour mix: all ten wheel steps come back, though the mix columns
    // hold values only in steps 1 ... 3 (they were written as 0 after that).
    void wheelStepsBesideTheMixComeBack() {
        EditingState state;
        QVERIFY(applied(state, "wheel_beside_rgb.LDF").empty());
        QCOMPARE(column(state, kd4::kWheelGrid, 0),
                 columnOf({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
        // A step holds a value for each listed channel, so the mix is as long as the wheel: 255
        // and nine zeros, then empty texts. The zeros are values of the file and are not dropped.
        QCOMPARE(column(state, kd4::kColourMixGrid, 0),
                 columnOf({"255", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    }

    void columnTheTableDoesNotListKeepsWhatTheBuildLeft() {
        // Red and Green form a group without Blue, which the build opens with "0" in every step.
        Profile profile{"RG",
                        {{trait::Red, 0, "Red"}, {trait::Green, 0, "Green"}},
                        ProfileTable{{1}, {{200}}},
                        std::nullopt,
                        std::nullopt};
        EditingState state;
        applyProfile(state, profile);
        // A listed column is replaced over its full length: the build's zeros after step 1 are
        // gone and the steps are empty. Green is not listed, so its zeros stay.
        QCOMPARE(column(state, kd4::kColourMixGrid, 0), columnOf({"200"}));
        QCOMPARE(column(state, kd4::kColourMixGrid, 1), runOf("0"));
    }

    // The rows stand on both sides of the limits: four Red and five Gobo channels pass, one more
    // of either gives its message. When both are exceeded, Red is told before Gobo.
    void buildsReportTheirLimits_data() {
        QTest::addColumn<int>("reds");
        QTest::addColumn<int>("gobos");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("five Red channels") << 5 << 0 << QStringList{"Red 属性超出最大数量"};
        QTest::newRow("six Gobo channels, told once") << 0 << 6 << QStringList{"Gobo 属性超出最大数量"};
        QTest::newRow("both") << 5 << 6 << QStringList{"Red 属性超出最大数量", "Gobo 属性超出最大数量"};
        QTest::newRow("within the limits") << 4 << 5 << QStringList{};
    }
    void buildsReportTheirLimits() {
        QFETCH(int, reds);
        QFETCH(int, gobos);
        QFETCH(QStringList, messages);
        // The tables exist from the start, so the loops below can add to their channel lists
        // through ->. They have no steps, and an unused one stays empty.
        Profile profile{"LIMITS", {}, ProfileTable{}, ProfileTable{}, ProfileTable{}};
        for (int i = 0; i < reds; ++i) {
            profile.channels.push_back({trait::Red, 0, "Red"});
            // The size after the push is the number of the new channel, counted from 1. In the row
            // "both", the Red channels are 1 to 5 and the Gobo channels 6 to 11.
            profile.colour->channels.push_back(static_cast<int>(profile.channels.size()));
        }
        for (int i = 0; i < gobos; ++i) {
            profile.channels.push_back({trait::GoboWheel, 0, "Gobo"});
            profile.gobo->channels.push_back(static_cast<int>(profile.channels.size()));
        }
        EditingState state;
        QStringList shown;
        for (const std::string& message : applyProfile(state, profile))
            shown << QString::fromStdString(message);
        QCOMPARE(shown, messages);
        // A message does not stop the profile from being applied: the channels beyond a limit
        // still get their rows, 5 + 6 = 11 in the row "both".
        QCOMPARE(state.shownCount, reds + gobos);
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestProfileReader)
#include "tst_profile_reader.moc"
