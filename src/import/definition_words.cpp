#include "import/definition_words.h"

namespace kd4 {

namespace {

enum class Kind { Other, Lower, Upper, Digit };

Kind kindOf(QChar c) {
    if (c.isDigit()) return Kind::Digit;
    if (c.isUpper()) return Kind::Upper;
    if (c.isLetter()) return Kind::Lower;
    return Kind::Other;
}

bool isWordTerm(QStringView term) {
    for (const QChar c : term)
        if (!c.isLetterOrNumber()) return false;
    return !term.isEmpty();
}

bool termHolds(const QStringList& words, const QString& lowerText, QStringView term) {
    if (!isWordTerm(term)) return lowerText.contains(term);
    for (const QString& word : words)
        if (word.startsWith(term)) return true;
    return false;
}

}  // namespace

QStringList wordsOf(const QString& text) {
    QStringList words;
    QString word;
    Kind previous = Kind::Other;
    for (const QChar c : text) {
        const Kind kind = kindOf(c);
        const bool breaks = kind == Kind::Other || (previous == Kind::Lower && kind == Kind::Upper) ||
                            ((previous == Kind::Digit) != (kind == Kind::Digit));
        if (breaks && !word.isEmpty()) {
            words.append(word);
            word.clear();
        }
        if (kind != Kind::Other) word += c.toLower();
        previous = kind;
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

bool says(const QStringList& words, const QString& lowerText, QStringView pattern) {
    for (const QStringView group : pattern.split(u'+')) {
        bool holds = false;
        for (const QStringView term : group.split(u'|'))
            holds = holds || termHolds(words, lowerText, term);
        if (!holds) return false;
    }
    return true;
}

bool says(const QString& text, QStringView pattern) {
    return says(wordsOf(text), text.toLower(), pattern);
}

}  // namespace kd4
