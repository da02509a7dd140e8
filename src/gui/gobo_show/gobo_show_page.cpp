#include "gui/gobo_show/gobo_show_page.h"

#include "core/gobo_show/gobo_show_builder.h"
#include "core/state/cell_block.h"
#include "core/state/cell_rules.h"
#include "gui/widgets/page_host.h"
#include "gui/widgets/step_scope.h"

namespace kd4 {

namespace {

GridLayout tableLayout(int left, int columns, int steps, const QString& title) {
    GridLayout layout;
    for (int k = 0; k < columns; ++k)
        layout.headerLefts.push_back(left + 80 + 48 * k);
    layout.headerWidth = 41;
    layout.rowLeft = left;
    layout.steps = steps;
    layout.title = title;
    layout.titleWidth = 57;
    return layout;
}

}  // namespace

TForm3::TForm3(PageHost& host) : Page(host, Kind::GoboShow, QSize(1000, 704)) {
    EditingState& state = host.state();
    goboGrid = new ValueGrid(this, tableLayout(104, kGoboColumns, kSteps, QStringLiteral("Gobo")),
                             numberedLabels(u"Gobo", kGoboColumns), state.MyLists, state.Memos1);
    showGrid = new ValueGrid(this, tableLayout(616, kShowColumns, kShowSteps, QStringLiteral("Show")),
                             numberedLabels(u"Show", kShowColumns), state.MyListss, state.Memos2);
    connect(goboGrid, &ValueGrid::cellEdited, this, &TForm3::Memo1Change);
    connect(showGrid, &ValueGrid::cellEdited, this, &TForm3::Memo1Change);
    for (ValueGrid* g : {goboGrid, showGrid})
        connect(g, &ValueGrid::blockPasted, this, &TForm3::pasteIntoCells);
}

void TForm3::refresh() {
    goboGrid->refresh();
    showGrid->refresh();
}

void TForm3::resetLook() {
    resetGoboShowPage(host_.state());
    refresh();
}

void TForm3::focusFirstCellInUse() {
    goboGrid->focusFirstCellInUse() || showGrid->focusFirstCellInUse();
}

void TForm3::focusField(FieldRef field) {
    if (field.field == Field::GoboCell) goboGrid->focusCell(field.index);
    if (field.field == Field::ShowCell) showGrid->focusCell(field.index);
}

TForm3::GridCells TForm3::cellsOf(const QObject* grid) {
    EditingState& state = host_.state();
    if (grid == showGrid) return {state.MyListss, kShowSteps, Field::ShowCell};
    return {state.MyLists, kSteps, Field::GoboCell};
}

void TForm3::Memo1Change(int cell, const QString& text) {
    const GridCells target = cellsOf(sender());
    const StepScope step(host_, *this, {target.field, cell}, StepKind::Typing);
    editGridCell(target.cells, target.steps, static_cast<std::size_t>(cell), text.toStdString(),
                 host_.state().cut_2 != 0);
    refresh();
}

void TForm3::pasteIntoCells(int cell, const QString& text) {
    const GridCells target = cellsOf(sender());
    const StepScope step(host_, *this, {target.field, cell}, StepKind::Edit);
    host_.tell(pasteCellBlock(target.cells, target.steps, static_cast<std::size_t>(cell), text.toStdString(),
                              host_.state().cut_2 != 0));
    refresh();
}

}  // namespace kd4
