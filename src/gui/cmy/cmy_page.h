#pragma once

#include "gui/widgets/table_page.h"

namespace kd4 {

// The CMY page: the CMY grid (four groups of C, M, Y) and the colour-wheel grid, 24 steps each.
class TForm4 : public TablePage {
    Q_OBJECT
public:
    explicit TForm4(PageHost& host);

    ValueGrid* cmyGrid;    // MyList1 under Memoss5, beside Edits01
    ValueGrid* wheelGrid;  // MyList2 under Memos4, beside Edits02
};

}  // namespace kd4
