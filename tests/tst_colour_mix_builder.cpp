#include <QtTest>

#include "channel_setup.h"
#include "core/colour_mix/colour_mix_builder.h"

using namespace kd4::trait;
using kd4::EditingState;

namespace {

// The colour runs of the presets, steps 1 ... 24, as the profile's colour table has them.
const QString kDataR = "255 255 255 255 200 150 100 0 0 0 0 0 0 0 0 100 150 200 255 255 0 0 0 255";
const QString kDataG = "0 150 200 255 255 255 255 255 255 255 255 255 200 100 0 0 0 0 0 255 0 0 0 255";
const QString kDataB = "0 0 0 0 0 0 0 0 100 150 200 255 255 255 255 255 255 255 255 255 0 0 0 255";
const QString kDataW = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 255 0 0 255";
const QString kDataA = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 255 0 0";
const QString kDataU = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 255 0";
const QString kR1 = "255 255 255 255 255 200 150 100 0 0 0 0 0 0 0 0 100 150 200 255 255 0 0 255";
const QString kG1 = "0 100 150 200 255 255 255 255 255 255 255 255 255 200 100 0 0 0 0 0 255 0 0 255";
const QString kB1 = "0 0 0 0 0 0 0 0 0 100 150 200 255 255 255 255 255 255 255 255 255 0 0 255";
const QString kW1 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 255 0 255";
const QString kA1 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 255 0";
const QString kR2 = "255 255 255 255 255 200 150 100 0 0 0 0 0 0 0 0 0 100 150 200 255 255 0 255";
const QString kG2 = "0 100 150 200 255 255 255 255 255 255 255 255 255 200 150 100 0 0 0 0 0 255 0 255";
const QString kB2 = "0 0 0 0 0 0 0 0 0 100 150 200 255 255 255 255 255 255 255 255 255 255 0 255";
const QString kW2 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 255 255";
const QString kR3 = "255 255 255 255 255 255 200 150 100 50 0 0 0 0 0 0 0 0 0 100 150 200 255 255";
const QString kG3 = "0 50 100 150 200 255 255 255 255 255 255 255 255 255 255 200 150 100 0 0 0 0 0 255";
const QString kB3 = "0 0 0 0 0 0 0 0 0 0 0 100 150 200 255 255 255 255 255 255 255 255 255 255";
const QString kZeros = runOf("0");
const QString kEmpty = runOf("");

// The colour-mix column of colour index `colour` (0 R ... 5 U) in group `group` (0 ... 3).
int columnOf(int group, int colour) {
    return group * 6 + colour;
}

std::span<const kd4::Cell> cellsOf(const EditingState& state, int column) {
    return std::span<const kd4::Cell>(state.colourMixCells).subspan(column * 24, 24);
}

bool columnInUse(const EditingState& state, int column) {
    const auto cells = cellsOf(state, column);
    return std::all_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

bool columnIdle(const EditingState& state, int column) {
    const auto cells = cellsOf(state, column);
    return std::none_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

QString stepText(const EditingState& state, int column, int step) {
    return QString::fromStdString(state.colourMixCells[column * 24 + step].text);
}

}  // namespace

class TestColourMixBuilder : public QObject {
    Q_OBJECT
private slots:
    // Group 1 made of the channels `traits` (one of each colour): each column gets the preset that
    // the group's make-up chooses, or stays empty and idle when the group lacks its colour.
    void presetByMakeup_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<QStringList>("columns");  // R G B W A U; an empty entry: the group lacks it
        QTest::newRow("sixColours") << QList<int>{Red, Green, Blue, White, Amber, UV}
                                    << QStringList{kDataR, kDataG, kDataB, kDataW, kDataA, kDataU};
        QTest::newRow("fiveWithoutUv")
            << QList<int>{Red, Green, Blue, White, Amber} << QStringList{kR1, kG1, kB1, kW1, kA1, ""};
        QTest::newRow("fiveWithoutAmberUvTakesA1")
            << QList<int>{Red, Green, Blue, White, UV} << QStringList{kR1, kG1, kB1, kW1, "", kA1};
        QTest::newRow("fiveWithoutWhiteUvTakesW1")
            << QList<int>{UV, Amber, Blue, Green, Red} << QStringList{kR1, kG1, kB1, "", kA1, kW1};
        QTest::newRow("fourWithWhite")
            << QList<int>{Red, Green, Blue, White} << QStringList{kR2, kG2, kB2, kW2, "", ""};
        QTest::newRow("fourWithAmberAmberTakesW2")
            << QList<int>{Red, Green, Blue, Amber} << QStringList{kR2, kG2, kB2, "", kW2, ""};
        QTest::newRow("fourWithUvUvTakesW2")
            << QList<int>{Blue, UV, Red, Green} << QStringList{kR2, kG2, kB2, "", "", kW2};
        QTest::newRow("threeColours")
            << QList<int>{Red, Green, Blue} << QStringList{kR3, kG3, kB3, "", "", ""};
        QTest::newRow("withoutRedAllZero") << QList<int>{Green, Blue, White, Amber, UV}
                                           << QStringList{"", kZeros, kZeros, kZeros, kZeros, kZeros};
        QTest::newRow("redOnlyZero") << QList<int>{Red} << QStringList{kZeros, "", "", "", "", ""};
    }
    void presetByMakeup() {
        QFETCH(QList<int>, traits);
        QFETCH(QStringList, columns);
        EditingState state = withChannels(traits);
        const kd4::BuildOutcome outcome = kd4::buildColourMix(state);
        QVERIFY(outcome.completed);
        QVERIFY(!outcome.message);
        const QList<int> colourTraits{Red, Green, Blue, White, Amber, UV};
        for (int c = 0; c < 6; ++c) {
            const int column = columnOf(0, c);
            if (columns[c].isEmpty()) {
                QCOMPARE(columnText(cellsOf(state, column)), kEmpty);
                QVERIFY(columnIdle(state, column));
                QCOMPARE(state.colourMixHeaders[column], kd4::ColumnHeader{});
            } else {
                QCOMPARE(columnText(cellsOf(state, column)), columns[c]);
                QVERIFY(columnInUse(state, column));
                const int channel = static_cast<int>(traits.indexOf(colourTraits[c])) + 1;
                QCOMPARE(state.colourMixHeaders[column], (kd4::ColumnHeader{channel, true}));
            }
        }
    }

    // Red, Green, Blue and a Dimmer: the first three columns open with CH1 ... CH3 and the
    // three-colour presets; the other 21 columns stay empty and idle.
    void rgbOnly() {
        EditingState state = withChannels({Red, Green, Blue, Dimmer, GoboWheel});
        QVERIFY(kd4::buildColourMix(state).completed);
        for (int column = 0; column < 24; ++column) {
            if (column < 3) {
                QCOMPARE(state.colourMixHeaders[column], (kd4::ColumnHeader{column + 1, true}));
                QVERIFY(columnInUse(state, column));
            } else {
                QCOMPARE(state.colourMixHeaders[column], kd4::ColumnHeader{});
                QVERIFY(columnIdle(state, column));
                QCOMPARE(columnText(cellsOf(state, column)), kEmpty);
            }
        }
        // Characteristic steps of kThreeColourRed, kThreeColourGreen, kThreeColourBlue.
        QCOMPARE(stepText(state, 0, 9), QString("50"));
        QCOMPARE(stepText(state, 1, 1), QString("50"));
        QCOMPARE(stepText(state, 2, 11), QString("100"));
        for (int column = 0; column < 3; ++column)
            QCOMPARE(stepText(state, column, 23), QString("255"));

        QCOMPARE(state.walkCount, 5);
        QCOMPARE((std::array{state.redCount, state.greenCount, state.blueCount, state.whiteCount,
                             state.amberCount, state.uvCount}),
                 (std::array{1, 1, 1, 0, 0, 0}));
        QCOMPARE(state.colourGroups[0], (std::array{1, 0, 0, 0}));
        QCOMPARE(state.colourGroups[1], (std::array{2, 0, 0, 0}));
        QCOMPARE(state.colourGroups[2], (std::array{3, 0, 0, 0}));
        QCOMPARE(state.colourGroupsAtLastBuild, state.colourGroups);
        QCOMPARE(state.buildingColourMix, std::uint8_t{0});
        // The colour channels' pending codes are cleared; the gobo's belongs to another page.
        QCOMPARE(state.pendingPages[0], std::uint8_t{0});
        QCOMPARE(state.pendingPages[2], std::uint8_t{0});
        QCOMPARE(state.pendingPages[4], std::uint8_t{2});
    }

    // The k-th channel of each colour goes to group k, whatever the other colours do.
    void groupsByKthChannel_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("steps");
        const QList<int> twoReds{Red, Red, Green, Blue};
        const QList<int> greenRedBlueRed{Green, Red, Blue, Red};
        QTest::newRow("twoRedsFirstRedInGroup1") << twoReds << columnOf(0, 0) << 1 << kR3;
        QTest::newRow("twoRedsSecondRedAloneGetsZero") << twoReds << columnOf(1, 0) << 2 << kZeros;
        QTest::newRow("greenRedBlueRedGreenInGroup1") << greenRedBlueRed << columnOf(0, 1) << 1 << kG3;
        QTest::newRow("greenRedBlueRedFirstRedInGroup1") << greenRedBlueRed << columnOf(0, 0) << 2 << kR3;
        QTest::newRow("greenRedBlueRedSecondRedInGroup2") << greenRedBlueRed << columnOf(1, 0) << 4 << kZeros;
        QTest::newRow("fourUvFourthInGroup4")
            << QList<int>{UV, Pan, UV, UV, UV} << columnOf(3, 5) << 5 << kZeros;
    }
    void groupsByKthChannel() {
        QFETCH(QList<int>, traits);
        QFETCH(int, column);
        QFETCH(int, channel);
        QFETCH(QString, steps);
        EditingState state = withChannels(traits);
        QVERIFY(kd4::buildColourMix(state).completed);
        QCOMPARE(state.colourGroups[column % 6][column / 6], channel);
        QCOMPARE(state.colourMixHeaders[column], (kd4::ColumnHeader{channel, true}));
        QVERIFY(columnInUse(state, column));
        QCOMPARE(columnText(cellsOf(state, column)), steps);
    }

