#pragma once

#include "gui/widgets/table_page.h"

namespace kd4 {

// The CMY page: the CMY grid (four groups of C, M, Y) and the colour-wheel grid, 24 steps each.
class CmyPage : public TablePage {
    Q_OBJECT
public:
    explicit CmyPage(PageHost& host);

    ValueGrid* cmyGrid;    // cmyCells under cmyHeaders, beside the step numbers
    ValueGrid* wheelGrid;  // wheelCells under wheelHeaders, beside the step numbers
};

}  // namespace kd4
