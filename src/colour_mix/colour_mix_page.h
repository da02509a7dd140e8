/*
 * Declares a Page built on an Editor, overriding its refresh.
 */
#pragma once

#include "app/page.h"

namespace kd4 {

class TForm2 : public Page {
    Q_OBJECT
public:
    explicit TForm2(Editor& editor);

    void refresh() override;
};

}  // namespace kd4
