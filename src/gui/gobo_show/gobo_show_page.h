#pragma once

#include "gui/widgets/page.h"
#include "gui/widgets/value_grid.h"

namespace kd4 {

// The Gobo/Show page: five gobo columns of 24 steps and four show columns of 12 steps.
class TForm3 : public Page {
    Q_OBJECT
public:
    explicit TForm3(PageHost& host);

    void refresh() override;
    void resetLook() override;
    void focusField(FieldRef field) override;
    void focusFirstCellInUse() override;

    ValueGrid* goboGrid;  // MyLists under Memos1, beside Editssss
    ValueGrid* showGrid;  // MyListss under Memos2, beside Edits4

private slots:
    // The user changed cell `cell` of the sending grid: MyLists or MyListss.
    void Memo1Change(int cell, const QString& text);
    // The user pasted a block of values into cell `cell` of the sending grid.
    void pasteIntoCells(int cell, const QString& text);

private:
    struct GridCells {
        std::span<Cell> cells;
        std::size_t steps;
        Field field;
    };
    // The cells of the grid that sent a signal.
    GridCells cellsOf(const QObject* grid);
};

}  // namespace kd4
