#include "gui/widgets/caption_font.h"

namespace kd4 {

QFont captionFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(13);
    font.setBold(true);
    // Unhinted: hinting the first glyphs drawn from a face costs every start time, and at 13 bold
    // pixels the hinting hardly shows.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace kd4
