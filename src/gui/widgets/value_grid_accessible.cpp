#include "gui/widgets/value_grid_accessible.h"

#include <vector>

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/rule_descriptions.h"
#include "gui/widgets/value_grid.h"

namespace kd4::grid_accessibility {

namespace {

using accessibility::listening;
using accessibility::send;

// The children of a grid in reading order: the column headers, then each step's row header
// followed by the step's cells.
struct ChildLayout {
    int columns;
    int steps;

    int count() const { return columns + steps * (columns + 1); }
    int columnHeader(int column) const { return column; }
    int rowHeader(int step) const { return columns + step * (columns + 1); }
    int cell(int column, int step) const { return rowHeader(step) + 1 + column; }
};

ChildLayout layoutOf(const ValueGrid& grid) {
    return {grid.columnCount(), grid.stepCount()};
}

int childOfCell(const ValueGrid& grid, int cell) {
    return layoutOf(grid).cell(cell / grid.stepCount(), cell % grid.stepCount());
}

QString headerName(const ValueGrid& grid, int column) {
    return grid.headerText(column).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString stepName(int step) {
    return QStringLiteral("Step %1").arg(step + 1);
}

// A cell's value as a number, or none while it is empty.
QVariant valueOf(const Cell& cell) {
    bool number = false;
    const int value = QString::fromStdString(cell.text).toInt(&number);
    return number ? QVariant(value) : QVariant();
}

// A cell's value in words: its number, "empty", or "not used" while idle (an idle cell may still
// show a number, which the profile does not use).
QString valueText(const Cell& cell) {
    if (!cell.inUse) return QStringLiteral("not used");
    return cell.text.empty() ? QStringLiteral("empty") : QString::fromStdString(cell.text);
}

QRect onScreen(const ValueGrid& grid, const QRect& box) {
    return QRect(grid.mapToGlobal(box.topLeft()), box.size());
}

// What every header and cell of a grid shares: painted by the grid, with no object and no
// children of its own. The grid's interface owns it.
class GridPart : public QAccessibleInterface {
public:
    GridPart(ValueGrid* grid, int childIndex) : grid_(grid), childIndex_(childIndex) {}

    int childIndex() const { return childIndex_; }

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<ValueGrid> grid_;

private:
    int childIndex_;
};

// A column header ("CH7 R---1") or a step's row number ("Step 5").
class GridHeader : public GridPart {
public:
    GridHeader(ValueGrid* grid, int childIndex, Qt::Orientation orientation, int index)
        : GridPart(grid, childIndex), orientation_(orientation), index_(index) {}

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !grid_) return {};
        return orientation_ == Qt::Horizontal ? headerName(*grid_, index_) : stepName(index_);
    }
    QRect rect() const override {
        if (!grid_) return {};
        return onScreen(*grid_,
                        orientation_ == Qt::Horizontal ? grid_->headerRect(index_) : grid_->rowRect(index_));
    }
    QAccessible::Role role() const override {
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    Qt::Orientation orientation_;
    int index_;
};

// One value cell: named by its column header and step, valued 0 to 255 or empty, unavailable while
// idle. Assistive technology may move the keyboard into it; values are typed there, through the
// cell's rules, never set from outside.
// Its value in words is also its text, which screen readers read out for a cell (its name alone
// would leave the value unsaid).
class GridCell : public GridPart,
                 public QAccessibleTableCellInterface,
                 public QAccessibleValueInterface,
                 public QAccessibleTextInterface,
                 public QAccessibleActionInterface {
public:
    GridCell(ValueGrid* grid, int childIndex, int column, int step)
        : GridPart(grid, childIndex), column_(column), step_(step) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TableCellInterface:
                return static_cast<QAccessibleTableCellInterface*>(this);
            case QAccessible::ValueInterface:
                return static_cast<QAccessibleValueInterface*>(this);
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::ActionInterface:
                return static_cast<QAccessibleActionInterface*>(this);
            default:
                return nullptr;
        }
    }

