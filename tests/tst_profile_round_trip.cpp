#include <array>
#include <random>
#include <string>
#include <vector>

#include <QObject>
#include <QTest>

#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_rules.h"
#include "core/gobo_show/gobo_show_builder.h"
#include "core/profile/open_command.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/save_commands.h"
#include "core/state/editing_state.h"
#include "fake_platform.h"
#include "profile_difference.h"
#include "profile_states.h"

using namespace kd4;

namespace {

constexpr unsigned kProfiles = 300;
constexpr char kChosenName[] = "/profiles/generated";
constexpr char kSavedFile[] = "/profiles/generated.LDF";

// GBK forms of a few characters, so that names and labels carry two-byte characters too.
constexpr std::array<std::string_view, 6> kGbkCharacters = {"\xBA\xEC", "\xC2\xCC", "\xC0\xB6",
                                                            "\xB5\xC6", "\xBE\xDF", "\xC9\xAB"};
constexpr std::array<int, 12> kTableTraits = {7, 8, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31};

// A user at work, drawn from a seed: names a fixture, sets a count, chooses traits through the trait
// rules, types labels (padded or not) and defaults, visits the three table pages and fills their
// steps with gaps, so that the profile passes Save.
class ProfileGenerator {
public:
    explicit ProfileGenerator(unsigned seed) : random_(seed) {}

    EditingState profile() {
        EditingState state;
        state.fixtureName = text(8);
        state.shownCount = number(1, kChannelCount);
        applyChannelCount(state);
        for (int n = 1; n <= state.shownCount; ++n)
            chooseTrait(state, n);
        buildColourMix(state);
        buildCmy(state);
        buildGoboShow(state);
        fillColourMix(state);
        fillCmy(state);
        fillSteps(state.goboCells, state.goboCount, kSteps);
        fillSteps(state.showCells, state.showCount, kShowSteps);
        return state;
    }

private:
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return number(1, 100) <= percent; }
    std::string value() { return std::to_string(number(0, 255)); }

    // 1 ... limit bytes: printable ASCII, spaces often (labels padded on purpose, leading spaces),
    // and two-byte GBK characters.
    std::string text(std::size_t limit) {
        const std::size_t length = static_cast<std::size_t>(number(1, static_cast<int>(limit)));
        std::string bytes;
        while (bytes.size() < length) {
            if (chance(15) && bytes.size() + 2 <= length)
                bytes += kGbkCharacters[static_cast<std::size_t>(number(0, kGbkCharacters.size() - 1))];
            else
                bytes += chance(25) ? ' ' : static_cast<char>(number(0x21, 0x7E));
        }
        return bytes;
    }

    void chooseTrait(EditingState& state, int n) {
        // Table traits often, so that every table gets written; a refused choice is made again.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int t = chance(50)
                              ? kTableTraits[static_cast<std::size_t>(number(0, kTableTraits.size() - 1))]
                              : number(1, trait::Generic);
            if (!changeTrait(state, n, t)) break;
            if (attempt == 19 && changeTrait(state, n, trait::Generic)) qFatal("Generic Channel refused");
        }
        if (chance(60)) state.labels[n - 1] = text(6);
        if (!state.defaults[n - 1].locked && chance(60)) state.defaults[n - 1].text = value();
    }

    // Steps 1 ... last of the columns a group holds are filled all together or not at all; steps
    // after `last` stay empty.
    template <std::size_t N>
    void fillGroup(std::array<Cell, N>& grid, const std::vector<int>& columns, int steps) {
        const int last = number(0, steps);
        for (int s = 0; s < steps; ++s) {
            const bool filled = s < last && chance(70);
            for (const int c : columns)
                grid[static_cast<std::size_t>(c * steps + s)].text = filled ? value() : "";
        }
    }

    void fillColourMix(EditingState& state) {
        for (int g = 0; g < 4; ++g) {
            std::vector<int> columns;
            for (int k = 0; k < 6; ++k)
                if (state.colourGroups[k][g] != 0) columns.push_back(g * 6 + k);
            fillGroup(state.colourMixCells, columns, kSteps);
        }
    }

    void fillCmy(EditingState& state) {
        for (int g = 0; g < 4; ++g) {
            std::vector<int> columns;
            for (int kind = 0; kind < 3; ++kind)
                if (state.cmyGroups[kind][g] != 0) columns.push_back(g * 3 + kind);
            fillGroup(state.cmyCells, columns, kSteps);
            if (state.cmyGroups[3][g] != 0) fillGroup(state.wheelCells, {g}, kSteps);
        }
    }

    template <std::size_t N>
    void fillSteps(std::array<Cell, N>& grid, int columnsInUse, int steps) {
        std::vector<int> columns;
        for (int c = 0; c < columnsInUse; ++c)
            columns.push_back(c);
        fillGroup(grid, columns, steps);
    }

    std::mt19937 random_;
};

