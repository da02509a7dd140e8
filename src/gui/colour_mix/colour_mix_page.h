#pragma once

#include <QLineEdit>

#include "gui/widgets/page.h"
#include "gui/widgets/value_grid.h"

namespace kd4 {

// The colour-mix page: 24 columns (four groups of R, G, B, W, A, U) of 24 steps.
class TForm2 : public Page {
    Q_OBJECT
public:
    explicit TForm2(PageHost& host);

    void refresh() override;
    void resetLook() override;
    void focusField(FieldRef field) override;
    void focusFirstCellInUse() override;

    ValueGrid* grid;    // the cells of MyList under the headers of Memos, beside the row numbers Editsss
    QLineEdit* Memo25;  // the corner box: takes a value like a cell, and nothing reads it

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    // The user changed cell `cell` of MyList.
    void Memo25Change(int cell, const QString& text);
    // The user pasted a block of values into cell `cell` of MyList.
    void pasteIntoCells(int cell, const QString& text);
};

}  // namespace kd4
