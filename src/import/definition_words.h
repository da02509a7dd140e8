#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kd4 {

// The words of a definition's text as the import's rules read them: lower case, split at every
// character that is not a letter or digit and where a lower-case letter meets a capital or a letter
// meets a digit ("GoboRotation2" -> "gobo", "rotation", "2"); the first kMostWordsRead of them,
// which is more than any real definition's text holds (about 45), so that the rules' time does not
// grow with a text made long on purpose.
inline constexpr qsizetype kMostWordsRead = 64;
QStringList wordsOf(const QString& text);

// Whether text says what a pattern asks: groups joined by "+" must all hold, and a group holds when
// one of its "|"-separated terms does. A term of letters and digits is the start of a word ("rot"
// holds for "Rotation"); any other term ("p/t") is a part of the lower-case text.
bool says(const QString& text, QStringView pattern);

// The same for the words of a text already split, with the lower-case text beside them.
bool says(const QStringList& words, const QString& lowerText, QStringView pattern);

// What of a pattern the text says: the first term that holds of each group, in order; empty when the
// text does not say the pattern.
QStringList termsSaid(const QStringList& words, const QString& lowerText, QStringView pattern);

}  // namespace kd4
