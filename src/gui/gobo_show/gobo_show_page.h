#pragma once

#include "gui/widgets/table_page.h"

namespace kd4 {

// The Gobo/Show page: five gobo columns of 24 steps and four show columns of 12 steps.
class TForm3 : public TablePage {
    Q_OBJECT
public:
    explicit TForm3(PageHost& host);

    ValueGrid* goboGrid;  // MyLists under Memos1, beside Editssss
    ValueGrid* showGrid;  // MyListss under Memos2, beside Edits4
};

}  // namespace kd4
