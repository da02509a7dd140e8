#pragma once

// A table page's grid is painted, not made of widgets: the colour-mix page alone has 576 cells, and
// a line edit for each made the first visit of a page and every refresh slow. The grid paints its
// boxes straight from the editing state, with texts laid out once per font and repainting only
// what changed since the last refresh; one line edit moves to the cell being edited and reports
// each edit, and the page applies the core's cell rule.

#include <optional>
#include <span>
#include <vector>

#include <QHash>
#include <QLineEdit>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/state/cell_block.h"
#include "core/state/editing_state.h"

namespace kd4 {

// Where the boxes of one value grid lie on its page, in page pixels. Every grid has its headers at
// the top of the table area and its row numbers down its left side; a cell takes its left edge and
// width from its column's header and its top edge and height from its row's number box.
struct GridLayout {
    std::vector<int> headerLefts;  // one per column
    int headerWidth = 33;
    int rowLeft = 8;
    int firstRowTop = 128;
    int steps = kSteps;
    QString title;  // the disabled title box at the left of the header row, or none
    int titleWidth = 0;
};

// Column labels "R---1", "G---1" ... "U---4": every letter of each group, groups counted from 1.
QStringList groupLabels(QStringView letters, int groups);
// Column labels "Gobo1" ... "Gobo5".
QStringList numberedLabels(QStringView prefix, int count);

// One value grid of a table page: its column headers, its row numbers and its cells, painted
// straight from the editing state. The cells are no widgets of their own: one line edit is laid
// over the cell being edited and reports every edit; the page applies the cell rule and refreshes.
// Headers and row numbers take focus when clicked and ignore typing; idle cells cannot be entered.
// A rectangle of cells is selected from the cell being edited by Shift+click, Shift+arrows or a
// drag; Copy (Ctrl+C, or the right-click menu) takes it, or the cell alone, as tab-separated lines,
// and Paste puts a block at its top left corner. Delete empties the rectangle selected (on the cell
// alone it deletes a character, as in any text box), Cut (Ctrl+X) copies and then empties it, or the
// cell alone; the menu also offers Delete and Select All.
class ValueGrid : public QWidget {
    Q_OBJECT
public:
    // cells: column by column, layout.steps to a column; headers: one per column.
    ValueGrid(QWidget* page, GridLayout layout, QStringList columnLabels, std::span<const Cell> cells,
              std::span<const ColumnHeader> headers);

    // Repaints what changed in the state since the last refresh. An open editor shows its cell's
    // text, and closes when its cell went idle.
    void refresh();

    int columnCount() const { return static_cast<int>(headers_.size()); }
    int stepCount() const { return steps_; }
    // The cells as the grid shows them, column by column.
    std::span<const Cell> cells() const { return cells_; }
    // The disabled title box's text ("CMY", "Gobo" ...), or none.
    const QString& title() const { return title_; }

    // Geometry in this widget's coordinates.
    QRect headerRect(int column) const { return headerRects_[static_cast<std::size_t>(column)]; }
    QRect rowRect(int step) const { return rowRects_[static_cast<std::size_t>(step)]; }
    QRect cellRect(int column, int step) const { return cellRects_[index(column, step)]; }

    // The two lines a header shows: its channel's caption and its column label.
    QString headerText(int column) const;
    // The fixed label of a column ("Gobo2").
    QString columnLabel(int column) const { return labels_.value(column); }

    // The index (column * steps + step) of the cell being edited, or -1.
    int currentCell() const { return current_; }
    // Whether the keyboard is in the cell being edited.
    bool cellHasFocus() const { return current_ >= 0 && editor_->hasFocus(); }
    // Opens the editor on cell `cell`, when it is in use.
    void focusCell(int cell);
    // Opens the editor on the grid's first cell in use; false when no cell is in use.
    bool focusFirstCellInUse();
    // The header or row number that took focus from a click, or an empty rect.
    QRect focusedBox() const { return focusBox_; }
    // The cells that Copy takes: the rectangle selected, or the cell being edited alone; nothing
    // when no cell is being edited.
    std::optional<CellRect> selection() const;
    // Whether `cell` lies in a rectangle selected beyond the cell being edited.
    bool isSelected(std::size_t cell) const;

signals:
    // The user changed the text of cell `cell` (column * steps + step) to `text`.
    void cellEdited(int cell, const QString& text);
    // The editor moved to another cell: typing there is a change of its own.
    void cellEntered(int cell);
    // The user pasted a block of values (isCellBlock) into cell `cell`. Ctrl+C copies without a
    // signal.
    void blockPasted(int cell, const QString& text);
    // The user emptied the cells of `rect` (Delete, Cut), the cell being edited `cell`.
    void blockEmptied(int cell, CellRect rect);
    // F6 or Ctrl+Tab in a cell: the keyboard is to leave the grid for the toolbar.
    void leaveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::size_t index(int column, int step) const { return static_cast<std::size_t>(column * steps_ + step); }
    QString cellText(std::size_t cell) const;
    QString captionText(int column) const;
    // Lays texts out afresh in the widget's font.
    void takeFont();

    // Texts laid out once per font: shaping every text on every paint costs more than the rest of
    // the paint.
    using TextCache = QHash<QString, QStaticText>;
    static const QStaticText& shapedText(const QString& text, TextCache& cache, const QFont& font);
    int cellAt(QPoint pos) const;
    QRect boxAt(QPoint pos) const;
    int nextCellInUse(int from, bool forward) const;
    // The cell in use nearest to `cell` on its step, in the columns left or right of it, or -1.
    int sideCellInUse(int cell, bool right) const;
    // The area of a cell with the focus frame round it.
    QRect focusFrameRect(int cell) const;

    void openEditor(int cell, bool selectAll);
    void closeEditor();

    // The selection reaches from the cell being edited to `cell` (the cell itself: none beyond it).
    void selectTo(int cell);
    void clearSelection() { selectTo(current_); }
    QRect selectionArea() const;
    // Shift+arrow: the selection's far corner one column or step on, within the grid.
    void extendSelection(int key);
    // The commands of Ctrl+C, Ctrl+X, Ctrl+V and Delete, which the right-click menu shares.
    void copySelection();
    void cutSelection();
    void paste();
    void emptySelection();
    // The menu's Select All: the editor goes to the first cell in use, the selection reaches the
    // last, which takes in every column in use.
    void selectAllInUse();

    int steps_;
    QStringList labels_;
    std::span<const Cell> cells_;
    std::span<const ColumnHeader> headers_;

    QString title_;
    QRect titleRect_;
    std::vector<QRect> headerRects_;
    std::vector<QRect> rowRects_;
    std::vector<QRect> cellRects_;

    // What the last refresh showed, to repaint only what changed since.
    std::vector<Cell> shownCells_;
    std::vector<ColumnHeader> shownHeaders_;

    // A narrower face, so that the widest label ("W---1") fits the 33-pixel box.
    QFont headerFont_;
    mutable TextCache cellTexts_;    // values and row numbers, in the grid's font
    mutable TextCache headerTexts_;  // captions and labels, in headerFont_

    QRect focusBox_;               // the header or row number that took focus from a click
    QLineEdit* editor_ = nullptr;  // made on the first edit
    int current_ = -1;
    int selectionEnd_ = -1;  // the selection's corner opposite the cell being edited, or -1
};

}  // namespace kd4
