#include <algorithm>

#include <QtTest>

#include "core/state/cell_block.h"
#include "core/state/cell_rules.h"

using kd4::Cell;

namespace {

// A small grid of three columns of four steps, written column by column as "a,b,c,d" per column;
// "#" marks an idle cell, "#5" an idle cell that holds 5.
constexpr std::size_t kBlockSteps = 4;
using BlockGrid = std::array<Cell, 3 * kBlockSteps>;

BlockGrid gridOf(const QStringList& columns) {
    BlockGrid grid;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QStringList cells = columns[c].split(QLatin1Char(','));
        for (qsizetype s = 0; s < cells.size(); ++s) {
            Cell& cell = grid[static_cast<std::size_t>(c) * kBlockSteps + static_cast<std::size_t>(s)];
            cell.inUse = !cells[s].startsWith(QLatin1Char('#'));
            cell.text = cells[s].mid(cell.inUse ? 0 : 1).toStdString();
        }
    }
    return grid;
}

QStringList picture(const BlockGrid& grid) {
    QStringList columns;
    for (std::size_t c = 0; c < grid.size() / kBlockSteps; ++c) {
        QStringList cells;
        for (std::size_t s = 0; s < kBlockSteps; ++s) {
            const Cell& cell = grid[c * kBlockSteps + s];
            cells << (cell.inUse ? QString() : QStringLiteral("#")) + QString::fromStdString(cell.text);
        }
        columns << cells.join(QLatin1Char(','));
    }
    return columns;
}

}  // namespace

