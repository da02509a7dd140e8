/*
 * Carries the user's changes from the page's value grids into the editing state and back onto the
 * screen. A grid emits what was typed, pasted or emptied; the handler opens an undo step, changes
 * the cells through the grid's handle and then refreshes every grid. The grids read the state in
 * place through the spans they were given and repaint where it differs from what they last showed,
 * so a change to the state needs a refresh after it to be seen.
 */
#include "gui/widgets/table_page.h"

#include "core/state/cell_block.h"
#include "core/state/cell_rules.h"
#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/page_host.h"
#include "gui/widgets/slot_errors.h"
#include "gui/widgets/step_scope.h"
#include "gui/widgets/value_grid_accessible.h"

namespace kd4 {

TablePage::TablePage(PageHost& host, PageKind kind, QSize clientSize, void (*resetPage)(EditingState&))
    : Page(host, kind, clientSize), resetPage_(resetPage) {}

ValueGrid* TablePage::addGrid(const GridHandle& handle, GridLayout layout, QStringList columnLabels) {
    EditingState& state = host_.state();
    // Set before the layout is moved from: the grid and the handlers must divide cell indexes by
    // the same step count.
    layout.steps = handle.steps;
    auto* widget = new ValueGrid(this, std::move(layout), std::move(columnLabels), handle.cells(state),
                                 handle.headers(state));
    // The handle is held by address, here and in grids_, so it must outlive the page.
    connect(widget, &ValueGrid::cellEdited, this,
            [this, &handle](int cell, const QString& text) { editCell(handle, cell, text); });
    connect(widget, &ValueGrid::blockPasted, this,
            [this, &handle](int cell, const QString& text) { pasteBlock(handle, cell, text); });
    connect(widget, &ValueGrid::blockEmptied, this,
            [this, &handle](int cell, CellRect rect) { emptyBlock(handle, cell, rect); });
    connect(widget, &ValueGrid::leaveRequested, this, &TablePage::focusToolbar);
    grids_.push_back({&handle, widget});
    return widget;
}

ValueGrid* TablePage::grid(GridId id) const {
    for (const ShownGrid& shown : grids_)
        if (shown.handle->id == id) return shown.widget;
    return nullptr;
}

void TablePage::refresh() {
    for (const ShownGrid& shown : grids_)
        shown.widget->refresh();
}

void TablePage::resetLook() {
    // The state changes first; the grids then find the difference, repaint it and close an editor
    // whose cell went idle.
    resetPage_(host_.state());
    refresh();
}

void TablePage::focusFirstCellInUse() {
    for (const ShownGrid& shown : grids_)
        if (shown.widget->focusFirstCellInUse()) return;
}

FieldRef TablePage::editedCell() const {
    for (const ShownGrid& shown : grids_)
        if (shown.widget->cellHasFocus()) return {shown.handle->field, shown.widget->currentCell()};
    return {};
}

void TablePage::focusField(FieldRef field) {
    // An idle cell or an index out of range leaves the focus where it is.
    for (const ShownGrid& shown : grids_)
        if (shown.handle->field == field.field) shown.widget->focusCell(field.index);
}

QString TablePage::placeOf(FieldRef field) const {
    for (const ShownGrid& shown : grids_) {
        if (shown.handle->field != field.field) continue;
        const int steps = shown.handle->steps;
        // Cells are numbered column by column: with 10 steps, index 25 is column 2, step index 5,
        // told as step 6.
        return tr("%1, step %2, %3")
            .arg(name())
            .arg(field.index % steps + 1)
            .arg(shown.widget->columnLabel(field.index / steps));
    }
    return {};
}

void TablePage::editCell(const GridHandle& handle, int cell, const QString& text) {
    reportingErrors(host_, [&] {
        // Made inside the guarded work, so that an exception fails the step before the catch shows
        // its message.
        const StepScope step(host_, *this, {handle.field, cell}, StepKind::Typing);
        EditingState& state = host_.state();
        editGridCell(handle.cells(state), static_cast<std::size_t>(handle.steps),
                     static_cast<std::size_t>(cell), text.toStdString(), handle.buildRunning(state));
        refresh();
        // The cell is read back after the edit, so that the typed text is set against what was
        // kept.
        accessibility::sayKeptAs(
            *grid(handle.id), text,
            QString::fromStdString(handle.cells(state)[static_cast<std::size_t>(cell)].text));
    });
}

void TablePage::pasteBlock(const GridHandle& handle, int cell, const QString& text) {
    reportingErrors(host_, [&] {
        const StepScope step(host_, *this, {handle.field, cell}, StepKind::Edit);
        EditingState& state = host_.state();
        // A copy, because the handle's span shows the new values once the paste has run.
        const std::vector<Cell> before(handle.cells(state).begin(), handle.cells(state).end());
        host_.tell(pasteCellBlock(handle.cells(state), static_cast<std::size_t>(handle.steps),
                                  static_cast<std::size_t>(cell), text.toStdString(),
                                  handle.buildRunning(state)));
        refresh();
        accessibility::announce(*this, pasteOutcome(handle, before));
    });
}

void TablePage::emptyBlock(const GridHandle& handle, int cell, CellRect rect) {
    reportingErrors(host_, [&] {
        // `cell` is the one being edited, which can be any corner of `rect`; the step records it
        // rather than the top left.
        const StepScope step(host_, *this, {handle.field, cell}, StepKind::Edit);
        EditingState& state = host_.state();
        emptyCellBlock(handle.cells(state), static_cast<std::size_t>(handle.steps), rect,
                       handle.buildRunning(state));
        refresh();
    });
}

QString TablePage::pasteOutcome(const GridHandle& handle, const std::vector<Cell>& before) const {
    const std::span<const Cell> after = handle.cells(host_.state());
    const auto steps = static_cast<std::size_t>(handle.steps);
    // The smallest rectangle around the cells that differ, not the block pasted: with 10 steps,
    // changes at 12 and 25 span columns 1 to 2 and step indexes 2 to 5, spoken as 4 steps by 2
    // columns from step 3.
    std::optional<CellRect> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        const std::size_t column = i / steps, step = i % steps;
        if (!changed) changed = CellRect{column, step, column, step};
        changed->firstColumn = std::min(changed->firstColumn, column);
        changed->lastColumn = std::max(changed->lastColumn, column);
        changed->firstStep = std::min(changed->firstStep, step);
        changed->lastStep = std::max(changed->lastStep, step);
    }
    if (!changed) return QStringLiteral("pasted, nothing changed");
    const auto count = [](std::size_t n, const char* what) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what), n == 1 ? "" : "s");
    };
    return QStringLiteral("pasted %1 by %2 from step %3 of %4")
        .arg(count(changed->lastStep - changed->firstStep + 1, "step"),
             count(changed->lastColumn - changed->firstColumn + 1, "column"))
        .arg(changed->firstStep + 1)
        .arg(grid_accessibility::columnName(*grid(handle.id), static_cast<int>(changed->firstColumn)));
}

}  // namespace kd4
