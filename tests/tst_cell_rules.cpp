/*
 * Checks the rules for editing, pasting, copying and emptying value cells kept in flat,
 * column-by-column arrays. Most tests come in pairs: the _data function lists rows, and Qt Test
 * runs the function of the same name once per row, fetching the columns by name. Block tests turn
 * a compact text grid into cells, make one call on it and turn the result back into text, so a
 * change outside the intended cells shows up too. Grids are built afresh inside each run, so no
 * row depends on an earlier one.
 */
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

// Splitting keeps empty parts, so ",,," gives four empty cells. The caller must keep to three
// columns of four steps: a fifth value in a column would land in the first step of the next one,
// and a fourth column would index past the array.
BlockGrid gridOf(const QStringList& columns) {
    BlockGrid grid;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QStringList cells = columns[c].split(QLatin1Char(','));
        for (qsizetype s = 0; s < cells.size(); ++s) {
            // Column-major index: column 1, step 2 is cell 1 * 4 + 2 = 6.
            Cell& cell = grid[static_cast<std::size_t>(c) * kBlockSteps + static_cast<std::size_t>(s)];
            cell.inUse = !cells[s].startsWith(QLatin1Char('#'));
            // The mark is cut off before the text is stored, so "#9" becomes an idle cell with the
            // text "9".
            cell.text = cells[s].mid(cell.inUse ? 0 : 1).toStdString();
        }
    }
    return grid;
}

