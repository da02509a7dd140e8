#pragma once

#include <cstddef>
#include <vector>

#include <QString>

#include "library/library_entry.h"

namespace kd4 {

// The search of the fixture library. Every word typed must be found in the maker, the model or the
// type, in any order and letter case; spaces, dashes and dots inside words do not count, so that
// "colorspot" finds "Color Spot" and "z1520" finds "Z-1520". The best matches come first: a word
// that is a whole word of the text before one that begins a word, before one inside a word; the
// model before the maker before the type; then by maker and model.
class LibrarySearch {
public:
    LibrarySearch() = default;
    explicit LibrarySearch(const std::vector<LibraryEntry>& entries);

    // Takes one more entry, the next index.
    void add(const LibraryEntry& entry);

    // The indexes of the entries that match the words of `query`, best first; every entry, by maker
    // and model, when it has no word.
    std::vector<std::size_t> find(const QString& query) const;

private:
    // One field as the search sees it: its letters and digits in folded case, with the places where
    // a word begins or ends (between words, and where letters turn into digits or a capital follows
    // a small letter).
    struct Field {
        QString letters;
        std::vector<bool> wordEdge;  // letters.size() + 1 places
    };
    struct Searched {
        Field model;
        Field maker;
        Field type;
        QString makerSort;
        QString modelSort;
        QString path;
    };
    static Field fieldOf(const QString& text);
    // How well a typed word matches the field: 0 not at all, 1 inside a word, 2 at a word's start,
    // 3 as whole words.
    static int matchOf(const Field& field, const QString& word);

    std::vector<Searched> entries_;
};

}  // namespace kd4
