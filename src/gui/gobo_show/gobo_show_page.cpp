#include "gui/gobo_show/gobo_show_page.h"

#include "core/gobo_show/gobo_show_builder.h"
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
}

void TForm3::refresh() {
    goboGrid->refresh();
    showGrid->refresh();
}

void TForm3::resetLook() {
    resetGoboShowPage(host_.state());
    refresh();
}

void TForm3::focusField(FieldRef field) {
    if (field.field == Field::GoboCell) goboGrid->focusCell(field.index);
    if (field.field == Field::ShowCell) showGrid->focusCell(field.index);
}

void TForm3::Memo1Change(int cell, const QString& text) {
    const StepScope step(host_, *this, {sender() == showGrid ? Field::ShowCell : Field::GoboCell, cell},
                         StepKind::Typing);
    EditingState& state = host_.state();
    const bool show = sender() == showGrid;
    const std::span<Cell> cells = show ? std::span<Cell>(state.MyListss) : std::span<Cell>(state.MyLists);
    editGridCell(cells, show ? kShowSteps : kSteps, static_cast<std::size_t>(cell), text.toStdString(),
                 state.cut_2 != 0);
    refresh();
}

}  // namespace kd4
