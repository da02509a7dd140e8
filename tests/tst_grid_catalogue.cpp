/*
 * Checks that five grid handles of the catalogue each lead to the cells, headers and build flag of
 * their own grid in an EditingState. A data table pairs every handle with accessors written out by
 * hand, and one test compares what both reach, looks the handle up by id and by field, and
 * switches the flags. A second test makes sure that fields of the fixture page lead to no grid.
 */
#include <functional>
#include <span>

#include <QtTest>

#include "core/state/grid_catalogue.h"

using kd4::EditingState;
using kd4::GridHandle;

namespace {

// Where the editing state keeps one grid: its cells, its headers and its build flag.
struct Members {
    // The accessors are functions because the data rows are made before the test has its
    // EditingState; the test calls them on its own one.
    std::function<std::span<kd4::Cell>(EditingState&)> cells;
    std::function<std::span<kd4::ColumnHeader>(EditingState&)> headers;
    // A pointer to member lets the test lower and raise this one flag without knowing which it is.
    std::uint8_t EditingState::*buildFlag;
};

}  // namespace

// Test data columns are kept as QVariant, which takes these types only once they are declared as
// metatypes.
Q_DECLARE_METATYPE(const GridHandle*)
Q_DECLARE_METATYPE(Members)

// Each handle reaches the members of its own grid: the wheel and show grids have the same type, so
// only this tells one from the other.
class TestGridCatalogue : public QObject {
    Q_OBJECT

private slots:
    void handleReachesItsMembers_data() {
        QTest::addColumn<const GridHandle*>("grid");
        QTest::addColumn<Members>("members");
        QTest::newRow("colourMix") << &kd4::kColourMixGrid
                                   << Members{[](EditingState& s) { return std::span(s.colourMixCells); },
                                              [](EditingState& s) { return std::span(s.colourMixHeaders); },
                                              &EditingState::buildingColourMix};
        QTest::newRow("cmy") << &kd4::kCmyGrid
                             << Members{[](EditingState& s) { return std::span(s.cmyCells); },
                                        [](EditingState& s) { return std::span(s.cmyHeaders); },
                                        &EditingState::buildingCmy};
        // Wheel shares its flag with cmy, and show shares its flag with gobo. The flag cannot tell
        // such a pair apart; the addresses of cells and headers do.
        QTest::newRow("wheel") << &kd4::kWheelGrid
                               << Members{[](EditingState& s) { return std::span(s.wheelCells); },
                                          [](EditingState& s) { return std::span(s.wheelHeaders); },
                                          &EditingState::buildingCmy};
        QTest::newRow("gobo") << &kd4::kGoboGrid
                              << Members{[](EditingState& s) { return std::span(s.goboCells); },
                                         [](EditingState& s) { return std::span(s.goboHeaders); },
                                         &EditingState::buildingGoboShow};
        QTest::newRow("show") << &kd4::kShowGrid
                              << Members{[](EditingState& s) { return std::span(s.showCells); },
                                         [](EditingState& s) { return std::span(s.showHeaders); },
                                         &EditingState::buildingGoboShow};
    }
    void handleReachesItsMembers() {
        QFETCH(const GridHandle*, grid);
        QFETCH(Members, members);
        EditingState state;
        // The const view makes the test use the handle on a state it may not change, too.
        const EditingState& shown = state;
        QCOMPARE(grid->cells(state).data(), members.cells(state).data());
        QCOMPARE(grid->cells(shown).size(), members.cells(state).size());
        QCOMPARE(grid->headers(state).data(), members.headers(state).data());
        QCOMPARE(grid->headers(shown).size(), members.headers(state).size());
        // Both lookups must give back this very object, so pointers are compared and not contents.
        QCOMPARE(&kd4::gridHandle(grid->id), grid);
        QCOMPARE(kd4::gridOf(grid->field), grid);

        QVERIFY(!grid->buildRunning(state));
        state.buildingColourMix = state.buildingGoboShow = state.buildingCmy = 1;
        // The other flags are up while the grid's own is down, so a handle that looks at a wrong
        // flag answers true here and fails.
        state.*members.buildFlag = 0;
        QVERIFY(!grid->buildRunning(state));
        state.*members.buildFlag = 1;
        QVERIFY(grid->buildRunning(state));
    }

    void boxesOfTheFixturePageHaveNoGrid() {
        for (const kd4::Field field : {kd4::Field::None, kd4::Field::FixtureName, kd4::Field::ChannelCount,
                                       kd4::Field::Trait, kd4::Field::Label, kd4::Field::DefaultValue})
            QCOMPARE(kd4::gridOf(field), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestGridCatalogue)
#include "tst_grid_catalogue.moc"