    // Two groups of R, G, B are built and step 7 of both Red columns edited; after the page is left
    // and built again from `traitsAfter`, a column fed by the channel that fed it keeps its values,
    // whatever became of its group; a column still holding the preset it got takes its group's
    // preset as the group is now; a column that another channel feeds now takes the preset, and
    // the build says so when that replaced values the user typed.
    void keepsTheValuesOfColumnsThatKeepTheirChannel_data() {
        QTest::addColumn<QList<int>>("traitsAfter");
        QTest::addColumn<QString>("group1RedStep7");
        QTest::addColumn<QString>("group2RedStep7");
        QTest::addColumn<QString>("group1GreenStep2");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothingChanged") << QList<int>{Red, Green, Blue, Red, Green, Blue} << "7"
                                        << "7"
                                        << "50"
                                        << "";
        QTest::newRow("group2GreenBlueSwapped") << QList<int>{Red, Green, Blue, Red, Blue, Green} << "7"
                                                << "7"
                                                << "50"
                                                << "";
        QTest::newRow("group1GreenBlueSwapped") << QList<int>{Red, Blue, Green, Red, Green, Blue} << "7"
                                                << "7"
                                                << "50"
                                                << "";
        QTest::newRow("whiteAddedToGroup1FollowsInItsPresetsOnly")
            << QList<int>{Red, Green, Blue, Red, Green, Blue, White} << "7"
            << "7"
            << "100"
            << "";
        QTest::newRow("otherTraitAdded") << QList<int>{Red, Green, Blue, Red, Green, Blue, Cyan} << "7"
                                         << "7"
                                         << "50"
                                         << "";
        QTest::newRow("group1RedFedByAnotherChannel")
            << QList<int>{Green, Red, Blue, Red, Green, Blue} << "200"
            << "7"
            << "50"
            << "the red steps of group 1 were refilled from the presets; Ctrl+Z gives them back";
        QTest::newRow("bothRedsFedByOtherChannels")
            << QList<int>{Green, Red, Blue, Green, Red, Blue} << "200"
            << "200"
            << "50"
            << "the red steps of group 1 and the red steps of group 2 were refilled from the presets; Ctrl+Z "
               "gives them back";
    }
    void keepsTheValuesOfColumnsThatKeepTheirChannel() {
        QFETCH(QList<int>, traitsAfter);
        QFETCH(QString, group1RedStep7);
        QFETCH(QString, group2RedStep7);
        QFETCH(QString, group1GreenStep2);
        QFETCH(QString, message);
        EditingState state = withChannels({Red, Green, Blue, Red, Green, Blue});
        QVERIFY(kd4::buildColourMix(state).completed);
        state.colourMixCells[columnOf(0, 0) * 24 + 6].text = "7";
        state.colourMixCells[columnOf(1, 0) * 24 + 6].text = "7";
        kd4::resetColourMixPage(state);

        const EditingState after = withChannels(traitsAfter);
        state.shownCount = after.shownCount;
        state.traits = after.traits;
        const kd4::BuildOutcome outcome = kd4::buildColourMix(state);
        QVERIFY(outcome.completed);
        QCOMPARE(QString::fromStdString(outcome.message.value_or("")), message);
        QCOMPARE(stepText(state, columnOf(0, 0), 6), group1RedStep7);
        QCOMPARE(stepText(state, columnOf(1, 0), 6), group2RedStep7);
        QCOMPARE(stepText(state, columnOf(0, 1), 1), group1GreenStep2);
        QVERIFY(columnInUse(state, columnOf(0, 0)));
        QVERIFY(columnInUse(state, columnOf(1, 0)));
    }

