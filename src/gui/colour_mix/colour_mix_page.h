#pragma once

#include <QLineEdit>

#include "gui/widgets/table_page.h"

namespace kd4 {

// The colour-mix page: 24 columns (four groups of R, G, B, W, A, U) of 24 steps.
class TForm2 : public TablePage {
    Q_OBJECT
public:
    explicit TForm2(PageHost& host);

    ValueGrid* grid;    // the cells of MyList under the headers of Memos, beside the row numbers Editsss
    QLineEdit* Memo25;  // the corner box: takes a value like a cell, and nothing reads it

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kd4
