#pragma once

#include <QLineEdit>

#include "gui/widgets/table_page.h"

namespace kd4 {

// The colour-mix page: 24 columns (four groups of R, G, B, W, A, U) of 24 steps.
class ColourMixPage : public TablePage {
    Q_OBJECT
public:
    explicit ColourMixPage(PageHost& host);

    ValueGrid* grid;       // the cells of colourMixCells under colourMixHeaders, beside the step numbers
    QLineEdit* cornerBox;  // the corner box: takes a value like a cell, and nothing reads it

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kd4