    // A par of red, green, blue, white and UV built and its red steps 1 to 3 typed; channel 4 turned
    // from White to Amber and built again: the red steps stay, the new amber column takes its
    // preset, and the UV column, still as preset, takes the preset of the group it is in now.
    void aChangedColourKeepsTheOtherColumns() {
        EditingState state = withChannels({Red, Green, Blue, White, UV});
        QVERIFY(kd4::buildColourMix(state).completed);
        for (int step = 0; step < 3; ++step)
            state.colourMixCells[columnOf(0, 0) * 24 + step].text = std::to_string(11 * (step + 1));
        kd4::resetColourMixPage(state);
        state.traits[3] = Amber;
        const kd4::BuildOutcome outcome = kd4::buildColourMix(state);
        QVERIFY(outcome.completed);
        QVERIFY(!outcome.message);
        QCOMPARE(columnText(cellsOf(state, columnOf(0, 0))).section(' ', 0, 2), QString("11 22 33"));
        QCOMPARE(columnText(cellsOf(state, columnOf(0, 4))), kA1);
        QCOMPARE(columnText(cellsOf(state, columnOf(0, 5))), kW1);
        QCOMPARE(columnText(cellsOf(state, columnOf(0, 3))), kEmpty);
    }

    // A stopped build leaves the channels of the last build as they were: building the earlier
    // channels again keeps what was typed.
    void aStoppedBuildKeepsTheLastBuildsChannels() {
        EditingState state = withChannels({Red, Green, Blue, UV, UV, UV, UV, UV});
        state.shownCount = 3;
        QVERIFY(kd4::buildColourMix(state).completed);
        state.colourMixCells[6].text = "7";
        state.shownCount = 8;
        QVERIFY(!kd4::buildColourMix(state).completed);
        QCOMPARE(state.colourGroupsAtLastBuild[0][0], 1);
        state.shownCount = 3;
        QVERIFY(kd4::buildColourMix(state).completed);
        QCOMPARE(stepText(state, 0, 6), QString("7"));
    }

