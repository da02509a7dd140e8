#include "gui/widgets/table_page.h"

#include "core/state/cell_block.h"
#include "core/state/cell_rules.h"
#include "gui/widgets/page_host.h"
#include "gui/widgets/slot_errors.h"
#include "gui/widgets/step_scope.h"

namespace kd4 {

TablePage::TablePage(PageHost& host, Kind kind, QSize clientSize, void (*resetPage)(EditingState&))
    : Page(host, kind, clientSize), resetPage_(resetPage) {}

ValueGrid* TablePage::addGrid(const GridHandle& handle, GridLayout layout, QStringList columnLabels) {
    EditingState& state = host_.state();
    layout.steps = handle.steps;
    auto* widget = new ValueGrid(this, std::move(layout), std::move(columnLabels), handle.cells(state),
                                 handle.headers(state));
    connect(widget, &ValueGrid::cellEdited, this,
            [this, &handle](int cell, const QString& text) { editCell(handle, cell, text); });
    connect(widget, &ValueGrid::blockPasted, this,
            [this, &handle](int cell, const QString& text) { pasteBlock(handle, cell, text); });
    connect(widget, &ValueGrid::blockEmptied, this,
            [this, &handle](int cell, CellRect rect) { emptyBlock(handle, cell, rect); });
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
    for (const ShownGrid& shown : grids_)
        if (shown.handle->field == field.field) shown.widget->focusCell(field.index);
}

QString TablePage::placeOf(FieldRef field) const {
    for (const ShownGrid& shown : grids_) {
        if (shown.handle->field != field.field) continue;
        const int steps = shown.handle->steps;
        return tr("%1, step %2, %3")
            .arg(name())
            .arg(field.index % steps + 1)
            .arg(shown.widget->columnLabel(field.index / steps));
    }
    return {};
}

void TablePage::editCell(const GridHandle& handle, int cell, const QString& text) {
    reportingErrors(host_, [&] {
        const StepScope step(host_, *this, {handle.field, cell}, StepKind::Typing);
        EditingState& state = host_.state();
        editGridCell(handle.cells(state), static_cast<std::size_t>(handle.steps),
                     static_cast<std::size_t>(cell), text.toStdString(), handle.buildRunning(state));
        refresh();
    });
}

void TablePage::pasteBlock(const GridHandle& handle, int cell, const QString& text) {
    reportingErrors(host_, [&] {
        const StepScope step(host_, *this, {handle.field, cell}, StepKind::Edit);
        EditingState& state = host_.state();
        host_.tell(pasteCellBlock(handle.cells(state), static_cast<std::size_t>(handle.steps),
                                  static_cast<std::size_t>(cell), text.toStdString(),
                                  handle.buildRunning(state)));
        refresh();
    });
}

void TablePage::emptyBlock(const GridHandle& handle, int cell, CellRect rect) {
    reportingErrors(host_, [&] {
        const StepScope step(host_, *this, {handle.field, cell}, StepKind::Edit);
        EditingState& state = host_.state();
        emptyCellBlock(handle.cells(state), static_cast<std::size_t>(handle.steps), rect,
                       handle.buildRunning(state));
        refresh();
    });
}

}  // namespace kd4
