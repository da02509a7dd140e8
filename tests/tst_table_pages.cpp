#include <tuple>
#include <vector>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "core/state/cell_block.h"
#include "gui/widgets/system_colours.h"
#include "state_difference.h"
#include "table_session.h"
#include "wheel_turn.h"

using namespace kd4::trait;
using kd4::EditingState;
using kd4::ValueGrid;

namespace {

QRgb pixelOf(ValueGrid* grid, const QRect& box) {
    // Inside the frame, away from the text in the box's top left.
    return grid->grab().toImage().pixel(box.bottomRight() - QPoint(2, 2));
}

bool allIdle(std::span<const kd4::Cell> cells) {
    return std::none_of(cells.begin(), cells.end(), [](const kd4::Cell& c) { return c.inUse; });
}

// How a rectangle of cells is selected.
enum class Selecting { ShiftClick, ShiftArrows, Drag, DragFromTheEditor };

// The colour-mix page with Red and Green in use (Blue idle), step s of column c holding
// (c + 1) * 10 + s.
void numberedSteps(Session& session) {
    session.buildWith({Red, Green}, Table::ColourMix);
    for (int c = 0; c < 3; ++c)
        for (int s = 0; s < kd4::kSteps; ++s)
            session.cell(Table::ColourMix, c, s).text = c < 2 ? std::to_string((c + 1) * 10 + s) : "";
    session.window.currentPage().refresh();
}

// Edits cell `from` (column, step) and selects the rectangle up to cell `to`.
void selectFromTo(Session& session, Selecting selecting, QPoint from, QPoint to) {
    ValueGrid* grid = session.grid(Table::ColourMix);
    const QPoint start = grid->cellRect(from.x(), from.y()).center(),
                 end = grid->cellRect(to.x(), to.y()).center();
    switch (selecting) {
        case Selecting::ShiftClick:
            session.enter(Table::ColourMix, from.x(), from.y());
            QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, end);
            break;
        case Selecting::ShiftArrows: {
            QLineEdit* lineEdit = session.enter(Table::ColourMix, from.x(), from.y());
            for (int s = from.y(); s != to.y(); s += to.y() > from.y() ? 1 : -1)
                QTest::keyClick(lineEdit, to.y() > from.y() ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
            for (int c = from.x(); c != to.x(); c += to.x() > from.x() ? 1 : -1)
                QTest::keyClick(lineEdit, to.x() > from.x() ? Qt::Key_Right : Qt::Key_Left,
                                Qt::ShiftModifier);
            break;
        }
        case Selecting::Drag:
            QTest::mousePress(grid, Qt::LeftButton, {}, start);
            QTest::mouseMove(grid, (start + end) / 2);
            QTest::mouseMove(grid, end);
            QTest::mouseRelease(grid, Qt::LeftButton, {}, end);
            break;
        case Selecting::DragFromTheEditor: {
            QLineEdit* lineEdit = session.enter(Table::ColourMix, from.x(), from.y());
            QTest::mousePress(lineEdit, Qt::LeftButton, {}, lineEdit->rect().center());
            QTest::mouseMove(lineEdit, lineEdit->mapFromParent(end));
            QTest::mouseRelease(lineEdit, Qt::LeftButton, {}, lineEdit->mapFromParent(end));
            break;
        }
    }
}

// Chooses the item `text` of the menu that opens next.
void chooseFromMenu(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == text) menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

}  // namespace

Q_DECLARE_METATYPE(Selecting)

