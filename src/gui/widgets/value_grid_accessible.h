#pragma once

#include <QAccessible>
#include <QString>

#include "core/state/cell_block.h"
#include "core/state/editing_state.h"

class QLineEdit;

namespace kd4 {

class ValueGrid;

// What assistive technology learns of a painted value grid. The grid is a table: its steps are the
// rows, its columns the columns, each with its header ("CH7 R---1", "Step 5"); a cell is named by
// its column header and step ("CH7 R---1, step 5") and holds its value, 0 to 255. The grid calls
// the announcements as things happen; each does nothing while nothing listens.
namespace grid_accessibility {

// Makes every ValueGrid a table for assistive technology; calls after the first change nothing.
void install();

// The name a column is known by: its header ("CH7 R---1").
QString columnName(const ValueGrid& grid, int column);
// The name a cell is known by: its column's header and its step.
QString cellName(const ValueGrid& grid, int cell);
// The cells `rect` spans in words: "selected steps 2 to 5 of CH7 R---1".
QString selectionText(const ValueGrid& grid, const CellRect& rect);
// Makes `editor`, the line edit laid over the cell being edited, known as that cell's editor: it
// tells the cell's value, not its own changing text. Call before anything asks for its face.
void showAsCellEditor(QLineEdit& editor);
// Names the line edit laid over `cell` as the cell, so that arriving in it says where it is.
void nameEditor(QLineEdit& editor, const ValueGrid& grid, int cell);

// The keyboard arrived in `cell`.
void announceCellFocus(ValueGrid& grid, int cell);
// The user widened or narrowed the selection: it is said.
void announceSelection(ValueGrid& grid);
// `cell` changed from `before`: its value, or whether it is in use.
void announceCellChange(ValueGrid& grid, int cell, const Cell& before);
// The header of `column` changed, and with it the names of its cells.
void announceHeaderChange(ValueGrid& grid, int column);

}  // namespace grid_accessibility

}  // namespace kd4
