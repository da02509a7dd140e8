/*
 * Fixes the page's kind and size; a refresh changes nothing.
 */
#include "gobo_show/gobo_show_page.h"

namespace kd4 {

TForm3::TForm3(Editor& editor) : Page(editor, Kind::GoboShow, QSize(1000, 704)) {}

void TForm3::refresh() {}

}  // namespace kd4
