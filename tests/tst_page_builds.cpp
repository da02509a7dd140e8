/*
 * Checks how the builds of three table pages stop when a loaded fixture has more channels of a
 * kind than fit. `pageBuild` gives the pages a common shape, so one test body can run them all and
 * compare plain integer lists. The helpers build the expected channel maps in the same flat form.
 * Every row makes a state from a list of traits, marks the page's cells and headers, runs the
 * build and compares the result with a copy taken just before.
 */
#include <algorithm>
#include <array>

#include <QtTest>

#include "channel_setup.h"
#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/gobo_show/gobo_show_builder.h"
#include "core/state/grid_catalogue.h"

using namespace kd4::trait;
using kd4::EditingState;
using kd4::PageKind;

namespace {

// Joins the rows one after another, so slot `c` of row `r` ends up at `r * Width + c`. Both sizes
// are deduced, which lets maps of different shapes share one list type.
template <std::size_t Rows, std::size_t Width>
QList<int> flattened(const std::array<std::array<int, Width>, Rows>& map) {
    QList<int> channels;
    for (const auto& row : map)
        channels.append(QList<int>(row.begin(), row.end()));
    return channels;
}

// What the tests need of each table page's build: the build, its stale flag, its kind counts and
// its channel map.
struct PageBuild {
    // Plain function pointers are enough, because the lambdas given for `counts` and `map` capture
    // nothing.
    kd4::BuildOutcome (*build)(EditingState&);
    // Index into `EditingState::stalePages`.
    std::size_t stale;
    QList<int> (*counts)(const EditingState&);
    QList<int> (*map)(const EditingState&);
};

PageBuild pageBuild(PageKind page) {
    switch (page) {
        case PageKind::ColourMix:
            return {kd4::buildColourMix, kd4::stale::ColourMix,
                    [](const EditingState& s) {
                        // The order of the counts has to match the rows of `colourGroups`, since
                        // the test rows list counts and map rows by the same positions.
                        return QList<int>{s.redCount,   s.greenCount, s.blueCount,
                                          s.whiteCount, s.amberCount, s.uvCount};
                    },
                    [](const EditingState& s) { return flattened(s.colourGroups); }};
        case PageKind::Cmy:
            return {kd4::buildCmy, kd4::stale::Cmy,
                    [](const EditingState& s) {
                        // Channels with the trait `Color` are counted in `wheelCount`, the fourth
                        // entry.
                        return QList<int>{s.cyanCount, s.magentaCount, s.yellowCount, s.wheelCount};
                    },
                    [](const EditingState& s) { return flattened(s.cmyGroups); }};
        // Both cases leave the switch for the return below it, so `Fixture` would get the gobo and
        // show build. No test row asks for it.
        case PageKind::GoboShow:
        case PageKind::Fixture:
            break;
    }
    return {kd4::buildGoboShow, kd4::stale::GoboShow,
            [](const EditingState& s) {
                return QList<int>{s.goboCount, s.showCount};
            },
            [](const EditingState& s) { return flattened(s.goboShowColumns); }};
}

// A channel map of `rows` rows of `width` slots, naming no channel but in the rows given.
QList<int> mapWith(int rows, int width, const QMap<int, QList<int>>& named) {
    QList<int> channels;
    for (int row = 0; row < rows; ++row) {
        QList<int> slotRow = named.value(row, QList<int>(width, 0));
        // Pads a short row with zeros: {1, 2, 3, 4} at width 5 becomes {1, 2, 3, 4, 0}. An empty
        // list becomes a row of zeros.
        slotRow.resize(width);
        channels.append(slotRow);
    }
    return channels;
}
QList<int> mixMap(const QMap<int, QList<int>>& named) {
    return mapWith(6, 4, named);
}
QList<int> cmyMap(const QMap<int, QList<int>>& named) {
    return mapWith(4, 4, named);
}
// Both rows are five slots wide, although only four shows fit, so the last slot of the show row
// stays 0.
QList<int> goboShowMap(const QList<int>& gobos, const QList<int>& shows) {
    return mapWith(2, 5, {{0, gobos}, {1, shows}});
}

// Five is one more than the limit of four that most kinds have. Gobos have five places, so their
// rows use six channels.
QList<int> five(int t) {
    return QList<int>(5, t);
}

}  // namespace