// The inverse of gridOf: the same notation comes back, so expected grids can be written as they
// are read in. The idle mark is part of it, which makes a changed inUse flag fail a comparison
// just as a changed text does.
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
    // The typed texts include the stages of entering 300 digit by digit: "3" and "30" have to stay
    // as they are, and the limit takes effect once the number passes 255.
    void clamp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("aboveMaximum") << "300"
                                      << "255";
        QTest::newRow("justAbove") << "256"
                                   << "255";
        QTest::newRow("maximum") << "255"
                                 << "255";
        // The text is kept, not the number: "099" is within the range and must not be rewritten as
        // "99".
        QTest::newRow("leadingZerosKept") << "099"
                                          << "099";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("oneDigitOfThreeTyped") << "3"
                                              << "3";
        QTest::newRow("twoDigitsOfThreeTyped") << "30"
                                               << "30";
    }
    // The edited cell is step 0 of an otherwise empty column. The last argument says whether a
    // build is running; false here, so the limit applies.
    void clamp() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        std::array<Cell, 24> column;
        kd4::editCell(column, 0, typed.toStdString(), false);
        QCOMPARE(QString::fromStdString(column[0].text), kept);
    }

    // An emptied cell becomes "0" while a later step of the column still holds something, and
    // truly empty once nothing follows it.
    void emptying_data() {
        QTest::addColumn<int>("filledSteps");  // steps 0 ... filledSteps - 1 hold "9"
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("kept");
        // Steps 5 to 23 still hold "9" below the emptied step 4, hence "0".
        QTest::newRow("aboveFilledLeavesZero") << 24 << 4 << "0";
        QTest::newRow("lastStepEmpties") << 24 << 23 << "";
        // Steps 0 to 20 are filled and 20 is emptied. Steps 21 to 23 exist but are empty, so they
        // do not count as later values.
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
        // Cell 31 is column 2, step 7 and cell 27 is column 2, step 3: a later step of the same
        // column is filled, so "0" stays.
        QTest::newRow("laterStepOfSameColumn") << 12 * 2 + 7 << 12 * 2 + 3 << "0";
        // Cell 36 directly follows cell 35 in the array but begins column 3. A search that ran on
        // past the end of column 2 would wrongly leave "0" here.
        QTest::newRow("firstStepOfNextColumn") << 12 * 3 << 12 * 2 + 11 << "";
        QTest::newRow("earlierStepOfSameColumn") << 12 * 2 << 12 * 2 + 1 << "";
        // Cell 23 ends column 1 and cell 24 starts column 2, so the filled cell lies before the
        // emptied one and in another column.
        QTest::newRow("lastStepOfPreviousColumn") << 12 * 2 - 1 << 12 * 2 << "";
    }
    void gridCellLooksInItsColumn() {
        QFETCH(int, filled);
        QFETCH(int, emptied);
        QFETCH(QString, kept);
        // Four columns of 12 steps; the 12 passed to editGridCell is what tells it where a column
        // ends.
        std::array<Cell, 48> grid;
        grid[filled].text = "9";
        // The cell starts with a value of its own, so a call that did nothing would leave "5" and
        // fail in every row.
        grid[emptied].text = "5";
        kd4::editGridCell(grid, 12, emptied, "", false);
        QCOMPARE(QString::fromStdString(grid[emptied].text), kept);
    }

    // With the build flag set, both rules are off: "999" is not limited to 255, and the emptied
    // step 1 stays empty.
    void buildRunningTakesTextAsIs() {
        std::array<Cell, 24> column;
        // A filled later step is needed here: without it, step 1 would end up empty under the
        // normal rule as well and the test would show nothing.
        column[5].text = "1";
        kd4::editCell(column, 0, "999", true);
        kd4::editCell(column, 1, "", true);
        QCOMPARE(column[0].text, std::string("999"));
        QCOMPARE(column[1].text, std::string(""));
    }

    // Accepted text is empty or up to three digits. Empty has to pass, since clearing a cell goes
    // through an empty text; signs and spaces are refused even where the number itself would be
    // valid.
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

    // Tells pasted text that needs the block rules from a plain value. A single value with a line
    // end, spaces around it or a fourth digit already counts as a block.
    void cellBlock_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("block");
        QTest::newRow("oneValue") << "12" << false;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("valueWithLineEnd") << "12\n" << true;
        QTest::newRow("valueWithCrLf") << "12\r\n" << true;
        QTest::newRow("twoValuesOnALine") << "1\t2" << true;
        QTest::newRow("valueWithSpaces") << " 12 " << true;
        QTest::newRow("fourDigits") << "1000" << true;
        // Plain words count as a block too; pasteCellBlock then refuses them with a message, as
        // textAloneIsNoHeader shows.
        QTest::newRow("text") << "abc" << true;
    }
    void cellBlock() {
        QFETCH(QString, text);
        QFETCH(bool, block);
        QCOMPARE(kd4::isCellBlock(text.toStdString()), block);
    }

    // A block from a spreadsheet fills the grid from the cell pasted into.
    void pasteBlock_data() {
        QTest::addColumn<QStringList>("before");
        // The index of the cell pasted into, column by column: 1 is column 0, step 1, and 6 is
        // column 1, step 2.
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");  // what was left out, "" for nothing
        const QStringList empty{",,,", ",,,", ",,,"};
        const QStringList full{"9,9,9,9", "9,9,9,9", "9,9,9,9"};
        QTest::newRow("linesDownTheColumn") << empty << 0 << "7\n8\n9\n"
                                            << QStringList{"7,8,9,", ",,,", ",,,"} << QString();
        QTest::newRow("tabsAcrossFromAMiddleStep")
            << empty << 1 << "1\t2\t3\n4\t5\t6" << QStringList{",1,4,", ",2,5,", ",3,6,"} << QString();
        QTest::newRow("crLfLineEnds") << empty << 0 << "1\r\n2\r\n"
                                      << QStringList{"1,2,,", ",,,", ",,,"} << QString();
        QTest::newRow("crLineEnds") << empty << 0 << "1\r2\r" << QStringList{"1,2,,", ",,,", ",,,"}
                                    << QString();
        QTest::newRow("clampedAsTyped") << empty << 0 << "300\n256\n255\n007"
                                        << QStringList{"255,255,255,007", ",,,", ",,,"} << QString();
        // Numbers longer than three digits lose their leading zeros: 0042 becomes 42 and 00000
        // becomes 0, while 007 above keeps its zeros. The last value is too large for a 64-bit
        // integer and must still end as 255 instead of overflowing.
        QTest::newRow("longNumbersClampedToo") << empty << 0 << "1000\n0042\n00000\n99999999999999999999"
                                               << QStringList{"255,42,0,255", ",,,", ",,,"} << QString();
        QTest::newRow("spacesAroundValues")
            << empty << 0 << " 7 \t  8\n 9\t10 " << QStringList{"7,9,,", "8,10,,", ",,,"} << QString();
        // The second line has one value, so columns 1 and 2 keep their step 1 and the third line
        // still goes to step 2.
        QTest::newRow("shortLineFillsOnlyItsColumns")
            << empty << 0 << "1\t2\t3\n4\n5\t6" << QStringList{"1,4,5,", "2,,6,", "3,,,"} << QString();
        // Starting from a full grid makes the difference visible: if the trailing tab counted as
        // an empty value, column 2 would lose the 9 in its first step.
        QTest::newRow("trailingTabAddsNoCell")
            << full << 0 << "7\t8\t" << QStringList{"7,9,9,9", "8,9,9,9", "9,9,9,9"} << QString();
        QTest::newRow("trailingEmptyLinesAddNoStep")
            << full << 0 << "7\n8\n\n\n"
            << QStringList{"7,8,9,9", "9,9,9,9", "9,9,9,9"} << QString();
        // An empty line between others uses up a step without emptying it: 4, 5 and 6 go to step
        // 2, and step 1 keeps its 9s.
        QTest::newRow("emptyLineLeavesItsStep")
            << full << 0 << "1\t2\t3\n\n4\t5\t6" << QStringList{"1,9,4,9", "2,9,5,9", "3,9,6,9"} << QString();
        QTest::newRow("lineOfTabsAndSpacesLeavesItsStep")
            << full << 0 << "1\n \t \t\n2" << QStringList{"1,9,2,9", "9,9,9,9", "9,9,9,9"} << QString();
        QTest::newRow("emptyLinesFirstLeaveTheirSteps")
            << empty << 0 << "\n\n5" << QStringList{",,5,", ",,,", ",,,"} << QString();
        // The header takes up no step, so 1, 2 and 3 land in step 1, the cell pasted into.
        QTest::newRow("headerRowSkipped")
            << empty << 1 << "Red\tGreen\tBlue\n1\t2\t3" << QStringList{",1,,", ",2,,", ",3,,"} << QString();
        // A caption may contain digits and have spaces around it and still be part of a header.
        QTest::newRow("headerOfCaptionsSkipped") << empty << 0 << "CH1\t CH2 \n1\t2\n"
                                                 << QStringList{"1,,,", "2,,,", ",,,"} << QString();
        // Values over idle cells are dropped, not moved along: 2 and 5 fall on column 1 and are
        // counted, while 3 and 6 still reach column 2. The idle cell keeps its 9.
        QTest::newRow("idleCellsSkipped") << QStringList{",,,", "#,#,#9,#", ",,,"} << 0 << "1\t2\t3\n4\t5\t6"
                                          << QStringList{"1,4,,", "#,#,#9,#", "3,6,,"}
                                          << QString("2 values in unused columns were not pasted");
        // The paste starts at cell 6, column 1, step 2. 3 and 6 would need a fourth column, and 7,
        // 8 and 9 a fifth step. The 9 misses on both counts but is counted once, as below the last
        // step, which gives 3 and 2.
        QTest::newRow("nothingPastTheLastColumnOrStep")
            << empty << static_cast<int>(kBlockSteps) + 2 << "1\t2\t3\n4\t5\t6\n7\t8\t9"
            << QStringList{",,,", ",,1,4", ",,2,5"}
            << QString("3 values below step 4 and 2 past the last column were not pasted");
        QTest::newRow("overwritesWhatWasThere") << QStringList{"9,9,9,9", ",,,", ",,,"} << 1 << "1\n2"
                                                << QStringList{"9,1,2,9", ",,,", ",,,"} << QString();
        // An empty value between others is a cell emptied: above a filled step it keeps 0, also
        // above a step filled by the same paste.
        QTest::newRow("emptyValueAboveFilledKeepsZero") << QStringList{",,,", ",,,9", ",,,"} << 0 << "5\t\t7"
                                                        << QStringList{"5,,,", "0,,,9", "7,,,"} << QString();
        // Column 0 receives empty, empty, 3. Both empty values become "0" because of the 3 two
        // lines further down, so they must be judged with the whole paste in view; going from the
        // top down, step 0 would find nothing below it yet.
        QTest::newRow("emptyValueAbovePastedKeepsZero")
            << empty << 0 << "\t1\n\t2\n3" << QStringList{"0,0,3,", "1,2,,", ",,,"} << QString();
        // The line holds an 8, so its empty first value is a real one and empties the last step of
        // column 0. No later step exists, so no "0" is left.
        QTest::newRow("emptyValueAtTheColumnsEndEmpties")
            << full << 3 << "\t8" << QStringList{"9,9,9,", "9,9,9,8", "9,9,9,9"} << QString();
        // What does not fit is told, what fits is taken; an empty value left out loses nothing.
        QTest::newRow("oneValueBelowTheLastStep") << empty << 3 << "1\n2" << QStringList{",,,1", ",,,", ",,,"}
                                                  << QString("1 value below step 4 was not pasted");
        // The second line falls below step 4 with an empty value and a 5; the 5 alone is counted.
        QTest::newRow("emptyValuesLeftOutAreNotCounted")
            << empty << 3 << "1\n\t5\n\t" << QStringList{",,,1", ",,,", ",,,"}
            << QString("1 value below step 4 was not pasted");
        // From step 4 of column 0, the 1 and the 3 fit, the 2 meets an idle cell and the 4 has no
        // column. 5 and 6 are below the last step. The message names the kinds in a fixed order:
        // below, unused, past.
        QTest::newRow("everyKindLeftOut")
            << QStringList{",,,", "#,#,#,#", ",,,"} << 3 << "1\t2\t3\t4\n5\t6"
            << QStringList{",,,1", "#,#,#,#", ",,,3"}
            << QString(
                   "2 values below step 4, 1 in an unused column and 1 past the last column were not pasted");
    }
    void pasteBlock() {
        QFETCH(QStringList, before);
        QFETCH(int, cell);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        BlockGrid grid = gridOf(before);
        // The grid is changed in place and the return value carries the message; an empty optional
        // means everything was taken and is compared as an empty text.
        const std::optional<std::string> told =
            kd4::pasteCellBlock(grid, kBlockSteps, static_cast<std::size_t>(cell), text.toStdString(), false);
        QCOMPARE(QString::fromStdString(told.value_or("")), message);
        QCOMPARE(picture(grid), after);
    }

    // A block with a value that is no whole number from 0 up is refused whole, with a message that
    // names the line (counted in the pasted text) and the value.
    void pasteBlockRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letterInAValue") << "1\t2a\n3"
                                        << "line 1 holds \"2a\"";
        // Spaces are trimmed around a value but not inside it, so this is neither 12 nor two
        // values.
        QTest::newRow("spaceInsideAValue") << "1 2\n2"
                                           << "line 1 holds \"1 2\"";
        QTest::newRow("negative") << "1\n -2"
                                  << "line 2 holds \"-2\"";
        QTest::newRow("negativeOnTheFirstLine") << "-5\t3"
                                                << "line 1 holds \"-5\"";
        QTest::newRow("fraction") << "1\n12.5\n2"
                                  << "line 2 holds \"12.5\"";
        QTest::newRow("fractionWithoutLeadingZero") << ".5\t1"
                                                    << "line 1 holds \".5\"";
        QTest::newRow("decimalComma") << "1\t12,5"
                                      << "line 1 holds \"12,5\"";
        QTest::newRow("textInsideTheBlock") << "1\nabc\n3"
                                            << "line 2 holds \"abc\"";
        // A first line of text passes as a header when values follow it. Here nothing follows, so
        // it is read as a value and refused.
        QTest::newRow("textAloneIsNoHeader") << "abc"
                                             << "line 1 holds \"abc\"";
        // The lines below hold tabs and spaces but no value, so the first line does not count as a
        // header.
        QTest::newRow("headerOverNoValues") << "Red\tGreen\n\n \t\n"
                                            << "line 1 holds \"Red\"";
        QTest::newRow("headerBelowTheFirstLine") << "1\t2\nRed\tGreen"
                                                 << "line 2 holds \"Red\"";
        QTest::newRow("linesCountedAfterAHeader") << "Red\n1\n\nx"
                                                  << "line 4 holds \"x\"";
        // A form feed is not one of the blanks that are trimmed; if it were, the second line would
        // be empty and the paste accepted.
        QTest::newRow("formFeed") << "1\n\f"
                                  << "line 2 holds \"\f\"";
        // A long value is cut to 12 characters and an ellipsis. Each character here takes two
        // bytes in UTF-8, so a cut that counted bytes would show up as a shorter text.
        QTest::newRow("longTextCut") << "1\n" + QString(40, u'\u00e9')
                                     << "line 2 holds \"" + QString(12, u'\u00e9') + u'\u2026' + '"';
    }
    void pasteBlockRefused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The first cell holds a 9 so that a paste that wrote the leading valid values before
        // finding the bad one would be noticed.
        BlockGrid grid = gridOf({"9,,,", ",,,", "#,#,#,#"});
        const BlockGrid before = grid;
        const std::optional<std::string> refusal =
            kd4::pasteCellBlock(grid, kBlockSteps, 0, text.toStdString(), false);
        // Must come before the dereferences below: QVERIFY leaves the function when there is no
        // message.
        QVERIFY(refusal);
        QVERIFY2(QString::fromStdString(*refusal).contains(message), refusal->c_str());
        QCOMPARE(picture(grid), picture(before));
    }

    // While a build runs, 300 is stored without the limit. Trailing lines without a value still
    // add no step, so the other 9s stay.
    void pasteBlockWhileBuildRunsTakesValuesAsIs() {
        BlockGrid grid = gridOf({"9,9,9,9", ",,,", ",,,"});
        QVERIFY(!kd4::pasteCellBlock(grid, kBlockSteps, 0, "300\n\n\t", true));
        QCOMPARE(picture(grid), (QStringList{"300,9,9,9", ",,,", ",,,"}));
    }

    // Copy takes a rectangle as a spreadsheet gives it: tabs between columns, LF between steps.
    void copyBlock_data() {
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("firstStep");
        QTest::addColumn<int>("lastColumn");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<QString>("copied");
        QTest::newRow("oneCell") << 1 << 2 << 1 << 2 << "3";
        QTest::newRow("emptyCell") << 1 << 1 << 1 << 1 << "";
        QTest::newRow("partOfAColumn") << 1 << 0 << 1 << 3 << "1\n\n3\n255";
        QTest::newRow("partOfAStep") << 0 << 3 << 1 << 3 << "5\t255";
        // Empty cells keep their tabs, so each line has the same number of columns and the text
        // can be pasted back in shape.
        QTest::newRow("rectangle") << 0 << 0 << 2 << 1 << "5\t1\t\n5\t\t";
        // The two idle cells hold 7 and 8 but copy as empty; what remains is the line end between
        // the two steps.
        QTest::newRow("idleCellsCopyNothing") << 2 << 2 << 2 << 3 << "\n";
    }
    void copyBlock() {
        QFETCH(int, firstColumn);
        QFETCH(int, firstStep);
        QFETCH(int, lastColumn);
        QFETCH(int, lastStep);
        QFETCH(QString, copied);
        const BlockGrid grid = gridOf({"5,5,5,5", "1,,3,255", ",,#7,#8"});
        // The braces that build the rectangle do not allow a narrowing conversion from int, hence
        // the explicit cast.
        const auto at = [](int n) { return static_cast<std::size_t>(n); };
        QCOMPARE(QString::fromStdString(kd4::cellBlockText(
                     grid, kBlockSteps, {at(firstColumn), at(firstStep), at(lastColumn), at(lastStep)})),
                 copied);
    }

    // Delete empties the cells in use of a rectangle as emptying each by hand would.
    void emptyBlock_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("firstStep");
        QTest::addColumn<int>("lastColumn");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<QStringList>("after");
        const QStringList full{"1,2,3,4", "5,6,7,8", "9,9,9,9"};
        QTest::newRow("oneCellAtTheEnd")
            << full << 1 << 3 << 1 << 3 << QStringList{"1,2,3,4", "5,6,7,", "9,9,9,9"};
        QTest::newRow("oneCellAboveAFilledStepKeepsZero")
            << full << 0 << 1 << 0 << 1 << QStringList{"1,0,3,4", "5,6,7,8", "9,9,9,9"};
        // Steps 2 and 3 go together and leave nothing behind, so step 2 ends empty and not as "0",
        // although step 3 was filled at the start.
        QTest::newRow("columnsToTheirEnd")
            << full << 0 << 2 << 1 << 3 << QStringList{"1,2,,", "5,6,,", "9,9,9,9"};
        // Step 3 lies outside the rectangle and stays filled, so both emptied steps of each column
        // become "0".
        QTest::newRow("middleStepsKeepZero")
            << full << 0 << 1 << 2 << 2 << QStringList{"1,0,0,4", "5,0,0,8", "9,0,0,9"};
        QTest::newRow("wholeGrid") << full << 0 << 0 << 2 << 3 << QStringList{",,,", ",,,", ",,,"};
        // Equals emptying from the bottom up. From the top down, step 0 would become "0" because
        // step 1 still held 2.
        QTest::newRow("filledStepsAboveEmptyOnesEmpty")
            << QStringList{"1,2,,", ",,,", ",,,"} << 0 << 0 << 0 << 1 << QStringList{",,,", ",,,", ",,,"};
        // Idle cells inside the rectangle keep both their text and their mark.
        QTest::newRow("idleCellsKept") << QStringList{"1,2,3,4", "#1,#2,#3,#4", ",,,"} << 0 << 0 << 2 << 3
                                       << QStringList{",,,", "#1,#2,#3,#4", ",,,"};
    }
    void emptyBlock() {
        QFETCH(QStringList, before);
        QFETCH(int, firstColumn);
        QFETCH(int, firstStep);
        QFETCH(int, lastColumn);
        QFETCH(int, lastStep);
        QFETCH(QStringList, after);
        BlockGrid grid = gridOf(before);
        const auto at = [](int n) { return static_cast<std::size_t>(n); };
        kd4::emptyCellBlock(grid, kBlockSteps, {at(firstColumn), at(firstStep), at(lastColumn), at(lastStep)},
                            false);
        QCOMPARE(picture(grid), after);
    }

    // What is copied pastes back as it was.
    void copyPastesBack() {
        // The 0 in column 1 is copied as a real value, and the third column is left out of the
        // rectangle.
        const BlockGrid source = gridOf({"5,5,5,5", "1,0,3,255", ",,,"});
        BlockGrid target = gridOf({",,,", ",,,", ",,,"});
        const std::string copied = kd4::cellBlockText(source, kBlockSteps, {0, 0, 1, 3});
        // Pasting into cell 4, the first step of column 1, moves both columns one to the right; no
        // message may come back.
        QVERIFY(!kd4::pasteCellBlock(target, kBlockSteps, kBlockSteps, copied, false));
        QCOMPARE(picture(target), (QStringList{",,,", "5,5,5,5", "1,0,3,255"}));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include has to stay
// below the class, because Q_OBJECT is used in a source file and the generated code needs the full
// class definition.
QTEST_GUILESS_MAIN(TestCellRules)
#include "tst_cell_rules.moc"
