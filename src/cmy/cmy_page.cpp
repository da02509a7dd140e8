/*
 * Sets the page's kind and size; refreshing it changes nothing.
 */
#include "cmy/cmy_page.h"

namespace kd4 {

TForm4::TForm4(Editor& editor) : Page(editor, Kind::Cmy, QSize(1000, 699)) {}

void TForm4::refresh() {}

}  // namespace kd4
