/*
 * Ranks library entries against typed words. add turns each entry once into folded letters with
 * marked word edges, and find reduces the query to folded letters too, so that matching is a plain
 * substring search. The results are positions in the order of adding, so a caller that looks them
 * up in its own list must keep that list in the same order.
 */
#include "library/library_search.h"

#include <algorithm>

#include <QStringList>

namespace kd4 {

namespace {

// Whole words before a word's start before inside a word; within one kind, the model before the
// maker before the type.
constexpr int kMatchKinds = 3;
constexpr int kModelWeight = 2;
constexpr int kMakerWeight = 1;
constexpr int kTypeWeight = 0;

QString lettersOf(const QString& word) {
    QString letters;
    for (const QChar c : word.toCaseFolded())
        if (c.isLetterOrNumber()) letters += c;
    return letters;
}

QStringList wordsOf(const QString& query) {
    QStringList words;
    // A word of punctuation alone, such as "-", is left with no letters and is dropped, so it does
    // not narrow the search.
    for (const QString& typed : query.split(QChar(u' '), Qt::SkipEmptyParts))
        if (const QString letters = lettersOf(typed); !letters.isEmpty()) words << letters;
    return words;
}

}  // namespace

LibrarySearch::LibrarySearch(const std::vector<LibraryEntry>& entries) {
    entries_.reserve(entries.size());
    for (const LibraryEntry& entry : entries)
        add(entry);
}

void LibrarySearch::add(const LibraryEntry& entry) {
    entries_.push_back({fieldOf(entry.model), fieldOf(entry.maker), fieldOf(entry.type),
                        entry.maker.toCaseFolded(), entry.model.toCaseFolded(), entry.path});
}

// "Z-1520" becomes the letters "z1520" with edges before the z, before the 1 and at the end.
LibrarySearch::Field LibrarySearch::fieldOf(const QString& text) {
    Field field;
    bool apart = true;  // a word begins at the next letter or digit
    QChar last;
    for (const QChar c : text) {
        if (!c.isLetterOrNumber()) {
            apart = true;
            continue;
        }
        const bool turns =
            !last.isNull() && (last.isDigit() != c.isDigit() || (last.isLower() && c.isUpper()));
        field.wordEdge.push_back(apart || turns);
        // A letter may fold into more than one ("ß" into "ss"); the edge stays before the first.
        const QString folded = QString(c).toCaseFolded();
        field.letters += folded;
        for (qsizetype i = 1; i < folded.size(); ++i)
            field.wordEdge.push_back(false);
        apart = false;
        last = c;
    }
    // The closing edge lets a match that runs to the end of the text count as ending a word.
    field.wordEdge.push_back(true);
    return field;
}

// Tries each place where the word occurs and keeps the best: "spot" in "Spotlight Spot" gives 2 at
// the first place and 3 at the second. The word must not be empty, which wordsOf ensures.
int LibrarySearch::matchOf(const Field& field, const QString& word) {
    int best = 0;
    for (qsizetype at = field.letters.indexOf(word); at >= 0 && best < 3;
         at = field.letters.indexOf(word, at + 1)) {
        const bool starts = field.wordEdge[at];
        const bool ends = field.wordEdge[at + word.size()];
        best = std::max(best, starts && ends ? 3 : starts ? 2 : 1);
    }
    return best;
}

std::vector<std::size_t> LibrarySearch::find(const QString& query) const {
    const QStringList words = wordsOf(query);
    std::vector<int> scores(entries_.size(), 0);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Searched& entry = entries_[i];
        int score = 0;
        bool all = true;
        for (const QString& word : words) {
            // The weight only decides between matches of the same kind: a whole word in the type
            // gives 3 * 3 + 0 = 9, a word's start in the model 2 * 3 + 2 = 8.
            const int best = std::max({matchOf(entry.model, word) * kMatchKinds + kModelWeight,
                                       matchOf(entry.maker, word) * kMatchKinds + kMakerWeight,
                                       matchOf(entry.type, word) * kMatchKinds + kTypeWeight});
            // The weights alone reach 2 at most, so less than 3 means that no field holds the
            // word.
            if (best < kMatchKinds) {
                all = false;
                break;
            }
            score += best;
        }
        if (!all) continue;
        scores[i] = score;
        found.push_back(i);
    }
    // The path decides last, so that entries alike in score, maker and model keep a fixed order.
    std::sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) {
        const Searched& x = entries_[a];
        const Searched& y = entries_[b];
        if (scores[a] != scores[b]) return scores[a] > scores[b];
        if (const int c = x.makerSort.compare(y.makerSort); c != 0) return c < 0;
        if (const int c = x.modelSort.compare(y.modelSort); c != 0) return c < 0;
        return x.path < y.path;
    });
    return found;
}

}  // namespace kd4
