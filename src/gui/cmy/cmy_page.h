#pragma once

#include "gui/widgets/page.h"
#include "gui/widgets/value_grid.h"

namespace kd4 {

// The CMY page: the CMY grid (four groups of C, M, Y) and the colour-wheel grid, 24 steps each.
class TForm4 : public Page {
    Q_OBJECT
public:
    explicit TForm4(PageHost& host);

    void refresh() override;
    void resetLook() override;
    void focusField(FieldRef field) override;
    void focusFirstCellInUse() override;

    ValueGrid* cmyGrid;    // MyList1 under Memoss5, beside Edits01
    ValueGrid* wheelGrid;  // MyList2 under Memos4, beside Edits02

private slots:
    // The user changed cell `cell` of the sending grid: MyList1 or MyList2.
    void Memo2Change(int cell, const QString& text);
    // The user pasted a block of values into cell `cell` of the sending grid.
    void pasteIntoCells(int cell, const QString& text);

private:
    struct GridCells {
        std::span<Cell> cells;
        Field field;
    };
    // The cells of the grid that sent a signal.
    GridCells cellsOf(const QObject* grid);
};

}  // namespace kd4