    // With no channel the build empties all 24 columns, makes them idle and forgets every channel,
    // but it cannot tell whether the page was visited, so the stale flag stays.
    void zeroChannels() {
        EditingState state = withChannels({Red, Green, Blue});
        QVERIFY(kd4::buildColourMix(state).completed);
        state.shownCount = 0;
        state.stalePages[kd4::stale::ColourMix] = 1;
        QVERIFY(kd4::buildColourMix(state).completed);
        for (const kd4::Cell& cell : state.colourMixCells)
            QCOMPARE(cell.text, std::string());
        QCOMPARE(state.colourGroups, (std::array<std::array<int, 4>, 6>{}));
        QCOMPARE(state.colourGroupsAtLastBuild, (std::array<std::array<int, 4>, 6>{}));
        QCOMPARE(state.stalePages[kd4::stale::ColourMix], std::uint8_t{1});
        QCOMPARE(state.colourMixHeaders[0], kd4::ColumnHeader{});
        QVERIFY(!columnInUse(state, 0));
    }

    // A column that lost its channel goes idle, also when the page was built without being shown
    // and left (as Open builds it): Green turned UV leaves no "CH2" over an open G---1.
    void aColumnThatLostItsChannelGoesIdle() {
        EditingState state = withChannels({Red, Green, Blue});
        QVERIFY(kd4::buildColourMix(state).completed);
        state.traits[1] = UV;
        QVERIFY(kd4::buildColourMix(state).completed);
        QCOMPARE(state.colourMixHeaders[1], kd4::ColumnHeader{});
        QVERIFY(!columnInUse(state, 1));
        QCOMPARE(state.colourMixHeaders[5], (kd4::ColumnHeader{2, true}));
    }

    // The build walks the count the box shows, not the rows that were last applied.
    void walksTheCountTheBoxShows() {
        EditingState state = withChannels({Red, Green, Blue, Red});
        state.shownCount = 3;
        QVERIFY(kd4::buildColourMix(state).completed);
        QCOMPARE(state.walkCount, 3);
        QCOMPARE(state.redCount, 1);
        QCOMPARE(state.colourGroups[0][1], 0);
        QCOMPARE(state.pendingPages[3], std::uint8_t{1});
    }

    void resetIdlesTheWholePageAndKeepsTexts() {
        EditingState state = withChannels({Red, Green, Blue, White, Amber, UV, Red});
        QVERIFY(kd4::buildColourMix(state).completed);
        const EditingState built = state;
        kd4::resetColourMixPage(state);
        for (int column = 0; column < 24; ++column) {
            QVERIFY(columnIdle(state, column));
            QCOMPARE(state.colourMixHeaders[column], kd4::ColumnHeader{});
            QCOMPARE(columnText(cellsOf(state, column)), columnText(cellsOf(built, column)));
        }
    }
};

QTEST_GUILESS_MAIN(TestColourMixBuilder)
#include "tst_colour_mix_builder.moc"