    QString text(QAccessible::Text type) const override {
        if (!grid_) return {};
        switch (type) {
            case QAccessible::Name:
                return cellName(*grid_, index());
            case QAccessible::Value:
                return valueText(cell());
            case QAccessible::Description:
                return valueRuleText();
            default:
                return {};
        }
    }
    QRect rect() const override {
        return grid_ ? onScreen(*grid_, grid_->cellRect(column_, step_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!grid_) {
            state.invalid = true;
            return state;
        }
        const bool inUse = cell().inUse;
        state.disabled = !inUse;
        // Not shown to a screen reader, which reads the cells shown on a row as the keyboard moves
        // up or down: a row then reads the values in use, not two dozen words "not used".
        state.invisible = !inUse;
        state.focusable = inUse;
        state.editable = inUse;
        state.focused = grid_->currentCell() == index() && grid_->cellHasFocus();
        state.selectable = inUse;
        state.selected = isSelected();
        return state;
    }

    bool isSelected() const override { return grid_ && grid_->isSelected(static_cast<std::size_t>(index())); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {tableChild(layoutOf(*grid_).columnHeader(column_))};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {tableChild(layoutOf(*grid_).rowHeader(step_))};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return step_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QVariant currentValue() const override { return grid_ ? valueOf(cell()) : QVariant(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 255; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // The text is read, never selected or edited from outside.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return shownValue().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shownValue().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QStringList actionNames() const override {
        return grid_ && cell().inUse ? QStringList{setFocusAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (grid_ && name == setFocusAction()) grid_->focusCell(index());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QString shownValue() const { return grid_ ? valueText(cell()) : QString(); }
    int index() const { return column_ * grid_->stepCount() + step_; }
    const Cell& cell() const { return grid_->cells()[static_cast<std::size_t>(index())]; }
    QAccessibleInterface* tableChild(int childIndex) const {
        QAccessibleInterface* table = parent();
        return table ? table->child(childIndex) : nullptr;
    }

    int column_;
    int step_;
};

// The grid itself: a table whose headers and cells are made when first asked for and live as long
// as the grid.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTable(ValueGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table),
          children_(static_cast<std::size_t>(layoutOf(*grid).count()), 0) {}
    ~GridTable() override {
        for (const QAccessible::Id id : children_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Named as the page names it, or by its title box ("CMY", "Gobo" ...).
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && grid()->accessibleName().isEmpty()) return grid()->title();
        return QAccessibleWidget::text(type);
    }

    // Its cells are typed into, as a spreadsheet's: screen readers then read the cell arrived in,
    // not its whole row.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    int childCount() const override { return static_cast<int>(children_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        QAccessible::Id& id = children_[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(makeChild(index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* part = dynamic_cast<const GridPart*>(child);
        return part && this->child(part->childIndex()) == child ? part->childIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const ValueGrid& g = *grid();
        const QPoint pos = g.mapFromGlobal(QPoint(x, y));
        const ChildLayout layout = layoutOf(g);
        for (int column = 0; column < layout.columns; ++column) {
            if (g.headerRect(column).contains(pos)) return child(layout.columnHeader(column));
            for (int step = 0; step < layout.steps; ++step)
                if (g.cellRect(column, step).contains(pos)) return child(layout.cell(column, step));
        }
        for (int step = 0; step < layout.steps; ++step)
            if (g.rowRect(step).contains(pos)) return child(layout.rowHeader(step));
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (grid()->cellHasFocus()) return child(childOfCell(*grid(), grid()->currentCell()));
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const ChildLayout layout = layoutOf(*grid());
        if (row < 0 || row >= layout.steps || column < 0 || column >= layout.columns) return nullptr;
        return child(layout.cell(column, row));
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> selected;
        const ValueGrid& g = *grid();
        for (std::size_t cell = 0; cell < g.cells().size(); ++cell)
            if (g.isSelected(cell)) selected << child(childOfCell(g, static_cast<int>(cell)));
        return selected;
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columnCount() ? headerName(*grid(), column) : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < rowCount() ? stepName(row) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return grid()->stepCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // A grid keeps its rows and columns for its whole life.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ValueGrid* grid() const { return static_cast<ValueGrid*>(widget()); }

    QAccessibleInterface* makeChild(int index) const {
        ValueGrid* g = grid();
        const ChildLayout layout = layoutOf(*g);
        if (index < layout.columns) return new GridHeader(g, index, Qt::Horizontal, index);
        const int step = (index - layout.columns) / (layout.columns + 1);
        const int place = (index - layout.columns) % (layout.columns + 1);
        if (place == 0) return new GridHeader(g, index, Qt::Vertical, step);
        return new GridCell(g, index, place - 1, step);
    }

    mutable std::vector<QAccessible::Id> children_;  // 0 until a child is first asked for
};

const char* const kEditorProperty = "editsGridCells";

// The line edit laid over the cell being edited, as assistive technology meets it: named as its
// cell, its value the cell's in words, and no text of its own. As it moves from cell to cell its text
// is replaced, and a screen reader would echo only the characters that differ ("55" for 255 after
// 0); the cell it is in tells the value instead.
class CellEditorAccessible : public QAccessibleWidget {
public:
    explicit CellEditorAccessible(QLineEdit* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            const auto* grid = qobject_cast<const ValueGrid*>(widget()->parentWidget());
            const int cell = grid ? grid->currentCell() : -1;
            return cell >= 0 ? valueText(grid->cells()[static_cast<std::size_t>(cell)]) : QString();
        }
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }
};

QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
        auto* editor = qobject_cast<QLineEdit*>(object);
        return editor && editor->property(kEditorProperty).isValid() ? new CellEditorAccessible(editor)
                                                                     : nullptr;
    }
    if (className != QLatin1String(ValueGrid::staticMetaObject.className())) return nullptr;
    auto* grid = qobject_cast<ValueGrid*>(object);
    return grid ? new GridTable(grid) : nullptr;
}

void sendToChild(int child, QAccessibleEvent&& event) {
    event.setChild(child);
    send(event);
}

}  // namespace

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)installed;
}

