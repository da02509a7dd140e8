/*
 * Passes kind and size to Page; refreshing it changes nothing.
 */
#include "colour_mix/colour_mix_page.h"

namespace kd4 {

TForm2::TForm2(Editor& editor) : Page(editor, Kind::ColourMix, QSize(1000, 703)) {}

void TForm2::refresh() {}

}  // namespace kd4
