#pragma once

#include <vector>

#include "core/state/grid_catalogue.h"
#include "gui/widgets/page.h"
#include "gui/widgets/value_grid.h"

namespace kd4 {

// What the three table pages share: their value grids, each shown from its handle, the cell edit,
// block paste and block emptying of every grid (each a step of its own, with whatever it throws
// shown in the error box), the focus moves into the grids, the refresh and the idle look. A page
// adds its grids and keeps only its layout and what is its own.
class TablePage : public Page {
    Q_OBJECT
public:
    void refresh() override;
    void resetLook() override;
    void focusField(FieldRef field) override;
    void focusFirstCellInUse() override;
    FieldRef editedCell() const override;
    QString placeOf(FieldRef field) const override;

    // The page's grid of `id`, or nullptr when the page does not show it.
    ValueGrid* grid(GridId id) const;

protected:
    // resetPage: the page's rule that gives its grids their idle look.
    TablePage(PageHost& host, PageKind kind, QSize clientSize, void (*resetPage)(EditingState&));

    // Shows the grid of `handle`, laid out as `layout` says (its step count the handle's); focus
    // moves through the grids in the order they were added.
    ValueGrid* addGrid(const GridHandle& handle, GridLayout layout, QStringList columnLabels);

private:
    // The user typed into cell `cell` of a grid, pasted a block there, or emptied a block from there.
    void editCell(const GridHandle& handle, int cell, const QString& text);
    void pasteBlock(const GridHandle& handle, int cell, const QString& text);
    void emptyBlock(const GridHandle& handle, int cell, CellRect rect);
    // What a paste changed, in words, for a screen reader.
    QString pasteOutcome(const GridHandle& handle, const std::vector<Cell>& before) const;

    struct ShownGrid {
        const GridHandle* handle;
        ValueGrid* widget;
    };
    std::vector<ShownGrid> grids_;
    void (*resetPage_)(EditingState&);
};

}  // namespace kd4