// The value-cell rules shared by the three table pages.
class TestCellRules : public QObject {
    Q_OBJECT
private slots:
    void clamp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("aboveMaximum") << "300"
                                      << "255";
        QTest::newRow("justAbove") << "256"
                                   << "255";
        QTest::newRow("maximum") << "255"
                                 << "255";
        QTest::newRow("leadingZerosKept") << "099"
                                          << "099";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("oneDigitOfThreeTyped") << "3"
                                              << "3";
        QTest::newRow("twoDigitsOfThreeTyped") << "30"
                                               << "30";
    }
    void clamp() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        std::array<Cell, 24> column;
        kd4::editCell(column, 0, typed.toStdString(), false);
        QCOMPARE(QString::fromStdString(column[0].text), kept);
    }

    void emptying_data() {
        QTest::addColumn<int>("filledSteps");  // steps 0 ... filledSteps - 1 hold "9"
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("kept");
        QTest::newRow("aboveFilledLeavesZero") << 24 << 4 << "0";
        QTest::newRow("lastStepEmpties") << 24 << 23 << "";
        QTest::newRow("lastFilledStepEmpties") << 21 << 20 << "";
        QTest::newRow("firstOfTwoLeavesZero") << 2 << 0 << "0";
    }
    void emptying() {
        QFETCH(int, filledSteps);
        QFETCH(int, emptied);
        QFETCH(QString, kept);
        std::array<Cell, 24> column;
        for (int s = 0; s < filledSteps; ++s)
            column[s].text = "9";
        kd4::editCell(column, emptied, "", false);
        QCOMPARE(QString::fromStdString(column[emptied].text), kept);
        // Only the edited cell changes.
        for (int s = 0; s < 24; ++s)
            if (s != emptied) QCOMPARE(column[s].text, std::string(s < filledSteps ? "9" : ""));
    }

    // A grid cell is emptied against the later steps of its own column only.
    void gridCellLooksInItsColumn_data() {
        QTest::addColumn<int>("filled");  // the one cell of the 12-step show grid that holds "9"
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("kept");
        QTest::newRow("laterStepOfSameColumn") << 12 * 2 + 7 << 12 * 2 + 3 << "0";
        QTest::newRow("firstStepOfNextColumn") << 12 * 3 << 12 * 2 + 11 << "";
        QTest::newRow("earlierStepOfSameColumn") << 12 * 2 << 12 * 2 + 1 << "";
        QTest::newRow("lastStepOfPreviousColumn") << 12 * 2 - 1 << 12 * 2 << "";
    }
    void gridCellLooksInItsColumn() {
        QFETCH(int, filled);
        QFETCH(int, emptied);
        QFETCH(QString, kept);
        std::array<Cell, 48> grid;
        grid[filled].text = "9";
        grid[emptied].text = "5";
        kd4::editGridCell(grid, 12, emptied, "", false);
        QCOMPARE(QString::fromStdString(grid[emptied].text), kept);
    }

    void buildRunningTakesTextAsIs() {
        std::array<Cell, 24> column;
        column[5].text = "1";
        kd4::editCell(column, 0, "999", true);
        kd4::editCell(column, 1, "", true);
        QCOMPARE(column[0].text, std::string("999"));
        QCOMPARE(column[1].text, std::string(""));
    }

    void digitText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("threeDigits") << "255" << true;
        QTest::newRow("fourDigits") << "2555" << false;
        QTest::newRow("letter") << "1a" << false;
        QTest::newRow("minus") << "-1" << false;
        QTest::newRow("space") << " 1" << false;
    }
    void digitText() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(kd4::isDigitText(text.toStdString()), accepted);
    }

    void cellBlock_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("block");
        QTest::newRow("oneValue") << "12" << false;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("valueWithLineEnd") << "12\n" << true;
        QTest::newRow("valueWithCrLf") << "12\r\n" << true;
        QTest::newRow("twoValuesOnALine") << "1\t2" << true;
    }
    void cellBlock() {
        QFETCH(QString, text);
        QFETCH(bool, block);
        QCOMPARE(kd4::isCellBlock(text.toStdString()), block);
    }

    // A block from a spreadsheet fills the grid from the cell pasted into.
    void pasteBlock_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        const QStringList empty{",,,", ",,,", ",,,"};
        QTest::newRow("linesDownTheColumn") << empty << 0 << "7\n8\n9\n"
                                            << QStringList{"7,8,9,", ",,,", ",,,"};
        QTest::newRow("tabsAcrossFromAMiddleStep")
            << empty << 1 << "1\t2\t3\n4\t5\t6" << QStringList{",1,4,", ",2,5,", ",3,6,"};
        QTest::newRow("crLfLineEnds") << empty << 0 << "1\r\n2\r\n" << QStringList{"1,2,,", ",,,", ",,,"};
        QTest::newRow("crLineEnds") << empty << 0 << "1\r2\r" << QStringList{"1,2,,", ",,,", ",,,"};
        QTest::newRow("clampedAsTyped")
            << empty << 0 << "300\n256\n255\n007" << QStringList{"255,255,255,007", ",,,", ",,,"};
        QTest::newRow("shortLineFillsOnlyItsColumns")
            << empty << 0 << "1\t2\t3\n4\n5\t6" << QStringList{"1,4,5,", "2,,6,", "3,,,"};
        QTest::newRow("idleCellsSkipped") << QStringList{",,,", "#,#,#9,#", ",,,"} << 0 << "1\t2\t3\n4\t5\t6"
                                          << QStringList{"1,4,,", "#,#,#9,#", "3,6,,"};
        QTest::newRow("nothingPastTheLastColumnOrStep")
            << empty << static_cast<int>(kBlockSteps) + 2 << "1\t2\t3\n4\t5\t6\n7\t8\t9"
            << QStringList{",,,", ",,1,4", ",,2,5"};
        QTest::newRow("overwritesWhatWasThere")
            << QStringList{"9,9,9,9", ",,,", ",,,"} << 1 << "1\n2" << QStringList{"9,1,2,9", ",,,", ",,,"};
        // An empty value is a cell emptied: above a filled step it keeps 0, also above a step
        // filled by the same paste.
        QTest::newRow("emptyValueAboveFilledKeepsZero")
            << empty << 0 << "\n\n5" << QStringList{"0,0,5,", ",,,", ",,,"};
        QTest::newRow("emptyValueAtTheColumnsEndEmpties")
            << QStringList{"9,9,9,9", "9,9,9,9", ",,,"} << 3 << "\t\n"
            << QStringList{"9,9,9,", "9,9,9,", ",,,"};
    }
    void pasteBlock() {
        QFETCH(QStringList, before);
        QFETCH(int, cell);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        BlockGrid grid = gridOf(before);
        QVERIFY(kd4::pasteCellBlock(grid, kBlockSteps, static_cast<std::size_t>(cell), text.toStdString(),
                                    false));
        QCOMPARE(picture(grid), after);
    }

    // A block that holds anything but values, tabs and line ends is refused whole.
    void pasteBlockRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "1\t2a\n3";
        QTest::newRow("space") << "1 \n2";
        QTest::newRow("minus") << "1\n-2";
        QTest::newRow("decimalPoint") << "1.5\n2";
        QTest::newRow("fourDigits") << "1\n1000";
        QTest::newRow("formFeed") << "1\n\f";
    }
    void pasteBlockRefused() {
        QFETCH(QString, text);
        BlockGrid grid = gridOf({"9,,,", ",,,", "#,#,#,#"});
        const BlockGrid before = grid;
        QVERIFY(!kd4::pasteCellBlock(grid, kBlockSteps, 0, text.toStdString(), false));
        QCOMPARE(picture(grid), picture(before));
    }

    void pasteBlockWhileBuildRunsTakesValuesAsIs() {
        BlockGrid grid = gridOf({"9,9,9,9", ",,,", ",,,"});
        QVERIFY(kd4::pasteCellBlock(grid, kBlockSteps, 0, "300\n\n", true));
        QCOMPARE(picture(grid), (QStringList{"300,,9,9", ",,,", ",,,"}));
    }

    // Ctrl+C copies the whole column of the cell, up to its last filled step.
    void copyColumn_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("copied");
        QTest::newRow("filledSteps") << "1,2,3," << 0 << "1\n2\n3\n";
        QTest::newRow("fromAnyStepOfTheColumn") << "1,2,3," << 3 << "1\n2\n3\n";
        QTest::newRow("gapAsEmptyLine") << "1,,3,255" << 1 << "1\n\n3\n255\n";
        QTest::newRow("nothingFilled") << ",,," << 2 << "";
    }
    void copyColumn() {
        QFETCH(QString, column);
        QFETCH(int, step);
        QFETCH(QString, copied);
        const BlockGrid grid = gridOf({"5,5,5,5", column, "6,6,6,6"});
        QCOMPARE(QString::fromStdString(
                     kd4::columnText(grid, kBlockSteps, kBlockSteps + static_cast<std::size_t>(step))),
                 copied);
    }
};

QTEST_GUILESS_MAIN(TestCellRules)
#include "tst_cell_rules.moc"
