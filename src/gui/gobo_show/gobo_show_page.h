#pragma once

#include "gui/widgets/table_page.h"

namespace kd4 {

// The Gobo/Show page: five gobo columns of 24 steps and four show columns of 12 steps.
class GoboShowPage : public TablePage {
    Q_OBJECT
public:
    explicit GoboShowPage(PageHost& host);

    ValueGrid* goboGrid;  // goboCells under goboHeaders, beside the step numbers
    ValueGrid* showGrid;  // showCells under showHeaders, beside the step numbers
};

}  // namespace kd4