QString columnName(const ValueGrid& grid, int column) {
    return headerName(grid, column);
}

QString cellName(const ValueGrid& grid, int cell) {
    const int steps = grid.stepCount();
    return QStringLiteral("%1, step %2").arg(headerName(grid, cell / steps)).arg(cell % steps + 1);
}

void showAsCellEditor(QLineEdit& editor) {
    editor.setProperty(kEditorProperty, true);
}

void nameEditor(QLineEdit& editor, const ValueGrid& grid, int cell) {
    const QString name = cellName(grid, cell);
    if (editor.accessibleName() != name) editor.setAccessibleName(name);
}

QString selectionText(const ValueGrid& grid, const CellRect& rect) {
    const auto name = [&](std::size_t column) { return headerName(grid, static_cast<int>(column)); };
    const QString stepsText =
        rect.firstStep == rect.lastStep
            ? QStringLiteral("step %1").arg(rect.firstStep + 1)
            : QStringLiteral("steps %1 to %2").arg(rect.firstStep + 1).arg(rect.lastStep + 1);
    const QString columns =
        rect.firstColumn == rect.lastColumn
            ? name(rect.firstColumn)
            : QStringLiteral("%1 to %2").arg(name(rect.firstColumn), name(rect.lastColumn));
    return QStringLiteral("selected %1 of %2").arg(stepsText, columns);
}

void announceSelection(ValueGrid& grid) {
    if (const std::optional<CellRect> rect = grid.selection())
        accessibility::announce(grid, selectionText(grid, *rect));
}

void announceCellFocus(ValueGrid& grid, int cell) {
    if (!listening()) return;
    // Once the keyboard's arrival is over: Qt tells the grid's own focus after the cell's when Tab
    // enters the grid, and the screen reader would stay on the grid. A cell left by then is not told.
    QMetaObject::invokeMethod(
        &grid,
        [grid = QPointer<ValueGrid>(&grid), cell] {
            if (!grid || grid->currentCell() != cell || !grid->cellHasFocus()) return;
            sendToChild(childOfCell(*grid, cell), QAccessibleEvent(grid.data(), QAccessible::Focus));
        },
        Qt::QueuedConnection);
}

void announceCellChange(ValueGrid& grid, int cell, const Cell& before) {
    if (!listening()) return;
    const Cell& now = grid.cells()[static_cast<std::size_t>(cell)];
    const int child = childOfCell(grid, cell);
    if (now.text != before.text) sendToChild(child, QAccessibleValueChangeEvent(&grid, valueOf(now)));
    if (now.inUse != before.inUse) {
        QAccessible::State changed;
        changed.disabled = changed.focusable = changed.editable = changed.invisible = true;
        sendToChild(child, QAccessibleStateChangeEvent(&grid, changed));
    }
}

void announceHeaderChange(ValueGrid& grid, int column) {
    if (!listening()) return;
    const ChildLayout layout = layoutOf(grid);
    sendToChild(layout.columnHeader(column), QAccessibleEvent(&grid, QAccessible::NameChanged));
    for (int step = 0; step < layout.steps; ++step)
        sendToChild(layout.cell(column, step), QAccessibleEvent(&grid, QAccessible::NameChanged));
}

}  // namespace kd4::grid_accessibility
