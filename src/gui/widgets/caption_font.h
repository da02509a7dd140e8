#pragma once

#include <QFont>

namespace kd4 {

// The face of every caption: the toolbar buttons, the fixture line and the channel table's
// headings. Bold 13 px, in the widget's own family.
QFont captionFont(const QFont& base);

}  // namespace kd4