Q_DECLARE_METATYPE(PageKind)

// The three table pages' builds, where they behave alike.
class TestPageBuilds : public QObject {
    Q_OBJECT
private slots:
    // More channels of a kind than the page has columns for, from a loaded file: the first kind
    // over its limit is reported (in the order of the page's kinds) and no cell or header of the
    // page changes, but the build flag is down again, so typed input is checked as always. What
    // the build did before its limit test stays done: the pending codes and the stale flag are
    // cleared, every channel is counted, and the map holds the first channels of each kind that
    // fit.
    void stopAtALimitKeepsThePage_data() {
        // A channel's number is its position in `traits`, counted from 1. `counts` takes in the
        // channels over the limit as well, while `map` leaves them out.
        QTest::addColumn<PageKind>("page");
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<int>>("map");
        const auto mix = PageKind::ColourMix;
        // Channels 1 to 5 are red: all five are counted, but channel 5 finds no slot. The message
        // says that the attribute exceeds its maximum number.
        QTest::newRow("fiveRed") << mix << five(Red) << "Red 属性超出最大数量" << QList<int>{5, 0, 0, 0, 0, 0}
                                 << mixMap({{0, {1, 2, 3, 4}}});
        QTest::newRow("fiveGreen") << mix << five(Green) << "Green 属性超出最大数量"
                                   << QList<int>{0, 5, 0, 0, 0, 0} << mixMap({{1, {1, 2, 3, 4}}});
        QTest::newRow("fiveBlue") << mix << five(Blue) << "Blue 属性超出最大数量"
                                  << QList<int>{0, 0, 5, 0, 0, 0} << mixMap({{2, {1, 2, 3, 4}}});
        QTest::newRow("fiveWhite") << mix << five(White) << "White 属性超出最大数量"
                                   << QList<int>{0, 0, 0, 5, 0, 0} << mixMap({{3, {1, 2, 3, 4}}});
        QTest::newRow("fiveAmber") << mix << five(Amber) << "Amber 属性超出最大数量"
                                   << QList<int>{0, 0, 0, 0, 5, 0} << mixMap({{4, {1, 2, 3, 4}}});
        // The message calls this kind Violet, although the trait is `UV`.
        QTest::newRow("fiveUvSaysViolet") << mix << five(UV) << "Violet 属性超出最大数量"
                                          << QList<int>{0, 0, 0, 0, 0, 5} << mixMap({{5, {1, 2, 3, 4}}});
        // UV has channels 1 to 5 and red 6 to 11. Both are over the limit, and red is reported
        // because the page's order decides, not the channel order.
        QTest::newRow("uvChannelsFirstRedReported")
            << mix << five(UV) + QList<int>(6, Red) << "Red 属性超出最大数量" << QList<int>{6, 0, 0, 0, 0, 5}
            << mixMap({{0, {6, 7, 8, 9}}, {5, {1, 2, 3, 4}}});
        QTest::newRow("whiteBeforeAmber")
            << mix << five(Amber) + five(White) << "White 属性超出最大数量" << QList<int>{0, 0, 0, 5, 5, 0}
            << mixMap({{3, {6, 7, 8, 9}}, {4, {1, 2, 3, 4}}});

        const auto cmy = PageKind::Cmy;
        QTest::newRow("fiveCyan") << cmy << five(Cyan) << "Cyan 属性超出最大数量" << QList<int>{5, 0, 0, 0}
                                  << cmyMap({{0, {1, 2, 3, 4}}});
        QTest::newRow("fiveMagenta") << cmy << five(Magenta) << "Magenta 属性超出最大数量"
                                     << QList<int>{0, 5, 0, 0} << cmyMap({{1, {1, 2, 3, 4}}});
        QTest::newRow("fiveYellow") << cmy << five(Yellow) << "Yellow 属性超出最大数量"
                                    << QList<int>{0, 0, 5, 0} << cmyMap({{2, {1, 2, 3, 4}}});
        QTest::newRow("fiveColor") << cmy << five(Color) << "Color 属性超出最大数量" << QList<int>{0, 0, 0, 5}
                                   << cmyMap({{3, {1, 2, 3, 4}}});
        QTest::newRow("yellowChannelsFirstCyanReported")
            << cmy << five(Yellow) + QList<int>(6, Cyan) << "Cyan 属性超出最大数量" << QList<int>{6, 0, 5, 0}
            << cmyMap({{0, {6, 7, 8, 9}}, {2, {1, 2, 3, 4}}});

        const auto goboShow = PageKind::GoboShow;
        QTest::newRow("sixGobos") << goboShow << QList<int>(6, GoboWheel) << "Gobo 属性超出最大数量"
                                  << QList<int>{6, 0} << goboShowMap({1, 2, 3, 4, 5}, {});
        QTest::newRow("fiveShows") << goboShow << five(Show) << "Show 属性超出最大数量" << QList<int>{0, 5}
                                   << goboShowMap({}, {1, 2, 3, 4});
        // Gobos are channels 1 to 6 and shows 7 to 11. The shows are still counted and mapped
        // although the gobos alone cause the message.
        QTest::newRow("sixGobosFiveShowsGoboOnly")
            << goboShow << QList<int>(6, GoboWheel) + five(Show) << "Gobo 属性超出最大数量"
            << QList<int>{6, 5} << goboShowMap({1, 2, 3, 4, 5}, {7, 8, 9, 10});
        QTest::newRow("showsFirstStillGobo")
            << goboShow << five(Show) + QList<int>(6, GoboWheel) << "Gobo 属性超出最大数量"
            << QList<int>{6, 5} << goboShowMap({6, 7, 8, 9, 10}, {1, 2, 3, 4});
    }
    void stopAtALimitKeepsThePage() {
        QFETCH(PageKind, page);
        QFETCH(QList<int>, traits);
        QFETCH(QString, message);
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, map);
        const PageBuild build = pageBuild(page);
        EditingState state = withChannels(traits);
        const std::string typed = "9";
        for (const kd4::GridHandle* grid : kd4::kGrids) {
            if (grid->page != page) continue;
            // Gives the page contents that a build could disturb. Without them, an unchanged page
            // would be hard to tell from one that was cleared.
            for (kd4::Cell& cell : grid->cells(state))
                cell.text = typed;
            grid->headers(state).back() = {7, true};
        }
        // Raised by hand, so that finding it at zero later proves the build lowered it.
        state.stalePages[build.stale] = 1;
        // The copy must come after the marks and before the build, or the comparisons below would
        // prove nothing.
        const EditingState before = state;

        const kd4::BuildOutcome outcome = build.build(state);
        QVERIFY(!outcome.completed);
        // A missing message turns into an empty text, which matches no row and so fails the
        // comparison.
        QCOMPARE(QString::fromStdString(outcome.message.value_or("")), message);
        for (const kd4::GridHandle* grid : kd4::kGrids) {
            if (grid->page != page) continue;
            QVERIFY(std::ranges::equal(grid->cells(state), grid->cells(before)));
            QVERIFY(std::ranges::equal(grid->headers(state), grid->headers(before)));
            QVERIFY(!grid->buildRunning(state));
        }
        // Looks at one pending entry for each channel of the row. The zero is spelled as
        // `std::uint8_t` so that both sides of `QCOMPARE` have the same type.
        for (int i = 0; i < traits.size(); ++i)
            QCOMPARE(state.pendingPages[i], std::uint8_t{0});
        QCOMPARE(state.stalePages[build.stale], std::uint8_t{0});
        QCOMPARE(build.counts(state), counts);
        QCOMPARE(build.map(state), map);
    }
};

QTEST_GUILESS_MAIN(TestPageBuilds)
#include "tst_page_builds.moc"
