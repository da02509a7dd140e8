#include <algorithm>

#include <QtTest>

#include "core/state/cell_rules.h"

using kd4::Cell;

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
};

QTEST_GUILESS_MAIN(TestCellRules)
#include "tst_cell_rules.moc"
