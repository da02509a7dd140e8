#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "library/library_entry.h"

namespace kd4 {

// The definition files below some folders, as the library knows them.
struct LibraryIndex {
    std::vector<LibraryEntry> entries;  // the definitions that read
    int unreadable = 0;                 // the files that do not read: counted, not listed
};

// What the indexing has done so far: the entries of the files read since the last report (those
// that read), and how many files of how many it has seen.
struct IndexProgress {
    std::vector<LibraryEntry> entries;
    int unreadable = 0;
    int done = 0;
    int total = 0;
};
using IndexReport = std::function<void(IndexProgress)>;

// Every ".qxf" file below the folders (in any letter case, and each file once however many folders
// reach it), each with its size and modification time; the entries' other fields are empty. A file
// that cannot be read is listed too, so that the index counts it.
std::vector<LibraryEntry> listDefinitionFiles(const QStringList& folders);

// The entries the cache file holds, keyed by path; none when it is missing, unreadable or of
// another version.
std::vector<LibraryEntry> readIndexCache(const QString& cacheFile);
// Writes the entries into the cache file (safely: the old one stays whole until the new one is).
void writeIndexCache(const QString& cacheFile, const std::vector<LibraryEntry>& entries);

// Indexes the definitions below the folders: a file whose path, size and modification time the
// cache holds is taken from it, every other one is read; the cache is written again when it
// changed. Reports after each batch of files (the first batch at once), and ends early, writing
// nothing, when `stop` is set. An empty cacheFile keeps no cache.
LibraryIndex indexLibrary(const QStringList& folders, const QString& cacheFile,
                          const IndexReport& report = {}, const std::atomic<bool>* stop = nullptr);

}  // namespace kd4
