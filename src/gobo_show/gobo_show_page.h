/*
 * Declares a page made from an Editor, with its own refresh().
 */
#pragma once

#include "app/page.h"

namespace kd4 {

class TForm3 : public Page {
    Q_OBJECT
public:
    explicit TForm3(Editor& editor);

    void refresh() override;
};

}  // namespace kd4