// The three table pages as the user meets them: their boxes, what typing into a cell does, the
// looks that tell a column in use from an idle one, and the ways off each page.
class TestTablePages : public QObject {
    Q_OBJECT
private slots:
    // Every box where the page design puts it; a cell under its header and beside its row number.
    void layout_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QList<int>>("headerLefts");  // first, second and last header
        QTest::addColumn<int>("headerWidth");
        QTest::addColumn<int>("rowLeft");
        QTest::addColumn<int>("firstRowTop");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("labels");  // first, second and last column label
        QTest::addColumn<QSize>("pageSize");
        QTest::newRow("colourMix") << Table::ColourMix << QList<int>{40, 80, 960} << 33 << 8 << 128 << 24
                                   << QStringList{"R---1", "G---1", "U---4"} << QSize(1000, 703);
        QTest::newRow("cmy") << Table::Cmy << QList<int>{72, 120, 600} << 41 << 8 << 120 << 24
                             << QStringList{"C---1", "M---1", "Y---4"} << QSize(1000, 699);
        QTest::newRow("wheel") << Table::Wheel << QList<int>{800, 848, 943} << 41 << 736 << 120 << 24
                               << QStringList{"C_W1", "C_W2", "C_W4"} << QSize(1000, 699);
        QTest::newRow("gobo") << Table::Gobo << QList<int>{184, 232, 376} << 41 << 104 << 128 << 24
                              << QStringList{"Gobo1", "Gobo2", "Gobo5"} << QSize(1000, 704);
        QTest::newRow("show") << Table::Show << QList<int>{696, 744, 840} << 41 << 616 << 128 << 12
                              << QStringList{"Show1", "Show2", "Show4"} << QSize(1000, 704);
    }
    void layout() {
        QFETCH(Table, table);
        QFETCH(QList<int>, headerLefts);
        QFETCH(int, headerWidth);
        QFETCH(int, rowLeft);
        QFETCH(int, firstRowTop);
        QFETCH(int, steps);
        QFETCH(QStringList, labels);
        QFETCH(QSize, pageSize);
        Session session;
        ValueGrid* grid = session.grid(table);
        kd4::Page* page = session.page(table);
        const auto onPage = [&](const QRect& box) {
            return QRect(grid->mapTo(page, box.topLeft()), box.size());
        };
        const int last = grid->columnCount() - 1;

        QCOMPARE(page->clientSize(), pageSize);
        QCOMPARE(grid->stepCount(), steps);
        QCOMPARE(onPage(grid->headerRect(0)), QRect(headerLefts[0], 80, headerWidth, 33));
        QCOMPARE(onPage(grid->headerRect(1)), QRect(headerLefts[1], 80, headerWidth, 33));
        QCOMPARE(onPage(grid->headerRect(last)), QRect(headerLefts[2], 80, headerWidth, 33));
        QCOMPARE(onPage(grid->rowRect(0)), QRect(rowLeft, firstRowTop, 25, 21));
        QCOMPARE(onPage(grid->rowRect(steps - 1)), QRect(rowLeft, firstRowTop + 24 * (steps - 1), 25, 21));
        QCOMPARE(onPage(grid->cellRect(last, steps - 1)),
                 QRect(headerLefts[2], firstRowTop + 24 * (steps - 1), headerWidth, 21));
        QCOMPARE(grid->headerText(0), "CHX\n" + labels[0]);
        QCOMPARE(grid->headerText(1), "CHX\n" + labels[1]);
        QCOMPARE(grid->headerText(last), "CHX\n" + labels[2]);
    }

    // What typing leaves in a cell of column 1 that held `before`, on every grid.
    void typing_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        const std::vector<std::array<const char*, 4>> cases = {
            {"clampAfterThirdDigit", "", "300", "255"},
            {"justAboveMaximum", "", "256", "255"},
            {"maximumStays", "", "255", "255"},
            {"leadingZerosStay", "", "099", "099"},
            {"fourthDigitRefused", "", "1234", "123"},
            {"letterRefused", "1", "a", "1"},
            {"spaceRefused", "1", " ", "1"},
            {"minusRefused", "1", "-", "1"},
            {"enterChangesNothing", "12", "\r", "12"},
            {"backspaceDeletes", "12", "\b", "1"},
            {"digitAppendedClamps", "26", "0", "255"},
        };
        for (const auto& [name, table] : kTables)
            for (const auto& [row, before, typed, after] : cases)
                QTest::addRow("%s/%s", name, row) << table << before << typed << after;
    }
    void typing() {
        QFETCH(Table, table);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Session session;
        session.buildWith({traitOf(table)}, table);
        session.fillColumn(table, 0, 1, before.toStdString());
        QLineEdit* lineEdit = session.enter(table, 0, 0);
        QVERIFY(lineEdit);
        QTest::keyClicks(lineEdit, typed);
        QCOMPARE(session.text(table, 0, 0), after);
        QCOMPARE(lineEdit->text(), after);
    }

    // Emptying cells in the given order, in a column whose first `filled` steps hold "9": a cell
    // above a filled one keeps "0", the column's last filled step can always be emptied.
    void emptying_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("filled");
        QTest::addColumn<QList<int>>("emptied");  // steps, 1-based
        QTest::addColumn<QList<int>>("zeroed");   // steps left "0"; the others emptied read ""
        for (const auto& [name, table] : kTables) {
            const int steps = table == Table::Show ? 12 : 24;
            QTest::addRow("%s/aboveFilledKeepsZero", name)
                << table << steps << QList<int>{5} << QList<int>{5};
            QTest::addRow("%s/lastStepEmpties", name) << table << steps << QList<int>{steps} << QList<int>{};
            QTest::addRow("%s/fromTheBottomUp", name)
                << table << steps << QList<int>{steps, steps - 1, steps - 2, steps - 3} << QList<int>{};
            QTest::addRow("%s/lastFilledStepEmpties", name) << table << 4 << QList<int>{4, 3} << QList<int>{};
            QTest::addRow("%s/aboveThenBelow", name) << table << 4 << QList<int>{3, 4} << QList<int>{3};
        }
    }
    void emptying() {
        QFETCH(Table, table);
        QFETCH(int, filled);
        QFETCH(QList<int>, emptied);
        QFETCH(QList<int>, zeroed);
        Session session;
        session.buildWith({traitOf(table)}, table);
        const int steps = session.grid(table)->stepCount();
        session.fillColumn(table, 0, steps, "");
        session.fillColumn(table, 0, filled, "9");
        for (int step : emptied)
            session.empty(table, 0, step - 1);
        for (int s = 1; s <= steps; ++s) {
            const QString expected = zeroed.contains(s) ? "0" : emptied.contains(s) || s > filled ? "" : "9";
            QCOMPARE(session.text(table, 0, s - 1), expected);
        }
    }

    // A column's last step empties whatever the next column holds: the cells after it in the grid
    // belong to another channel (on the show grid, a column is 12 steps long).
    void lastStepEmptiesBesideAFilledNextColumn_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QList<int>>("traits");  // the channels that open columns 1 and 2
        QTest::newRow("colourMix") << Table::ColourMix << QList<int>{Red, Green};
        QTest::newRow("cmy") << Table::Cmy << QList<int>{Cyan, Magenta};
        QTest::newRow("wheel") << Table::Wheel << QList<int>{Color, Color};
        QTest::newRow("gobo") << Table::Gobo << QList<int>{GoboWheel, GoboWheel};
        QTest::newRow("show") << Table::Show << QList<int>{Show, Show};
    }
    void lastStepEmptiesBesideAFilledNextColumn() {
        QFETCH(Table, table);
        QFETCH(QList<int>, traits);
        Session session;
        session.buildWith(traits, table);
        const int steps = session.grid(table)->stepCount();
        session.fillColumn(table, 0, steps, "9");
        session.fillColumn(table, 1, steps, "7");
        session.empty(table, 0, steps - 1);
        QCOMPARE(session.text(table, 0, steps - 1), QString());
        session.empty(table, 0, steps - 2);
        QCOMPARE(session.text(table, 0, steps - 2), QString());
        QCOMPARE(session.text(table, 1, 0), QString("7"));
    }

    // The wheel turned over a grid, over the cell being edited or over the page changes no value.
    void wheelChangesNoValue_data() {
        QTest::addColumn<Table>("table");
        for (const auto& [name, table] : kTables)
            QTest::newRow(name) << table;
    }
    void wheelChangesNoValue() {
        QFETCH(Table, table);
        Session session;
        session.buildWith({traitOf(table)}, table);
        session.fillColumn(table, 0, 3, "100");
        QLineEdit* editor = session.enter(table, 0, 1);
        QVERIFY(editor);
        const EditingState before = session.state;
        for (QWidget* target : {static_cast<QWidget*>(editor), static_cast<QWidget*>(session.grid(table)),
                                static_cast<QWidget*>(session.page(table))})
            for (const int angle : {120, -120})
                turnWheel(target, angle);
        COMPARE_STATES(session.state, before);
        QCOMPARE(editor->text(), QString("100"));
    }

    // Clearing a cell above a filled one leaves "0", and what is typed next takes its place: the
    // value typed is the value kept, not one behind a zero.
    void retypeAboveFilledStep_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("typed");
        for (const auto& [name, table] : kTables) {
            QTest::addRow("%s/threeDigits", name) << table << "255";
            QTest::addRow("%s/oneDigit", name) << table << "7";
        }
    }
    void retypeAboveFilledStep() {
        QFETCH(Table, table);
        QFETCH(QString, typed);
        Session session;
        session.buildWith({traitOf(table)}, table);
        session.fillColumn(table, 0, 2, "9");
        session.empty(table, 0, 0);
        QCOMPARE(session.text(table, 0, 0), QString("0"));
        QTest::keyClicks(session.cellEditor(table), typed);
        QCOMPARE(session.text(table, 0, 0), typed);
        QCOMPARE(session.cellEditor(table)->text(), typed);
    }

    // A paste goes through the same gate as typing: anything but digits, or more than three, is
    // refused whole; what is taken is clamped.
    void paste_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // in a cell that held "1"
        for (const auto& [name, table] : kTables) {
            QTest::addRow("%s/digitsTaken", name) << table << "25"
                                                  << "125";
            QTest::addRow("%s/clampedAfterPaste", name) << table << "99"
                                                        << "199";
            QTest::addRow("%s/letterRefused", name) << table << "2a"
                                                    << "1";
            QTest::addRow("%s/minusRefused", name) << table << "-2"
                                                   << "1";
            QTest::addRow("%s/tooLongRefused", name) << table << "123"
                                                     << "1";
        }
    }
    void paste() {
        QFETCH(Table, table);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        Session session;
        session.buildWith({traitOf(table)}, table);
        session.fillColumn(table, 0, 1, "1");
        QGuiApplication::clipboard()->setText(clipboard);
        QLineEdit* lineEdit = session.enter(table, 0, 0);
        QTest::keyClick(lineEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(session.text(table, 0, 0), after);
    }

    // A block from a spreadsheet, pasted two steps above a grid's end with columns 1 and 2 in use:
    // lines go down, values across, the idle third column and the line past the end take nothing,
    // which a message tells, and the whole paste is one step for undo.
    void pasteBlock_data() {
        QTest::addColumn<Table>("table");
        for (const auto& [name, table] : kTables)
            QTest::addRow("%s", name) << table;
    }
    void pasteBlock() {
        QFETCH(Table, table);
        Session session;
        session.buildWith({twoColumnsOf(table).first, twoColumnsOf(table).second}, table);
        const int last = session.grid(table)->stepCount() - 1;
        const std::vector<kd4::Cell> before(session.cells(table).begin(), session.cells(table).end());
        const std::size_t steps = session.history().stepCount();
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\r\n400\t5\t6\r\n7\t8\t9\r\n"));
        QLineEdit* lineEdit = session.enter(table, 0, last - 1);
        QTest::keyClick(lineEdit, Qt::Key_V, Qt::ControlModifier);

        std::vector<kd4::Cell> expected = before;
        const int stepsPerColumn = last + 1;
        expected[static_cast<std::size_t>(last - 1)].text = "1";
        expected[static_cast<std::size_t>(last)].text = "255";
        expected[static_cast<std::size_t>(stepsPerColumn + last - 1)].text = "2";
        expected[static_cast<std::size_t>(stepsPerColumn + last)].text = "5";
        QVERIFY(std::equal(expected.begin(), expected.end(), session.cells(table).begin(),
                           session.cells(table).end()));
        QCOMPARE(lineEdit->text(), QStringLiteral("1"));
        QCOMPARE(session.history().stepCount(), steps + 1);
        QCOMPARE(session.platform.errors,
                 QStringList{QStringLiteral("3 values below step %1 and 2 in unused columns were not pasted")
                                 .arg(last + 1)});

        session.window.undo();
        QVERIFY(std::equal(before.begin(), before.end(), session.cells(table).begin(),
                           session.cells(table).end()));
    }

    void pasteBlockWithOtherCharactersRefused() {
        Session session;
        session.buildWith({Red, Green}, Table::ColourMix);
        const EditingState before = session.state;
        const std::size_t steps = session.history().stepCount();
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\tx\n"));
        QLineEdit* lineEdit = session.enter(Table::ColourMix, 0, 0);
        QTest::keyClick(lineEdit, Qt::Key_V, Qt::ControlModifier);
        COMPARE_STATES(session.state, before);
        QCOMPARE(session.history().stepCount(), steps);
        // Never silently: the message names the line and the value.
        QCOMPARE(session.platform.errors.size(), 1);
        QVERIFY2(session.platform.errors.front().contains(QStringLiteral("line 2 holds \"x\"")),
                 qPrintable(session.platform.errors.front()));
    }

    // A value with spaces around it, or of more than three digits, is no typed text: it is pasted as
    // a block, as the value clamped.
    void pasteValueTakenAsABlock_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("spacesAround") << " 42 "
                                      << "42";
        QTest::newRow("fourDigits") << "1000"
                                    << "255";
    }
    void pasteValueTakenAsABlock() {
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        Session session;
        session.buildWith({Red}, Table::ColourMix);
        session.fillColumn(Table::ColourMix, 0, 1, "1");
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(session.enter(Table::ColourMix, 0, 0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(session.text(Table::ColourMix, 0, 0), after);
        QCOMPARE(session.cellEditor(Table::ColourMix)->text(), after);
        QVERIFY(session.platform.errors.isEmpty());
    }

    // Ctrl+C with no cells selected copies the focused cell alone, and the next Ctrl+V writes that
    // one value and nothing below it.
    void copyFocusedCell_data() {
        QTest::addColumn<Table>("table");
        for (const auto& [name, table] : kTables)
            QTest::addRow("%s", name) << table;
    }
    void copyFocusedCell() {
        QFETCH(Table, table);
        Session session;
        session.buildWith({twoColumnsOf(table).first, twoColumnsOf(table).second}, table);
        for (int column : {0, 1})
            session.fillColumn(table, column, session.grid(table)->stepCount(), "");
        session.fillColumn(table, 1, 3, "17");
        session.fillColumn(table, 0, 3, "5");
        QTest::keyClick(session.enter(table, 1, 1), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("17"));

        QLineEdit* lineEdit = session.enter(table, 0, 0);
        QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lineEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(session.text(table, 0, 0), QStringLiteral("17"));
        QCOMPARE(session.text(table, 0, 1), QStringLiteral("5"));
        QCOMPARE(session.text(table, 0, 2), QStringLiteral("5"));
    }

    // A rectangle of cells, selected from the cell being edited by Shift+click, Shift+arrows or a
    // drag, is what Ctrl+C copies: one line per step, tab-separated, an idle cell as empty. It is
    // painted as selected.
    void copySelection_data() {
        QTest::addColumn<Selecting>("selecting");
        QTest::newRow("shiftClick") << Selecting::ShiftClick;
        QTest::newRow("shiftArrows") << Selecting::ShiftArrows;
        QTest::newRow("drag") << Selecting::Drag;
        QTest::newRow("dragFromTheCellBeingEdited") << Selecting::DragFromTheEditor;
    }
    void copySelection() {
        QFETCH(Selecting, selecting);
        Session session;
        numberedSteps(session);
        selectFromTo(session, selecting, {0, 1}, {2, 3});
        ValueGrid* grid = session.grid(Table::ColourMix);
        QCOMPARE(grid->currentCell(), 1);
        QTest::keyClick(session.cellEditor(Table::ColourMix), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11\t21\t\n12\t22\t\n13\t23\t"));
        QCOMPARE(pixelOf(grid, grid->cellRect(1, 2)), kd4::kSelectedCell);
        QCOMPARE(pixelOf(grid, grid->cellRect(2, 3)), kd4::kSelectedIdleCell);
        QCOMPARE(pixelOf(grid, grid->cellRect(1, 4)), kd4::kButtonHighlight);
    }

    // Clicking, moving, typing or Escape leave the selection; Copy then takes the cell alone.
    void selectionLeft_data() {
        QTest::addColumn<int>("key");  // 0: a click into another cell
        QTest::newRow("click") << 0;
        QTest::newRow("arrowDown") << static_cast<int>(Qt::Key_Down);
        QTest::newRow("typing") << static_cast<int>(Qt::Key_7);
        QTest::newRow("escape") << static_cast<int>(Qt::Key_Escape);
    }
    void selectionLeft() {
        QFETCH(int, key);
        Session session;
        numberedSteps(session);
        selectFromTo(session, Selecting::ShiftArrows, {0, 1}, {1, 3});
        QLineEdit* lineEdit = session.cellEditor(Table::ColourMix);
        if (key == 0)
            session.enter(Table::ColourMix, 1, 0);
        else
            QTest::keyClick(lineEdit, static_cast<Qt::Key>(key));
        const int cell = session.grid(Table::ColourMix)->currentCell();
        const kd4::CellRect alone{
            static_cast<std::size_t>(cell / kd4::kSteps), static_cast<std::size_t>(cell % kd4::kSteps),
            static_cast<std::size_t>(cell / kd4::kSteps), static_cast<std::size_t>(cell % kd4::kSteps)};
        const std::optional<kd4::CellRect> selection = session.grid(Table::ColourMix)->selection();
        QVERIFY(selection);
        QCOMPARE(std::tuple(selection->firstColumn, selection->firstStep, selection->lastColumn,
                            selection->lastStep),
                 std::tuple(alone.firstColumn, alone.firstStep, alone.lastColumn, alone.lastStep));
        QTest::keyClick(lineEdit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 session.text(Table::ColourMix, cell / kd4::kSteps, cell % kd4::kSteps));
    }

    // A block pasted over a selection starts at its top left cell, whichever corner is being edited.
    void pasteAtTheSelectionsTopLeft() {
        Session session;
        numberedSteps(session);
        selectFromTo(session, Selecting::ShiftClick, {1, 3}, {0, 1});
        QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\n9\t6\n"));
        QTest::keyClick(session.cellEditor(Table::ColourMix), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(columnText(session.cells(Table::ColourMix).subspan(0, 5)), QStringLiteral("10 7 9 13 14"));
        QCOMPARE(columnText(session.cells(Table::ColourMix).subspan(24, 5)), QStringLiteral("20 8 6 23 24"));
    }

    // The right-click menu's Copy and Paste do what Ctrl+C and Ctrl+V do, on a selection and on the
    // cell alone, with a block and with a single value.
    void menuDoesWhatTheKeysDo_data() {
        QTest::addColumn<QString>("command");  // "Copy" or "Paste"
        QTest::addColumn<bool>("selecting");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("copySelection") << "Copy" << true << "";
        QTest::newRow("copyCell") << "Copy" << false << "";
        QTest::newRow("pasteBlock") << "Paste" << false << "1\t2\n3\t4";
        QTest::newRow("pasteBlockOverSelection") << "Paste" << true << "1\t2\n3\t4";
        QTest::newRow("pasteValue") << "Paste" << false << "5";
        QTest::newRow("pasteRefused") << "Paste" << false << "1\nx";
        QTest::newRow("cutSelection") << "Cut" << true << "";
        QTest::newRow("cutCell") << "Cut" << false << "";
        QTest::newRow("deleteSelection") << "Delete" << true << "";
    }
    void menuDoesWhatTheKeysDo() {
        QFETCH(QString, command);
        QFETCH(bool, selecting);
        QFETCH(QString, clipboard);
        struct Outcome {
            EditingState state;
            QStringList errors;
            std::size_t steps;
            QString clipboard;
        };
        const auto run = [&](bool byMenu) {
            Session session;
            numberedSteps(session);
            if (selecting)
                selectFromTo(session, Selecting::ShiftClick, {0, 2}, {1, 3});
            else
                session.enter(Table::ColourMix, 0, 2);
            QGuiApplication::clipboard()->setText(clipboard);
            QLineEdit* lineEdit = session.cellEditor(Table::ColourMix);
            if (byMenu) {
                // A right click on the selection, or on the cell being edited, and the menu event the
                // window makes of it.
                QWidget* target = lineEdit;
                QPoint at = lineEdit->rect().center();
                if (selecting) {
                    target = session.grid(Table::ColourMix);
                    at = session.grid(Table::ColourMix)->cellRect(1, 3).center();
                }
                QTest::mousePress(target, Qt::RightButton, {}, at);
                QTest::mouseRelease(target, Qt::RightButton, {}, at);
                chooseFromMenu(command);
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &event);
            } else {
                const QKeySequence keys = command == "Copy"    ? QKeySequence::Copy
                                          : command == "Cut"   ? QKeySequence::Cut
                                          : command == "Paste" ? QKeySequence::Paste
                                                               : QKeySequence::Delete;
                QTest::keySequence(lineEdit, keys);
            }
            return Outcome{session.state, session.platform.errors, session.history().stepCount(),
                           QGuiApplication::clipboard()->text()};
        };
        const Outcome byKeys = run(false);
        const Outcome byMenu = run(true);
        QCOMPARE(byMenu.clipboard, byKeys.clipboard);
        COMPARE_STATES(byMenu.state, byKeys.state);
        QCOMPARE(byMenu.errors, byKeys.errors);
        QCOMPARE(byMenu.steps, byKeys.steps);
        // Each row does something to compare.
        if (command == "Copy" || command == "Cut") QCOMPARE(byKeys.clipboard.count(u'\t'), selecting ? 2 : 0);
        if (command == "Paste")
            QCOMPARE(byKeys.state.colourMixCells[2].text == "12", clipboard.contains(u'x'));
        if (command == "Cut" || command == "Delete") {
            QCOMPARE(byKeys.state.colourMixCells[2].text, "0");
            QCOMPARE(byKeys.steps, std::size_t{1});
        }
    }

    // Delete and Cut empty the selected cells in use as emptying each by hand would (a cell above a
    // filled step keeps "0", a column emptied to its end is empty), as one undo step; Ctrl+Z brings
    // them back. On the cell alone Delete is the text box's own.
    void emptyingTheSelection_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("firstColumn");    // steps 1 to 5 after the change
        QTest::addColumn<QString>("lastColumnEnd");  // steps 21 to 24 of column 2
        QTest::newRow("deleteAboveFilledSteps") << "Delete" << QPoint(2, 3) << "10 0 0 0 14"
                                                << "40 41 42 43";
        QTest::newRow("cutAboveFilledSteps") << "Cut" << QPoint(2, 3) << "10 0 0 0 14"
                                             << "40 41 42 43";
        QTest::newRow("deleteToTheColumnsEnd") << "Delete" << QPoint(1, 23) << "10    "
                                               << "   ";
        QTest::newRow("deleteOneCharacterOfTheCellAlone")
            << "DeleteKeyOnTheCell" << QPoint(0, 1) << "10 1 12 13 14"
            << "40 41 42 43";
    }
    void emptyingTheSelection() {
        QFETCH(QString, command);
        QFETCH(QPoint, to);
        QFETCH(QString, firstColumn);
        QFETCH(QString, lastColumnEnd);
        Session session;
        numberedSteps(session);
        // The values go in as a step of their own, for the undo to come back to.
        QGuiApplication::clipboard()->setText(QString::fromStdString(
            kd4::cellBlockText(session.cells(Table::ColourMix), kd4::kSteps, {0, 0, 1, kd4::kSteps - 1})));
        QTest::keySequence(session.enter(Table::ColourMix, 0, 0), QKeySequence::Paste);
        const EditingState before = session.state;
        const std::size_t steps = session.history().stepCount();
        selectFromTo(session, Selecting::ShiftClick, {0, 1}, to);
        QLineEdit* lineEdit = session.cellEditor(Table::ColourMix);
        QGuiApplication::clipboard()->clear();
        if (command == "DeleteKeyOnTheCell") {
            QTest::keyClick(lineEdit, Qt::Key_Home);
            QTest::keyClick(lineEdit, Qt::Key_Delete);
        } else {
            QTest::keySequence(lineEdit, command == "Cut" ? QKeySequence::Cut : QKeySequence::Delete);
        }
        QCOMPARE(columnText(session.cells(Table::ColourMix).subspan(0, 5)), firstColumn);
        QCOMPARE(columnText(session.cells(Table::ColourMix).subspan(kd4::kSteps + 20, 4)), lastColumnEnd);
        QCOMPARE(session.platform.errors, QStringList());
        QCOMPARE(session.history().stepCount(), steps + 1);
        if (command == "Cut")
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11\t21\t\n12\t22\t\n13\t23\t"));
        QTest::keyClick(lineEdit, Qt::Key_Z, Qt::ControlModifier);
        COMPARE_STATES(session.state, before);
    }

    // The right-click menu offers the grid's commands, and a right click inside the selection, on
    // the cell being edited or on another, keeps it.
    void menuKeepsTheSelection_data() {
        QTest::addColumn<bool>("onTheCellBeingEdited");
        QTest::newRow("onTheCellBeingEdited") << true;
        QTest::newRow("onAnotherSelectedCell") << false;
    }
    void menuKeepsTheSelection() {
        QFETCH(bool, onTheCellBeingEdited);
        Session session;
        numberedSteps(session);
        selectFromTo(session, Selecting::ShiftClick, {0, 2}, {1, 4});
        ValueGrid* grid = session.grid(Table::ColourMix);
        QLineEdit* lineEdit = session.cellEditor(Table::ColourMix);
        QWidget* target = onTheCellBeingEdited ? static_cast<QWidget*>(lineEdit) : grid;
        const QPoint at = onTheCellBeingEdited ? lineEdit->rect().center() : grid->cellRect(1, 3).center();
        QStringList offered;
        QTimer::singleShot(0, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) offered << action->text();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QCOMPARE(offered, (QStringList{"Cut", "Copy", "Paste", "Delete", "Select All"}));
        QCOMPARE(grid->currentCell(), 2);
        QVERIFY(grid->isSelected(kd4::kSteps + 4));
        QVERIFY(grid->isSelected(2));
    }

    // Select All takes every cell in use, which Copy then copies.
    void menuSelectsAll() {
        Session session;
        numberedSteps(session);
        session.enter(Table::ColourMix, 1, 5);
        ValueGrid* grid = session.grid(Table::ColourMix);
        const QPoint at = grid->cellRect(1, 5).center();
        chooseFromMenu(QStringLiteral("Select All"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->mapToGlobal(at));
        QApplication::sendEvent(grid, &event);
        QTest::keySequence(session.cellEditor(Table::ColourMix), QKeySequence::Copy);
        QStringList lines;
        for (int s = 0; s < kd4::kSteps; ++s)
            lines << QStringLiteral("%1\t%2").arg(10 + s).arg(20 + s);
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
    }

    // Up and Down move to the cell above and below in the same column and stop at its ends.
    void upDown_data() {
        QTest::addColumn<Table>("table");
        for (const auto& [name, table] : kTables)
            QTest::newRow(name) << table;
    }
    void upDown() {
        QFETCH(Table, table);
        Session session;
        // Two channels of the kind: the second column is in use too, and Up/Down must not reach it.
        session.buildWith({traitOf(table), traitOf(table)}, table);
        ValueGrid* grid = session.grid(table);
        const int steps = grid->stepCount();
        QLineEdit* lineEdit = session.enter(table, 0, 2);
        QCOMPARE(grid->currentCell(), 2);
        QTest::keyClick(lineEdit, Qt::Key_Down);
        QCOMPARE(grid->currentCell(), 3);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(lineEdit, Qt::Key_Up);
        QCOMPARE(grid->currentCell(), 0);
        QTest::keyClick(lineEdit, Qt::Key_5);
        QCOMPARE(session.text(table, 0, 0), QString("5"));

        session.enter(table, 0, steps - 2);
        QTest::keyClick(lineEdit, Qt::Key_Down);
        QTest::keyClick(lineEdit, Qt::Key_Down);
        QCOMPARE(grid->currentCell(), steps - 1);
        QCOMPARE(lineEdit->geometry(), grid->cellRect(0, steps - 1).adjusted(1, 1, -1, -1));
    }

    // Headers and row numbers take focus from a click and ignore typing; an idle cell cannot be
    // entered.
    void fixedBoxesIgnoreTyping_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<bool>("rowNumber");
        for (const auto& [name, table] : kTables) {
            QTest::addRow("%s/header", name) << table << false;
            QTest::addRow("%s/rowNumber", name) << table << true;
        }
    }
    void fixedBoxesIgnoreTyping() {
        QFETCH(Table, table);
        QFETCH(bool, rowNumber);
        Session session;
        QVERIFY(session.active);
        session.buildWith({traitOf(table)}, table);
        ValueGrid* grid = session.grid(table);
        QLineEdit* lineEdit = session.enter(table, 0, 0);
        const EditingState before = session.state;

        const QRect box = rowNumber ? grid->rowRect(3) : grid->headerRect(0);
        QTest::mouseClick(grid, Qt::LeftButton, {}, box.center());
        QCOMPARE(grid->focusedBox(), box);
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentCell(), -1);
        QVERIFY(!lineEdit->isVisible());
        QTest::keyClicks(grid, "12a");
        QTest::keyClick(grid, Qt::Key_Backspace);
        QTest::keyClick(grid, Qt::Key_Delete);
        COMPARE_STATES(session.state, before);

        // Column 2 is idle: a click there opens nothing.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(1, 0).center());
        QCOMPARE(grid->currentCell(), -1);
        QVERIFY(!lineEdit->isVisible());
    }

    // The corner box of the colour-mix page takes a value as a cell does, and nothing else changes.
    void cornerBox() {
        Session session;
        session.buildWith({Red, Green, Blue}, Table::ColourMix);
        const EditingState before = session.state;
        QLineEdit* corner = session.window.colourMixPage->cornerBox;
        QTest::keyClicks(corner, "9a99");
        QCOMPARE(corner->text(), QString("255"));
        COMPARE_STATES(session.state, before);
    }

    // Tab goes from the toolbar into the first cell in use and walks the cells in use only.
    void tabWalksCellsInUse() {
        Session session;
        QVERIFY(session.active);
        session.buildWith({Pan, GoboWheel}, Table::Gobo);
        ValueGrid* grid = session.grid(Table::Gobo);
        session.window.goboShowPage->fixtureButton->setFocus();
        QTest::keyClick(session.window.goboShowPage->fixtureButton, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // past the disabled button 4
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), session.cellEditor(Table::Gobo));
        QCOMPARE(grid->currentCell(), 0);
        for (int i = 0; i < 23; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->currentCell(), 23);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->currentCell(), 22);
    }

    // Past the last cell in use of a page's first grid, Tab goes on into the page's second grid,
    // or past it to the toolbar when it has no cell in use; Shift+Tab from there comes back to the
    // first grid's last cell in use.
    void tabGoesOnToTheSecondGrid_data() {
        QTest::addColumn<Table>("first");
        QTest::addColumn<Table>("second");
        QTest::addColumn<bool>("secondInUse");
        QTest::newRow("cmyToWheel") << Table::Cmy << Table::Wheel << true;
        QTest::newRow("goboToShow") << Table::Gobo << Table::Show << true;
        QTest::newRow("cmyPastIdleWheel") << Table::Cmy << Table::Wheel << false;
        QTest::newRow("goboPastIdleShow") << Table::Gobo << Table::Show << false;
    }
    void tabGoesOnToTheSecondGrid() {
        QFETCH(Table, first);
        QFETCH(Table, second);
        QFETCH(bool, secondInUse);
        Session session;
        QVERIFY(session.active);
        session.buildWith({traitOf(first), secondInUse ? traitOf(second) : Pan}, first);
        const int lastStep = session.grid(first)->stepCount() - 1;
        QTest::keyClick(session.enter(first, 0, lastStep), Qt::Key_Tab);
        QCOMPARE(session.grid(first)->currentCell(), -1);
        if (secondInUse) {
            QCOMPARE(session.grid(second)->currentCell(), 0);
            QCOMPARE(QApplication::focusWidget(), session.cellEditor(second));
        } else {
            QCOMPARE(QApplication::focusWidget(), session.page(first)->fixtureButton);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(session.grid(second)->currentCell(), -1);
        QCOMPARE(session.grid(first)->currentCell(), lastStep);
        QCOMPARE(QApplication::focusWidget(), session.cellEditor(first));
    }

    // The looks: a built column shows its channel on a lime header over white cells; every other
    // column stays "CHX" on the idle colours. Pixels are read from the painted grid.
    void looksAfterBuild_data() {
        QTest::addColumn<Table>("table");
        for (const auto& [name, table] : kTables)
            QTest::newRow(name) << table;
    }
    void looksAfterBuild() {
        QFETCH(Table, table);
        Session session;
        session.buildWith({Pan, traitOf(table)}, table);
        ValueGrid* grid = session.grid(table);
        QCOMPARE(grid->headerText(0).section('\n', 0, 0), QString("CH2"));
        QCOMPARE(grid->headerText(1).section('\n', 0, 0), QString("CHX"));
        QCOMPARE(pixelOf(grid, grid->headerRect(0)), kd4::kLime);
        QCOMPARE(pixelOf(grid, grid->headerRect(1)), kd4::kActiveCaptionGradient);
        QCOMPARE(pixelOf(grid, grid->cellRect(0, 5)), kd4::kButtonHighlight);
        QCOMPARE(pixelOf(grid, grid->cellRect(1, 5)), kd4::kInactiveCaptionGradient);
        QCOMPARE(pixelOf(grid, grid->rowRect(5)), kd4::kActiveCaptionGradient);
    }

    // Leaving a table page by any of its toolbar buttons gives it the idle look (every cell idle,
    // every header "CHX") and keeps the texts; the target page is shown at its own size.
    void resetOnLeave_data() {
        QTest::addColumn<Target>("from");
        QTest::addColumn<Target>("to");
        const std::array targets = {std::pair{"fixture", Target::Fixture},
                                    std::pair{"colourMix", Target::ColourMix}, std::pair{"cmy", Target::Cmy},
                                    std::pair{"goboShow", Target::GoboShow}};
        for (const auto& [fromName, from] : targets)
            for (const auto& [toName, to] : targets)
                if (from != Target::Fixture && from != to)
                    QTest::addRow("%s->%s", fromName, toName) << from << to;
    }
    void resetOnLeave() {
        QFETCH(Target, from);
        QFETCH(Target, to);
        Session session;
        session.state = withChannels({Red, Green, Blue, Cyan, Magenta, Yellow, Color, GoboWheel, Show});
        session.press(from);
        QCOMPARE(&session.window.currentPage(), session.page(from));
        EditingState built = session.state;
        QList<Table> left;
        for (const auto& [name, table] : kTables)
            if (session.pageOf(table) == from) left << table;
        QLineEdit* lineEdit = session.enter(left[0], 0, 0);
        QVERIFY(lineEdit->isVisible());

        session.press(to);
        QCOMPARE(&session.window.currentPage(), session.page(to));
        QCOMPARE(session.window.size(), session.page(to)->clientSize());
        QVERIFY(!lineEdit->isVisible());
        for (Table table : left) {
            QVERIFY(allIdle(session.cells(table)));
            for (const kd4::ColumnHeader& header : session.headers(table))
                QCOMPARE(header, kd4::ColumnHeader{});
            ValueGrid* grid = session.grid(table);
            QCOMPARE(grid->headerText(0).section('\n', 0, 0), QString("CHX"));
            QCOMPARE(pixelOf(grid, grid->headerRect(0)), kd4::kActiveCaptionGradient);
            QCOMPARE(pixelOf(grid, grid->cellRect(0, 0)), kd4::kInactiveCaptionGradient);
            const auto cells = session.cells(table);
            const auto builtCells = Session::cellsOf(built, table);
            for (std::size_t i = 0; i < cells.size(); ++i)
                QCOMPARE(cells[i].text, builtCells[i].text);
        }
    }

    // Each build from each page: where the user ends up, and what a stopped build tells. A stopped
    // colour-mix or Gobo/Show build keeps the calling page on screen, reset; the CMY entry still
    // switches to its page.
    void entryPoints_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<Target>("from");
        QTest::addColumn<Target>("build");
        QTest::addColumn<Target>("shown");
        QTest::addColumn<QString>("message");
        const QList<int> fiveUv{UV, UV, UV, UV, UV};
        const QList<int> sixGobos{GoboWheel, GoboWheel, GoboWheel, GoboWheel, GoboWheel, GoboWheel};
        const QList<int> fiveCyans{Cyan, Cyan, Cyan, Cyan, Cyan};
        QTest::newRow("fixture->colourMix")
            << QList<int>{Red} << Target::Fixture << Target::ColourMix << Target::ColourMix << "";
        QTest::newRow("cmy->colourMix")
            << QList<int>{Red} << Target::Cmy << Target::ColourMix << Target::ColourMix << "";
        QTest::newRow("fixture->colourMixStopped")
            << fiveUv << Target::Fixture << Target::ColourMix << Target::Fixture << "Violet 属性超出最大数量";
        QTest::newRow("goboShow->colourMixStopped") << fiveUv << Target::GoboShow << Target::ColourMix
                                                    << Target::GoboShow << "Violet 属性超出最大数量";
        QTest::newRow("colourMix->goboShow")
            << QList<int>{Show} << Target::ColourMix << Target::GoboShow << Target::GoboShow << "";
        QTest::newRow("colourMix->goboShowStopped") << sixGobos << Target::ColourMix << Target::GoboShow
                                                    << Target::ColourMix << "Gobo 属性超出最大数量";
        QTest::newRow("fixture->goboShowStopped")
            << sixGobos << Target::Fixture << Target::GoboShow << Target::Fixture << "Gobo 属性超出最大数量";
        QTest::newRow("cmy->goboShowStopped")
            << sixGobos << Target::Cmy << Target::GoboShow << Target::Cmy << "Gobo 属性超出最大数量";
        QTest::newRow("goboShow->cmy")
            << QList<int>{Color} << Target::GoboShow << Target::Cmy << Target::Cmy << "";
        QTest::newRow("colourMix->cmyStoppedStillShown")
            << fiveCyans << Target::ColourMix << Target::Cmy << Target::Cmy << "Cyan 属性超出最大数量";
    }
    void entryPoints() {
        QFETCH(QList<int>, traits);
        QFETCH(Target, from);
        QFETCH(Target, build);
        QFETCH(Target, shown);
        QFETCH(QString, message);
        Session session;
        // Red opens a colour-mix column, so the calling page has a column in use before it is left.
        session.state = withChannels(QList<int>{Red, Cyan, GoboWheel} + traits);
        if (from != Target::Fixture) session.press(from);
        QCOMPARE(&session.window.currentPage(), session.page(from));
        session.platform.errors.clear();

        session.press(build);
        QCOMPARE(&session.window.currentPage(), session.page(shown));
        QCOMPARE(session.window.size(), session.page(shown)->clientSize());
        QCOMPARE(session.platform.errors.value(0), message);
        if (shown == from && from != Target::Fixture)
            for (const auto& [name, table] : kTables)
                if (session.pageOf(table) == from) {
                    QVERIFY(allIdle(session.cells(table)));
                    for (const kd4::ColumnHeader& header : session.headers(table))
                        QCOMPARE(header, kd4::ColumnHeader{});
                }
    }

    // Red, Green, Blue, Dimmer, "RGBWAU": the first three columns show CH1 ... CH3 in lime over the
    // three-colour runs. An edit survives leaving the page and building it again unchanged.
    void colourMixBuildAndReturn() {
        Session session;
        session.buildWith({Red, Green, Blue, Dimmer}, Table::ColourMix);
        ValueGrid* grid = session.grid(Table::ColourMix);
        QCOMPARE(grid->headerText(0), QString("CH1\nR---1"));
        QCOMPARE(grid->headerText(1), QString("CH2\nG---1"));
        QCOMPARE(grid->headerText(2), QString("CH3\nB---1"));
        QCOMPARE(grid->headerText(3), QString("CHX\nW---1"));
        QCOMPARE(columnText(session.cells(Table::ColourMix).subspan(0, 24)),
                 QString("255 255 255 255 255 255 200 150 100 50 0 0 0 0 0 0 0 0 0 100 150 200 255 255"));
        QCOMPARE(columnText(session.cells(Table::ColourMix).subspan(48, 24)),
                 QString("0 0 0 0 0 0 0 0 0 0 0 100 150 200 255 255 255 255 255 255 255 255 255 255"));

        QLineEdit* lineEdit = session.enter(Table::ColourMix, 1, 4);
        QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lineEdit, "77");
        QCOMPARE(session.text(Table::ColourMix, 1, 4), QString("77"));
        session.press(Target::Fixture);
        QCOMPARE(grid->headerText(0), QString("CHX\nR---1"));
        session.press(Target::ColourMix);
        QCOMPARE(grid->headerText(1), QString("CH2\nG---1"));
        QCOMPARE(session.text(Table::ColourMix, 1, 4), QString("77"));
        session.enter(Table::ColourMix, 1, 4);
        QCOMPARE(lineEdit->text(), QString("77"));
    }

    // Cyan, Magenta, Yellow, Color: group 1 gets the CMY run, the wheel column opens empty.
    void cmyBuild() {
        Session session;
        session.buildWith({Cyan, Magenta, Yellow, Color}, Table::Cmy);
        ValueGrid* cmy = session.grid(Table::Cmy);
        ValueGrid* wheel = session.grid(Table::Wheel);
        QCOMPARE(cmy->headerText(0), QString("CH1\nC---1"));
        QCOMPARE(cmy->headerText(2), QString("CH3\nY---1"));
        QCOMPARE(cmy->headerText(3), QString("CHX\nC---2"));
        QCOMPARE(wheel->headerText(0), QString("CH4\nC_W1"));
        QCOMPARE(
            columnText(session.cells(Table::Cmy).subspan(24, 24)),
            QString("0 50 100 150 200 255 255 255 255 255 255 255 255 255 255 200 150 100 50 0 0 0 0 0"));
        QCOMPARE(columnText(session.cells(Table::Wheel).subspan(0, 24)), runOf(""));
        QCOMPARE(pixelOf(wheel, wheel->cellRect(0, 0)), kd4::kButtonHighlight);
    }

    // Pan, Gobo, Show, Gobo: gobo columns in channel order, the show column beside them.
    void goboShowBuild() {
        Session session;
        session.buildWith({Pan, GoboWheel, Show, GoboWheel}, Table::Gobo);
        QCOMPARE(session.grid(Table::Gobo)->headerText(0), QString("CH2\nGobo1"));
        QCOMPARE(session.grid(Table::Gobo)->headerText(1), QString("CH4\nGobo2"));
        QCOMPARE(session.grid(Table::Gobo)->headerText(2), QString("CHX\nGobo3"));
        QCOMPARE(session.grid(Table::Show)->headerText(0), QString("CH3\nShow1"));
        QCOMPARE(session.grid(Table::Show)->headerText(1), QString("CHX\nShow2"));
    }
};

QTEST_MAIN(TestTablePages)
#include "tst_table_pages.moc"
