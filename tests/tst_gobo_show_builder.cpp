/*
 * Checks how buildGoboShow gives the gobo and show channels of an editing state their columns on
 * the page, and how resetGoboShowPage makes that page idle again. Each test makes a state with
 * withChannels, builds the page, and compares headers, cells and the channel map, in places with
 * values put into the cells beforehand. A grid is one flat array, column after column, so the
 * helpers cut a single column out of it as a span. Channel numbers in the headers and in
 * goboShowColumns count from 1, and a 0 in the map marks a place without a channel.
 */
#include <QtTest>

#include "channel_setup.h"
#include "core/gobo_show/gobo_show_builder.h"

using namespace kd4::trait;
using kd4::EditingState;

namespace {

// Columns count from 0 and hold 24 cells, so column 1 is cells 24 to 47. The span points into the
// state, so the state must outlive it, and the column must lie inside the grid because subspan
// does not check it.
std::span<const kd4::Cell> goboCells(const EditingState& state, int column) {
    return std::span<const kd4::Cell>(state.goboCells).subspan(column * 24, 24);
}

// The same cut with 12 cells to a column: column 3 is cells 36 to 47.
std::span<const kd4::Cell> showCells(const EditingState& state, int column) {
    return std::span<const kd4::Cell>(state.showCells).subspan(column * 12, 12);
}

bool allInUse(std::span<const kd4::Cell> cells) {
    return std::all_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

// This is not the opposite of allInUse: a column with only some cells in use fails both checks, so
// a half-opened column is caught whichever state is expected.
bool allIdle(std::span<const kd4::Cell> cells) {
    return std::none_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

}  // namespace

class TestGoboShowBuilder : public QObject {
    Q_OBJECT
private slots:
    // Pan, Gobo, Show, Gobo: two gobo columns and one show column open in channel order with their
    // values kept; the other columns are emptied.
    void workedExample() {
        EditingState state = withChannels({Pan, GoboWheel, Show, GoboWheel});
        // Both grids are full before the build, so a "9" left afterwards shows a column that was
        // kept and an empty text one that the build cleared.
        fillGrid(state.goboCells, "9");
        fillGrid(state.showCells, "9");
        const kd4::BuildOutcome outcome = kd4::buildGoboShow(state);
        QVERIFY(outcome.completed);
        QVERIFY(!outcome.message);

        QCOMPARE(state.goboCount, 2);
        QCOMPARE(state.showCount, 1);
        // Row 0 of the map holds the gobo channels and row 1 the show channels, both in channel
        // order.
        QCOMPARE(state.goboShowColumns[0], (std::array{2, 4, 0, 0, 0}));
        QCOMPARE(state.goboShowColumns[1], (std::array{3, 0, 0, 0, 0}));
        QCOMPARE(state.goboHeaders[0], (kd4::ColumnHeader{2, true}));
        QCOMPARE(state.goboHeaders[1], (kd4::ColumnHeader{4, true}));
        QCOMPARE(state.showHeaders[0], (kd4::ColumnHeader{3, true}));
        for (int j = 0; j < 5; ++j) {
            const bool inUse = j < 2;
            QCOMPARE(columnText(goboCells(state, j)), runOf(inUse ? "9" : ""));
            QVERIFY(inUse ? allInUse(goboCells(state, j)) : allIdle(goboCells(state, j)));
            if (!inUse) QCOMPARE(state.goboHeaders[j], kd4::ColumnHeader{});
        }
        for (int j = 0; j < 4; ++j) {
            const bool inUse = j < 1;
            QCOMPARE(columnText(showCells(state, j)), runOf(inUse ? "9" : "", 12));
            QVERIFY(inUse ? allInUse(showCells(state, j)) : allIdle(showCells(state, j)));
            if (!inUse) QCOMPARE(state.showHeaders[j], kd4::ColumnHeader{});
        }
        QCOMPARE(state.buildingGoboShow, std::uint8_t{0});
        QCOMPARE(state.pendingPages[1], std::uint8_t{0});
        QCOMPARE(state.pendingPages[2], std::uint8_t{0});
    }

    // Five gobos and four shows, interleaved: the most the page holds, every column in use.
    void fullPageCompletes() {
        EditingState state =
            withChannels({GoboWheel, Show, GoboWheel, Show, GoboWheel, Show, GoboWheel, Show, GoboWheel});
        QVERIFY(kd4::buildGoboShow(state).completed);
        QCOMPARE(state.goboShowColumns[0], (std::array{1, 3, 5, 7, 9}));
        // Both rows have five places, but only four shows fit on the page, so the last place of
        // this row stays 0.
        QCOMPARE(state.goboShowColumns[1], (std::array{2, 4, 6, 8, 0}));
        for (int j = 0; j < 5; ++j)
            QVERIFY(state.goboHeaders[j].inUse && allInUse(goboCells(state, j)));
        for (int j = 0; j < 4; ++j)
            QVERIFY(state.showHeaders[j].inUse && allInUse(showCells(state, j)));
    }

    // A gobo column stays in use when another channel comes to feed it, so its typed values stay and
    // only its caption changes.
    void goboColumnKeepsValuesWhenItsChannelChanges() {
        EditingState state = withChannels({Pan, GoboWheel, Pan, Pan, Pan, Pan});
        QVERIFY(kd4::buildGoboShow(state).completed);
        // Cells 0 and 23 are the first and the last of gobo column 0, so both ends of the column
        // are watched.
        state.goboCells[0].text = "42";
        state.goboCells[23].text = "7";
        kd4::resetGoboShowPage(state);
        // Channel 2 gives up its gobo and channel 6 takes one. There is still a single gobo, so it
        // lands in column 0 again, now with 6 in the header.
        state.traits[1] = Pan;
        state.traits[5] = GoboWheel;
        QVERIFY(kd4::buildGoboShow(state).completed);
        QCOMPARE(state.goboCells[0].text, std::string("42"));
        QCOMPARE(state.goboCells[23].text, std::string("7"));
        QCOMPARE(state.goboHeaders[0], (kd4::ColumnHeader{6, true}));
        QVERIFY(allInUse(goboCells(state, 0)));
    }

    // With no channel every column is emptied, made idle and the map cleared; the stale flag stays.
    void zeroChannels() {
        EditingState state = withChannels({GoboWheel, Show});
        QVERIFY(kd4::buildGoboShow(state).completed);
        fillGrid(state.goboCells, "9");
        fillGrid(state.showCells, "9");
        // Only the count drops to zero; the traits still say GoboWheel and Show. The build
        // therefore has to go by the count, not by traits left behind it.
        state.shownCount = 0;
        state.stalePages[kd4::stale::GoboShow] = 1;
        QVERIFY(kd4::buildGoboShow(state).completed);
        for (const kd4::Cell& cell : state.goboCells)
            QCOMPARE(cell.text, std::string());
        for (const kd4::Cell& cell : state.showCells)
            QCOMPARE(cell.text, std::string());
        QCOMPARE(state.goboShowColumns, (std::array<std::array<int, 5>, 2>{}));
        QCOMPARE(state.stalePages[kd4::stale::GoboShow], std::uint8_t{1});
        // A column no channel feeds goes idle: no caption of an earlier build stays open.
        QCOMPARE(state.goboHeaders[0], kd4::ColumnHeader{});
        QVERIFY(!state.goboCells[0].inUse);
    }

    // The reset closes the columns but does not erase what was typed. The test above that moves a
    // gobo to another channel needs this, as it resets between its two builds.
    void resetIdlesTheWholePageAndKeepsTexts() {
        EditingState state = withChannels({GoboWheel, Show, GoboWheel});
        QVERIFY(kd4::buildGoboShow(state).completed);
        state.goboCells[0].text = "9";
        state.showCells[0].text = "8";
        kd4::resetGoboShowPage(state);
        QVERIFY(allIdle(state.goboCells));
        QVERIFY(allIdle(state.showCells));
        for (const auto& header : state.goboHeaders)
            QCOMPARE(header, kd4::ColumnHeader{});
        for (const auto& header : state.showHeaders)
            QCOMPARE(header, kd4::ColumnHeader{});
        QCOMPARE(state.goboCells[0].text, std::string("9"));
        QCOMPARE(state.showCells[0].text, std::string("8"));
    }
};

// No widgets are involved, so the main without a GUI is enough. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestGoboShowBuilder)
#include "tst_gobo_show_builder.moc"
