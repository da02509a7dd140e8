#include "import/definition_capabilities.h"

#include <algorithm>

#include <QRegularExpression>

#include "import/definition_words.h"

namespace kd4 {

namespace {

constexpr QStringView kColourNames =
    u"red|green|blue|yellow|cyan|magenta|amber|orange|pink|purple|violet|lavender|lime|uv|white|"
    u"turquoise|aqua|gold|rose|salmon|indigo|mint|teal|brown|coral|congo|cto|ctb|ctc|minus|plus|"
    u"warm|cold|cool|straw|peach|mauve|lilac|fuchsia|magnta|blu|grn|ylw";

// Words that make a range play its slot in motion, that make it no slot at all whatever its preset,
// and that a range naming its slot only in its text does not carry.
constexpr QStringView kMotion = u"shake|shaking|shak|shk|wobble|vibrat|bounce";
// A range that turns the wheel at a speed, or moves from one slot to the next ("Color 1 -> Color
// 2"), stops on none.
constexpr QStringView kNotASlot =
    u"rainbow|random|continuous|cw|ccw|clockwise|counterclockwise|sound|auto|program|chase|fade|reset|"
    u"strobe|rotation|speed|->|\u2192";
constexpr QStringView kNotInText = u"rotat|spin|speed|effect|jump|macro";
// Words of a slot's text that say how the wheel gets there, not which slot it is.
constexpr QStringView kHow =
    u"to|index|stepped|step|static|fixed|rotating|fast|slow|gobo|colour|color|pattern|wheel";

// A scroll stops on no slot, unless it steps from one to the next.
bool scrollsPast(const QStringList& words, const QString& lower) {
    return says(words, lower, u"scroll") && !says(words, lower, u"stepped|step|steps");
}

QString compact(const QStringList& words) {
    return words.join(QString());
}

int colourWordsIn(const QStringList& words) {
    int count = 0;
    for (const QString& word : words)
        if (says(QStringList{word}, word, kColourNames)) ++count;
    return count;
}

// The open position of a wheel, however the file puts it: "Open", "Open/white", "Open/hole",
// "White/Open", "No gobo"; on a colour wheel "White" alone too.
bool isOpenPosition(const QStringList& words, Wheel wheel) {
    if (words.isEmpty()) return false;
    if (wheel == Wheel::Colour && words.size() == 1 && words.front() == u"white") return true;
    const bool open = words.contains(u"open") || (words.size() == 2 && words.front() == u"no");
    const auto plain = [](const QString& word) {
        return word == u"open" || word == u"white" || word == u"hole" || word == u"clear" ||
               word == u"empty" || word == u"no" || word == u"gobo" || word == u"colour" ||
               word == u"color" || word == u"position" || word == u"slot" || word == u"wheel";
    };
    return open && std::all_of(words.begin(), words.end(), plain);
}

// Half positions between two colours ("Red/Green", "Half blue", "Red + Yellow"); a colour named by
// two words ("Lime Green", "Congo Blue", "Deep Red") is one slot.
bool isSplitColour(const QStringList& words, const QString& lower) {
    if (says(words, lower, u"half|split|between")) return true;
    static const QRegularExpression separator(QStringLiteral("[/&+>,|]| - |\\band\\b|\\bto\\b"));
    return colourWordsIn(words) > 1 && lower.contains(separator);
}

}  // namespace

bool meansNothing(const DefinitionCapability& capability) {
    static const QRegularExpression nothing(
        QStringLiteral("^(no\\b|off$|none$|stop$|blackout$|nothing|unused|not used|reserved)"),
        QRegularExpression::CaseInsensitiveOption);
    return capability.preset == u"NoFunction" || nothing.match(capability.text).hasMatch();
}

// A text that says the shutter is closed, whatever the preset says.
bool saysClosed(const DefinitionCapability& capability) {
    return says(capability.text, u"close|closed|blackout|dark");
}

bool opensTheShutter(const DefinitionCapability& capability) {
    if (saysClosed(capability)) return false;
    if (capability.preset == u"ShutterOpen" || capability.preset == u"LampOn") return true;
    if (!capability.preset.isEmpty()) return false;
    static const QRegularExpression open(
        QStringLiteral(
            "^(no function|no strobe|nothing|on|full on|off$|strobe off$|(shutter |strobe |led |light "
            "|lamp |beam |output )?(open|on))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return open.match(capability.text).hasMatch() &&
           !says(capability.text, u"close|closing|pulse|slow|fast|random|ramp|sound|effect|speed|hz");
}

bool closesTheShutter(const DefinitionCapability& capability) {
    if (capability.preset == u"ShutterClose" || capability.preset == u"LampOff" || saysClosed(capability))
        return true;
    if (!capability.preset.isEmpty()) return false;
    // "LED off", "Light off"; a lone "Off" of a strobe stops the strobe, the light stays on.
    const QStringList words = wordsOf(capability.text);
    return words.size() > 1 && words.back() == u"off" &&
           says(words, capability.text.toLower(), u"led|lamp|light|output|beam|shutter|dimmer");
}

bool isAutomatic(const DefinitionCapability& capability) {
    return says(capability.text,
                u"auto|movement|move|moving|speed|program|wave|circle|rotat|dynamic|macro|random|sound|"
                u"effect|scan|pattern|show|shake|swing|bounce|sequence|chase");
}

bool isManual(const DefinitionCapability& capability) {
    if (meansNothing(capability)) return false;
    // "(fixed) Movement": a position held, whatever word of motion follows.
    if (says(capability.text, u"manual|fixed|static") &&
        !says(capability.text, u"auto|speed|random|sound|program|rotat|animated"))
        return true;
    return !isAutomatic(capability) &&
           says(capability.text, u"manual|position|pos|fixed|static|angle|degree|°|pan|tilt|x|y");
}

bool isRest(const DefinitionCapability& capability, bool turns) {
    static const QRegularExpression rest(
        QStringLiteral("^(no (function|effect|macro|program|show|pattern|fx)|off$|none$|nothing|idle|"
                       "standby)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression still(QStringLiteral("^(no rotation|stop|stopped)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return capability.preset == u"NoFunction" || rest.match(capability.text).hasMatch() ||
           (turns && (capability.preset == u"RotationStop" || still.match(capability.text).hasMatch()));
}

bool movesTheSlot(const DefinitionCapability& capability) {
    return capability.preset == u"GoboShakeMacro" || says(capability.text, kMotion);
}

QString slotOf(const DefinitionCapability& capability, Wheel wheel) {
    if (capability.preset == u"ColorDoubleMacro") return {};
    const QString lower = capability.text.toLower();
    QStringList words = wordsOf(capability.text);
    // A wheel's slots carry a gobo's or a colour's preset, whichever the file gave them.
    const bool chosen = capability.preset == u"GoboMacro" || capability.preset == u"GoboShakeMacro" ||
                        capability.preset == u"ColorMacro";
    // A range that shakes, scrolls or turns plays slots; it stops on none. A rainbow's picture is the
    // wheel turning.
    if (says(words, lower, kNotASlot) || scrollsPast(words, lower) || movesTheSlot(capability) ||
        capability.picture.contains(u"rainbow", Qt::CaseInsensitive))
        return {};
    const bool oldPicture =
        capability.preset.isEmpty() &&
        (wheel == Wheel::Gobo ? !capability.picture.isEmpty() : capability.picture.startsWith(u'#'));
    if (!chosen && !oldPicture && !namesSlotInText(capability, wheel)) return {};
    if (isOpenPosition(words, wheel)) return QStringLiteral("open");
    if (wheel == Wheel::Colour && isSplitColour(words, lower)) return {};
    // The slot is what the text names once the words of how the wheel gets there are gone (a
    // rotating or "r" variant of a gobo is the gobo); a range without a text is named by its
    // picture.
    words.removeIf([](const QString& word) {
        const QStringList one{word};
        return word == u"r" || says(one, word, kNotInText) || says(one, word, kHow);
    });
    if (isOpenPosition(words, wheel)) return QStringLiteral("open");
    const QString name = compact(words);
    if (!name.isEmpty()) return name + u'|' + capability.picture.toLower();
    // "Gobo wheel rotating": the wheel turns, with no slot of its own.
    if (capability.picture.isEmpty() && says(capability.text, u"rotat|spin")) return {};
    return capability.picture.isEmpty() ? QStringLiteral("@%1").arg(capability.min)
                                        : capability.picture.toLower();
}

bool namesSlotInText(const DefinitionCapability& capability, Wheel wheel) {
    if (!capability.preset.isEmpty() || meansNothing(capability)) return false;
    const QString lower = capability.text.toLower();
    const QStringList words = wordsOf(capability.text);
    if (words.isEmpty() || says(words, lower, kNotASlot) || scrollsPast(words, lower) ||
        says(words, lower, kNotInText))
        return false;
    if (isOpenPosition(words, wheel)) return true;
    // "Gobo 5", "Index gobo 1", "Color 3", "Pattern 12": the wheel's word and the slot's number.
    const bool numbered = std::any_of(words.begin(), words.end(), [](const QString& word) {
        return !word.isEmpty() && word.front().isDigit();
    });
    const QStringView wheelWords =
        wheel == Wheel::Gobo ? QStringView(u"gobo|pattern|slot|image|pos|static|fixed|rotating|shaking|shake")
                             : QStringView(u"colour|color|slot|pos");
    if (numbered && says(words, lower, wheelWords)) return true;
    return wheel == Wheel::Colour && words.size() <= 3 && colourWordsIn(words) >= 1;
}

QString nameOfSlot(const DefinitionCapability& capability) {
    if (!capability.preset.isEmpty() || meansNothing(capability)) return {};
    const QString lower = capability.text.toLower();
    const QStringList words = wordsOf(capability.text);
    if (words.isEmpty() || words.size() > 3 || says(words, lower, kNotASlot) || scrollsPast(words, lower) ||
        says(words, lower, kNotInText) || says(words, lower, kMotion) ||
        says(words, lower, u"selection|select|change|mode|wheel|position|positions"))
        return {};
    return words.size() == 1 && words.front() == u"open" ? QStringLiteral("open") : compact(words);
}

}  // namespace kd4
