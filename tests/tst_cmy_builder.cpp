/*
 * Exercises the build of the CMY page: buildCmy gives the shown channels to groups and wheel
 * columns, fills, keeps or empties their steps, and sets headers and in-use flags. A test makes an
 * EditingState with withChannels, builds it and reads the result back from the flat cell grids,
 * where a column is 24 consecutive cells. The tests of kept values type into cells, then go
 * through rebuildWith, which resets the page and swaps the channels while the earlier texts stay
 * in the state. Each test owns its state, so their order does not matter.
 */
#include <QtTest>

#include "channel_setup.h"
#include "core/cmy/cmy_builder.h"

using namespace kd4::trait;
using kd4::EditingState;

namespace {

// The CMY run of a complete group, steps 1 ... 24.
const QString kC1 = "255 255 255 255 255 255 200 150 100 50 0 0 0 0 0 0 0 0 0 0 100 150 200 255";
// Magenta climbs over steps 2 to 6 while Cyan still holds 255; Cyan falls only from step 7 on.
const QString kM1 = "0 50 100 150 200 255 255 255 255 255 255 255 255 255 255 200 150 100 50 0 0 0 0 0";
// Yellow starts to climb at step 12, after Cyan reached 0 at step 11, and Magenta falls from step
// 16, once Yellow is at 255.
const QString kY1 = "0 0 0 0 0 0 0 0 0 0 0 100 150 200 255 255 255 255 255 255 255 255 255 255";
const QString kZeros = runOf("0");
// groupPreset puts this in place of its empty table entries before it compares a column.
const QString kEmpty = runOf("");

// CMY column of group g (0 ... 3) and kind r (0 Cyan, 1 Magenta, 2 Yellow).
int cmyColumn(int group, int kind) {
    // Group 1 with kind 0 gives column 3; the last column is 3 * 3 + 2 = 11.
    return group * 3 + kind;
}

// The size is a template parameter so that the CMY grid and the wheel grid both fit. The span
// points into the grid, which must outlive it.
template <std::size_t N>
std::span<const kd4::Cell> cellsOf(const std::array<kd4::Cell, N>& grid, int column) {
    // Column 3 covers cells 72 to 95. A column past the end of the grid would break the
    // precondition of subspan.
    return std::span<const kd4::Cell>(grid).subspan(column * 24, 24);
}

// True only when all 24 steps are in use, so a false result can still mean a partly open column.
template <std::size_t N>
bool columnInUse(const std::array<kd4::Cell, N>& grid, int column) {
    const auto cells = cellsOf(grid, column);
    return std::all_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

// The strict opposite of columnInUse: one step in use is enough to make it false.
template <std::size_t N>
bool columnIdle(const std::array<kd4::Cell, N>& grid, int column) {
    const auto cells = cellsOf(grid, column);
    return std::none_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

// Builds again after the page was left and the channels became `traits`.
kd4::BuildOutcome rebuildWith(EditingState& state, const QList<int>& traits) {
    // Only the count and the traits are taken from this state; the cells and the record of the
    // last build must stay those of `state`, or there would be nothing to keep.
    const EditingState after = withChannels(traits);
    // Resetting comes before the new channels, in the order of leaving the page and then changing
    // them.
    kd4::resetCmyPage(state);
    state.shownCount = after.shownCount;
    state.traits = after.traits;
    const kd4::BuildOutcome outcome = kd4::buildCmy(state);
    // QVERIFY leaves its function with a plain return, which does not compile where a value is
    // returned, so a stopped build ends the whole run here.
    if (!outcome.completed) qFatal("the CMY build stopped");
    return outcome;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table whose rows the
// slot of the same name then runs through.
class TestCmyBuilder : public QObject {
    Q_OBJECT
private slots:
    // Cyan, Magenta, Yellow, Color, Cyan: group 1 complete with the CMY run, group 2 a lone Cyan with
    // "0", the wheel opened with its values kept, everything else emptied.
    void workedExample() {
        EditingState state = withChannels({Cyan, Magenta, Yellow, Color, Cyan});
        // The nines show what the build does to old text: without them an emptied column would
        // look like one never touched.
        fillGrid(state.cmyCells, "9");
        fillGrid(state.wheelCells, "9");
        const kd4::BuildOutcome outcome = kd4::buildCmy(state);
        QVERIFY(outcome.completed);
        // The nines in the opened CMY columns are replaced on this first build without a message.
        QVERIFY(!outcome.message);

        QCOMPARE((std::array{state.cyanCount, state.magentaCount, state.yellowCount, state.wheelCount}),
                 (std::array{2, 1, 1, 1}));
        // The map is indexed by kind, then group, and holds channel numbers counted from 1, with 0
        // for none. Channel 5 is the second Cyan, so it stands in group 2; the fourth row is the
        // wheel.
        QCOMPARE(state.cmyGroups[0], (std::array{1, 5, 0, 0}));
        QCOMPARE(state.cmyGroups[1], (std::array{2, 0, 0, 0}));
        QCOMPARE(state.cmyGroups[2], (std::array{3, 0, 0, 0}));
        QCOMPARE(state.cmyGroups[3], (std::array{4, 0, 0, 0}));
        QCOMPARE(state.cmyGroupsAtLastBuild, state.cmyGroups);

        const QStringList group1{kC1, kM1, kY1};
        // The traits start with Cyan, Magenta, Yellow, so kind r is fed by channel r + 1.
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(columnText(cellsOf(state.cmyCells, cmyColumn(0, r))), group1[r]);
            QCOMPARE(state.cmyHeaders[cmyColumn(0, r)], (kd4::ColumnHeader{r + 1, true}));
        }
        QCOMPARE(columnText(cellsOf(state.cmyCells, cmyColumn(1, 0))), kZeros);
        QCOMPARE(state.cmyHeaders[cmyColumn(1, 0)], (kd4::ColumnHeader{5, true}));
        for (int column = 0; column < 12; ++column) {
            // Columns 0 to 3 are open: three of group 1 and the Cyan of group 2. This simple bound
            // works because group 2 has only its first kind.
            const bool inUse = column <= cmyColumn(1, 0);
            QCOMPARE(columnInUse(state.cmyCells, column), inUse);
            if (!inUse) {
                QCOMPARE(columnText(cellsOf(state.cmyCells, column)), kEmpty);
                // Checked besides columnInUse, which would also be false for a column with some
                // steps left open.
                QVERIFY(columnIdle(state.cmyCells, column));
                QCOMPARE(state.cmyHeaders[column], kd4::ColumnHeader{});
            }
        }

        QCOMPARE(columnText(cellsOf(state.wheelCells, 0)), runOf("9"));
        QVERIFY(columnInUse(state.wheelCells, 0));
        QCOMPARE(state.wheelHeaders[0], (kd4::ColumnHeader{4, true}));
        for (int w = 1; w < 4; ++w) {
            QCOMPARE(columnText(cellsOf(state.wheelCells, w)), kEmpty);
            QVERIFY(columnIdle(state.wheelCells, w));
        }

        QCOMPARE(state.buildingCmy, std::uint8_t{0});
        // All five channels belong to this page, so none may keep a pending code.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(state.pendingPages[i], std::uint8_t{0});
    }

    // The columns of group 1 made of `traits`: the run when it has all three kinds, "0" in the kinds
    // it has otherwise, and the missing kinds emptied.
    void groupPreset_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<QStringList>("columns");  // C M Y; an empty entry: the group lacks the kind
        QTest::newRow("complete") << QList<int>{Cyan, Magenta, Yellow} << QStringList{kC1, kM1, kY1};
        // Columns go by kind and not by channel order: Cyan is channel 3 here and still fills
        // column 0.
        QTest::newRow("completeInReverseOrder")
            << QList<int>{Yellow, Magenta, Cyan} << QStringList{kC1, kM1, kY1};
        QTest::newRow("cyanMagentaOnly") << QList<int>{Cyan, Magenta} << QStringList{kZeros, kZeros, ""};
        // Pan makes Yellow channel 2, yet as the first Yellow it belongs to group 1.
        QTest::newRow("yellowOnly") << QList<int>{Pan, Yellow} << QStringList{"", "", kZeros};
    }
    void groupPreset() {
        QFETCH(QList<int>, traits);
        QFETCH(QStringList, columns);
        EditingState state = withChannels(traits);
        fillGrid(state.cmyCells, "9");
        QVERIFY(kd4::buildCmy(state).completed);
        for (int r = 0; r < 3; ++r) {
            const int column = cmyColumn(0, r);
            QCOMPARE(columnText(cellsOf(state.cmyCells, column)), columns[r].isEmpty() ? kEmpty : columns[r]);
            QCOMPARE(columnInUse(state.cmyCells, column), !columns[r].isEmpty());
            // The header flag must agree with the cells, so both are held against the same table
            // entry.
            QCOMPARE(state.cmyHeaders[column].inUse, !columns[r].isEmpty());
        }
    }

    // Two complete groups are built and step 1 of both Cyan columns edited; built again from
    // `traitsAfter`, a column fed by the channel that fed it keeps its values, whatever became of its
    // group, and a column another channel feeds now takes the preset, which the build tells when it
    // replaced values the user typed.
    void keepsTheValuesOfColumnsThatKeepTheirChannel_data() {
        QTest::addColumn<QList<int>>("traitsAfter");
        QTest::addColumn<QString>("group1Step1");
        QTest::addColumn<QString>("group2Step1");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothingChanged") << QList<int>{Cyan, Magenta, Yellow, Cyan, Magenta, Yellow} << "7"
                                        << "7"
                                        << "";
        // Yellow goes from channel 6 to 7 while the second Cyan stays channel 4.
        QTest::newRow("group2YellowMovedKeepsItsCyan")
            << QList<int>{Cyan, Magenta, Yellow, Cyan, Magenta, Pan, Yellow} << "7"
            << "7"
            << "";
        // Group 2 is no longer complete and its preset would be "0", but channel 4 still feeds its
        // Cyan, so the typed 7 stays.
        QTest::newRow("group2MagentaRemovedKeepsItsCyan")
            << QList<int>{Cyan, Magenta, Yellow, Cyan, Pan, Yellow} << "7"
            << "7"
            << "";
        QTest::newRow("wheelAddedChangesNoGroup")
            << QList<int>{Cyan, Magenta, Yellow, Cyan, Magenta, Yellow, Color} << "7"
            << "7"
            << "";
        // Pan takes channel 4 and the second Cyan becomes channel 5, so step 1 takes the 255 of
        // the run. Magenta and Yellow of group 2 change channels too, but nothing was typed there
        // and the message names cyan alone.
        QTest::newRow("group2CyanFedByAnotherChannel")
            << QList<int>{Cyan, Magenta, Yellow, Pan, Cyan, Magenta, Yellow} << "7"
            << "255"
            << "the cyan steps of group 2 were refilled from the presets; Ctrl+Z gives them back";
    }
    void keepsTheValuesOfColumnsThatKeepTheirChannel() {
        QFETCH(QList<int>, traitsAfter);
        QFETCH(QString, group1Step1);
        QFETCH(QString, group2Step1);
        QFETCH(QString, message);
        EditingState state = withChannels({Cyan, Magenta, Yellow, Cyan, Magenta, Yellow});
        QVERIFY(kd4::buildCmy(state).completed);
        // Column times 24 is step 1 of the column, here cell 0 and below cell 72. No preset holds
        // a 7, so it can only come from this edit.
        state.cmyCells[cmyColumn(0, 0) * 24].text = "7";
        state.cmyCells[cmyColumn(1, 0) * 24].text = "7";
        const kd4::BuildOutcome outcome = rebuildWith(state, traitsAfter);
        QCOMPARE(QString::fromStdString(outcome.message.value_or("")), message);
        QCOMPARE(QString::fromStdString(state.cmyCells[cmyColumn(0, 0) * 24].text), group1Step1);
        QCOMPARE(QString::fromStdString(state.cmyCells[cmyColumn(1, 0) * 24].text), group2Step1);
    }

    // A group made complete: its columns that still hold the "0" they got take the CMY run, while
    // what the user typed stays.
    void aGroupMadeCompleteTakesItsRunWhereNothingWasTyped() {
        // Without Yellow the group is incomplete, so both columns start with "0".
        EditingState state = withChannels({Cyan, Magenta});
        QVERIFY(kd4::buildCmy(state).completed);
        state.cmyCells[cmyColumn(0, 1) * 24].text = "7";
        const kd4::BuildOutcome outcome = rebuildWith(state, {Cyan, Magenta, Yellow});
        // The zeros replaced in the Cyan column were not typed, so there is nothing to tell.
        QVERIFY(!outcome.message);
        QCOMPARE(columnText(cellsOf(state.cmyCells, cmyColumn(0, 0))), kC1);
        QCOMPARE(QString::fromStdString(state.cmyCells[cmyColumn(0, 1) * 24].text), QString("7"));
        // One typed step keeps its whole column: step 2 stays "0" instead of taking the 50 of kM1.
        QCOMPARE(QString::fromStdString(state.cmyCells[cmyColumn(0, 1) * 24 + 1].text), QString("0"));
        QCOMPARE(columnText(cellsOf(state.cmyCells, cmyColumn(0, 2))), kY1);
    }

    // Wheel columns are never preset: they keep what they hold, typed values included, whichever
    // Color channel feeds them.
    void wheelColumnsKeepTheirValues() {
        EditingState state = withChannels({Color, Color});
        QVERIFY(kd4::buildCmy(state).completed);
        QCOMPARE(columnText(cellsOf(state.wheelCells, 0)), kEmpty);
        QVERIFY(columnInUse(state.wheelCells, 1));
        state.wheelCells[0].text = "9";
        // Cell 24 is step 1 of the second wheel column.
        state.wheelCells[24].text = "5";

        // Pan moves the Color channels from 1 and 2 to 2 and 3. A CMY column with typed values
        // would be refilled after such a change.
        rebuildWith(state, {Pan, Color, Color});
        QCOMPARE(QString::fromStdString(state.wheelCells[0].text), QString("9"));
        QCOMPARE(QString::fromStdString(state.wheelCells[24].text), QString("5"));
        QCOMPARE(state.wheelHeaders[0], (kd4::ColumnHeader{2, true}));
        QCOMPARE(state.wheelHeaders[1], (kd4::ColumnHeader{3, true}));
        QVERIFY(columnInUse(state.wheelCells, 0));
    }

    // With no channel every column is emptied and the maps cleared; the stale flag stays.
    void zeroChannels() {
        EditingState state = withChannels({Cyan, Magenta, Yellow, Color});
        QVERIFY(kd4::buildCmy(state).completed);
        // Wheel columns get no preset, so without the nines their emptying could not be seen.
        fillGrid(state.wheelCells, "9");
        // The traits stay as they were; the count alone tells the build that there are no
        // channels.
        state.shownCount = 0;
        state.stalePages[kd4::stale::Cmy] = 1;
        QVERIFY(kd4::buildCmy(state).completed);
        for (const kd4::Cell& cell : state.cmyCells)
            QCOMPARE(cell.text, std::string());
        for (const kd4::Cell& cell : state.wheelCells)
            QCOMPARE(cell.text, std::string());
        QCOMPARE(state.cmyGroups, (std::array<std::array<int, 4>, 4>{}));
        QCOMPARE(state.cmyGroupsAtLastBuild, (std::array<std::array<int, 4>, 4>{}));
        QCOMPARE(state.stalePages[kd4::stale::Cmy], std::uint8_t{1});
    }

    // Resetting closes cells and headers but must leave the texts, since a later build decides
    // from them what to keep.
    void resetIdlesTheWholePageAndKeepsTexts() {
        EditingState state = withChannels({Cyan, Magenta, Yellow, Color, Cyan, Color});
        QVERIFY(kd4::buildCmy(state).completed);
        // Gives the wheel grid a text that could be lost; the build itself leaves it empty.
        state.wheelCells[0].text = "9";
        // Copied before the reset, so that the texts can be compared cell by cell afterwards.
        const EditingState built = state;
        kd4::resetCmyPage(state);
        QVERIFY(std::none_of(state.cmyCells.begin(), state.cmyCells.end(), [](auto& c) { return c.inUse; }));
        QVERIFY(
            std::none_of(state.wheelCells.begin(), state.wheelCells.end(), [](auto& c) { return c.inUse; }));
        for (const auto& header : state.cmyHeaders)
            QCOMPARE(header, kd4::ColumnHeader{});
        for (const auto& header : state.wheelHeaders)
            QCOMPARE(header, kd4::ColumnHeader{});
        for (std::size_t i = 0; i < state.cmyCells.size(); ++i)
            QCOMPARE(state.cmyCells[i].text, built.cmyCells[i].text);
        for (std::size_t i = 0; i < state.wheelCells.size(); ++i)
            QCOMPARE(state.wheelCells[i].text, built.wheelCells[i].text);
    }
};

// Needs no GUI application, so it runs without a display. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCmyBuilder)
#include "tst_cmy_builder.moc"
