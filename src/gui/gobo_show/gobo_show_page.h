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

    ValueGrid* goboGrid;  // MyLists under Memos1, beside Editssss
    ValueGrid* showGrid;  // MyListss under Memos2, beside Edits4

private slots:
    // The user changed cell `cell` of the sending grid: MyLists or MyListss.
    void Memo1Change(int cell, const QString& text);
};

}  // namespace kd4