// The texts of one column of a grid.
template <std::size_t N>
std::vector<std::string> texts(const std::array<Cell, N>& grid, int column, int steps = kSteps) {
    std::vector<std::string> column_;
    for (int s = 0; s < steps; ++s)
        column_.push_back(grid[static_cast<std::size_t>(column * steps + s)].text);
    return column_;
}

// What the colour table carries of a column: steps 1 ... last as values ("0" for an empty cell),
// nothing after them.
std::vector<std::string> carriedSteps(std::vector<std::string> column, int last) {
    for (int s = 0; s < static_cast<int>(column.size()); ++s)
        column[static_cast<std::size_t>(s)] = s >= last ? ""
                                              : column[static_cast<std::size_t>(s)].empty()
                                                  ? "0"
                                                  : column[static_cast<std::size_t>(s)];
    return column;
}

// What the gobo and show tables carry of a column: its filled steps, one after the other.
std::vector<std::string> compacted(const std::vector<std::string>& column, const std::vector<int>& filled) {
    std::vector<std::string> carried(column.size());
    for (std::size_t i = 0; i < filled.size(); ++i) {
        const std::string& text = column[static_cast<std::size_t>(filled[i])];
        carried[i] = text.empty() ? "0" : text;
    }
    return carried;
}

// The last step (1 ... 24) at which a column of the colour table holds a value, 0 for none: the
// table writes every colour channel, whichever grid its column lies on.
int lastColourStep(const EditingState& state) {
    int last = 0;
    const auto look = [&last](const std::vector<std::string>& column) {
        for (int s = 0; s < kSteps; ++s)
            if (!column[static_cast<std::size_t>(s)].empty()) last = std::max(last, s + 1);
    };
    for (int g = 0; g < 4; ++g) {
        for (int k = 0; k < 6; ++k)
            if (state.colourGroups[k][g] != 0) look(texts(state.colourMixCells, g * 6 + k));
        for (int kind = 0; kind < 3; ++kind)
            if (state.cmyGroups[kind][g] != 0) look(texts(state.cmyCells, g * 3 + kind));
        if (state.cmyGroups[3][g] != 0) look(texts(state.wheelCells, g));
    }
    return last;
}

template <std::size_t N>
std::vector<int> stepsWithValue(const std::array<Cell, N>& grid, int columns, int steps) {
    std::vector<int> filled;
    for (int s = 0; s < steps; ++s)
        for (int c = 0; c < columns; ++c)
            if (!grid[static_cast<std::size_t>(c * steps + s)].text.empty()) {
                filled.push_back(s);
                break;
            }
    return filled;
}

