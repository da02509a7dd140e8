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
    if (!isWordTerm(term)) return lowerText.contains(term, Qt::CaseInsensitive);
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
            if (words.size() == kMostWordsRead) return words;
        }
        if (kind != Kind::Other) word += c.toLower();
        previous = kind;
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

namespace {

// Walks the pattern in place: it is read for every rule and every channel. Gives each group's
// first term that holds to `said`, when there is one; stops at the first group that does not hold.
template <typename Said>
bool walk(const QStringList& words, const QString& lowerText, QStringView pattern, Said said) {
    for (qsizetype group = 0; group <= pattern.size();) {
        qsizetype groupEnd = pattern.indexOf(u'+', group);
        if (groupEnd < 0) groupEnd = pattern.size();
        bool holds = false;
        for (qsizetype term = group; !holds && term <= groupEnd;) {
            qsizetype termEnd = pattern.indexOf(u'|', term);
            if (termEnd < 0 || termEnd > groupEnd) termEnd = groupEnd;
            const QStringView text = pattern.sliced(term, termEnd - term);
            holds = termHolds(words, lowerText, text);
            if (holds) said(text);
            term = termEnd + 1;
        }
        if (!holds) return false;
        group = groupEnd + 1;
    }
    return true;
}

}  // namespace

bool says(const QStringList& words, const QString& lowerText, QStringView pattern) {
    return walk(words, lowerText, pattern, [](QStringView) {});
}

QStringList termsSaid(const QStringList& words, const QString& lowerText, QStringView pattern) {
    QStringList terms;
    if (!walk(words, lowerText, pattern, [&](QStringView term) { terms.append(term.toString()); })) return {};
    return terms;
}

bool says(const QString& text, QStringView pattern) {
    // The text's case does not matter to a part of it: it is compared in any case.
    return says(wordsOf(text), text, pattern);
}

}  // namespace kd4
