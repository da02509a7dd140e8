/*
 * Declares a Page built on an Editor, with its own refresh.
 */
#pragma once

#include "app/page.h"

namespace kd4 {

class TForm4 : public Page {
    Q_OBJECT
public:
    explicit TForm4(Editor& editor);

    void refresh() override;
};

}  // namespace kd4