#define EXPECT_SAME(a, b) \
    if ((a) != (b)) return QStringLiteral(#a " differs")

// The first field the file carries in which the opened state differs from the saved one, or
// nothing: name, count, every channel row, the channel maps that the builds remake, and the
// table values as the file keeps them.
QString firstDifference(const EditingState& saved, const EditingState& opened) {
    EXPECT_SAME(opened.fixtureName, saved.fixtureName);
    EXPECT_SAME(opened.shownCount, saved.shownCount);
    EXPECT_SAME(opened.rowsShown, saved.shownCount);
    for (int i = 0; i < saved.shownCount; ++i) {
        EXPECT_SAME(opened.traits[i], saved.traits[i]);
        EXPECT_SAME(opened.labels[i], saved.labels[i]);
        EXPECT_SAME(opened.defaults[i], saved.defaults[i]);
    }
    EXPECT_SAME(opened.colourGroups, saved.colourGroups);
    EXPECT_SAME(opened.cmyGroups, saved.cmyGroups);
    EXPECT_SAME(opened.goboShowColumns, saved.goboShowColumns);

    bool mixSource = false, cmySource = false;
    for (const auto& row : saved.colourGroups)
        mixSource = mixSource || row[0] != 0;
    for (const auto& row : saved.cmyGroups)
        cmySource = cmySource || row[0] != 0;
    if (mixSource || cmySource) {
        const int last = lastColourStep(saved);
        for (int g = 0; g < 4; ++g) {
            for (int k = 0; k < 6; ++k)
                if (saved.colourGroups[k][g] != 0)
                    EXPECT_SAME(texts(opened.colourMixCells, g * 6 + k),
                                carriedSteps(texts(saved.colourMixCells, g * 6 + k), last));
            for (int kind = 0; kind < 3; ++kind)
                if (saved.cmyGroups[kind][g] != 0)
                    EXPECT_SAME(texts(opened.cmyCells, g * 3 + kind),
                                carriedSteps(texts(saved.cmyCells, g * 3 + kind), last));
            if (saved.cmyGroups[3][g] != 0)
                EXPECT_SAME(texts(opened.wheelCells, g), carriedSteps(texts(saved.wheelCells, g), last));
        }
    }
    const std::vector<int> goboSteps = stepsWithValue(saved.goboCells, saved.goboCount, kSteps);
    for (int j = 0; j < saved.goboCount; ++j)
        EXPECT_SAME(texts(opened.goboCells, j), compacted(texts(saved.goboCells, j), goboSteps));
    const std::vector<int> showSteps = stepsWithValue(saved.showCells, saved.showCount, kShowSteps);
    for (int j = 0; j < saved.showCount; ++j)
        EXPECT_SAME(texts(opened.showCells, j, kShowSteps),
                    compacted(texts(saved.showCells, j, kShowSteps), showSteps));
    return {};
}

#undef EXPECT_SAME

// Opens `bytes` into a fresh editor and saves it again with Save, which must write the opened file
// without asking. Returns the opened state; the bytes written are in platform.files.
EditingState openAndSave(FakePlatform& platform, const std::string& path, const std::string& bytes) {
    EditingState opened;
    platform.files[path] = bytes;
    openProfileFile(opened, platform, path);
    if (const std::optional<std::string> refusal = profile_states::messageOf(saveFixture(opened, platform)))
        platform.errors.push_back(*refusal);
    return opened;
}

}  // namespace

class TestProfileRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void expectedFilesSaveBackUnchanged_data() { profile_states::addExpectedFileRows(); }
    void expectedFilesSaveBackUnchanged() {
        QFETCH(QString, file);
        const std::string bytes = profile_states::expectedFile(qPrintable(file)).toStdString();
        FakePlatform platform;
        openAndSave(platform, "/profiles/" + file.toStdString(), bytes);
        QCOMPARE(platform.errors, std::vector<std::string>());
        QCOMPARE(platform.saveDialogs, 0);
        QCOMPARE(platform.writes.size(), std::size_t(1));
        QVERIFY(platform.files["/profiles/" + file.toStdString()] == bytes);
    }

    // The profile value of an opened file is the file's profile: what applyProfile puts into the
    // state, profileOf takes out again.
    void expectedFilesOpenToTheirProfile_data() { profile_states::addExpectedFileRows(); }
    void expectedFilesOpenToTheirProfile() {
        QFETCH(QString, file);
        const auto parsed = parseProfile(profile_states::expectedFile(qPrintable(file)).toStdString());
        QVERIFY(parsed.ok());
        const Profile& profile = *parsed;
        EditingState opened;
        QCOMPARE(applyProfile(opened, profile), std::vector<std::string>());
        const QString difference = profile_difference::firstDifference(profileOf(opened).value(), profile);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void generatedProfilesSurviveSaveOpenSave() {
        for (unsigned seed = 1; seed <= kProfiles; ++seed) {
            const auto fail = [seed](const std::string& what) {
                return QByteArray("seed ") + QByteArray::number(seed) + ": " +
                       QByteArray::fromStdString(what);
            };
            EditingState saved = ProfileGenerator(seed).profile();
            FakePlatform platform;
            platform.saveNames.push_back(kChosenName);
            if (const std::optional<std::string> refusal =
                    profile_states::messageOf(saveFixture(saved, platform)))
                QFAIL(fail("Save refused: " + *refusal).constData());
            const std::string written = platform.files.at(kSavedFile);

            FakePlatform reopened;
            const EditingState opened = openAndSave(reopened, kSavedFile, written);
            if (!reopened.errors.empty()) QFAIL(fail(reopened.errors.front()).constData());
            if (reopened.saveDialogs != 0) QFAIL(fail("Save after Open asked for a name").constData());
            if (reopened.files.at(kSavedFile) != written) QFAIL(fail("the second save differs").constData());
            if (const QString difference = firstDifference(saved, opened); !difference.isEmpty())
                QFAIL(fail(difference.toStdString()).constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestProfileRoundTrip)
#include "tst_profile_round_trip.moc"
