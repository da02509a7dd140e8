#include "gui/widgets/caption_font.h"

#include <QFontInfo>
#include <QStringList>

namespace kd4 {

QFont captionFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(13);
    font.setBold(true);
    // Unhinted: the hinter measures every glyph of a face when it first draws from it, which for the
    // Chinese face was most of the start-up; at 13 bold pixels the hinting hardly shows.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Named, the full-width colon always comes from this face, whichever face the system would rank
    // first for it (Qt still makes its fallback lookup once). The first family
    // is the one the base resolves to, not an alias such as "Sans Serif": a list of families is
    // matched face by face, and an alias would match none and leave the whole caption to the second.
    // The base's face is loaded already; resolving the bold one would load a face that is not used.
    font.setFamilies({QFontInfo(base).family(), QStringLiteral("WenQuanYi Micro Hei")});
    return font;
}

}  // namespace kd4
