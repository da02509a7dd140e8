#include "gui/cmy/cmy_page.h"

#include "core/cmy/cmy_builder.h"
#include "core/state/cell_block.h"
#include "core/state/cell_rules.h"
#include "gui/widgets/page_host.h"
#include "gui/widgets/step_scope.h"

namespace kd4 {

namespace {

GridLayout cmyLayout() {
    GridLayout layout;
    for (int k = 0; k < kColourGroups * kCmyKinds; ++k)
        layout.headerLefts.push_back(72 + 48 * k);
    layout.headerWidth = 41;
    layout.firstRowTop = 120;
    layout.title = QStringLiteral("CMY");
    layout.titleWidth = 49;
    return layout;
}

GridLayout wheelLayout() {
    GridLayout layout;
    layout.headerLefts = {800, 848, 896, 943};  // the last one a pixel to the left, as designed
    layout.headerWidth = 41;
    layout.rowLeft = 736;
    layout.firstRowTop = 120;
    layout.title = QStringLiteral("C_W");
    layout.titleWidth = 49;
    return layout;
}

}  // namespace

TForm4::TForm4(PageHost& host) : Page(host, Kind::Cmy, QSize(1000, 699)) {
    EditingState& state = host.state();
    cmyGrid =
        new ValueGrid(this, cmyLayout(), groupLabels(u"CMY", kColourGroups), state.MyList1, state.Memoss5);
    wheelGrid = new ValueGrid(this, wheelLayout(), numberedLabels(u"C_W", kColourGroups), state.MyList2,
                              state.Memos4);
    connect(cmyGrid, &ValueGrid::cellEdited, this, &TForm4::Memo2Change);
    connect(wheelGrid, &ValueGrid::cellEdited, this, &TForm4::Memo2Change);
    for (ValueGrid* g : {cmyGrid, wheelGrid})
        connect(g, &ValueGrid::blockPasted, this, &TForm4::pasteIntoCells);
}

void TForm4::refresh() {
    cmyGrid->refresh();
    wheelGrid->refresh();
}

void TForm4::resetLook() {
    resetCmyPage(host_.state());
    refresh();
}

void TForm4::focusFirstCellInUse() {
    cmyGrid->focusFirstCellInUse() || wheelGrid->focusFirstCellInUse();
}

void TForm4::focusField(FieldRef field) {
    if (field.field == Field::CmyCell) cmyGrid->focusCell(field.index);
    if (field.field == Field::WheelCell) wheelGrid->focusCell(field.index);
}

TForm4::GridCells TForm4::cellsOf(const QObject* grid) {
    EditingState& state = host_.state();
    if (grid == wheelGrid) return {state.MyList2, Field::WheelCell};
    return {state.MyList1, Field::CmyCell};
}

void TForm4::Memo2Change(int cell, const QString& text) {
    const GridCells target = cellsOf(sender());
    const StepScope step(host_, *this, {target.field, cell}, StepKind::Typing);
    editGridCell(target.cells, kSteps, static_cast<std::size_t>(cell), text.toStdString(),
                 host_.state().cut_3 != 0);
    refresh();
}

void TForm4::pasteIntoCells(int cell, const QString& text) {
    const GridCells target = cellsOf(sender());
    const StepScope step(host_, *this, {target.field, cell}, StepKind::Edit);
    host_.tell(pasteCellBlock(target.cells, kSteps, static_cast<std::size_t>(cell), text.toStdString(),
                              host_.state().cut_3 != 0));
    refresh();
}

}  // namespace kd4
