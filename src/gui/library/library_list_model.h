#pragma once

#include <cstddef>
#include <vector>

#include <QAbstractListModel>

#include "library/library_entry.h"
#include "library/library_search.h"

namespace kd4 {

// The library window's list: the entries that match the search, best first. Each row says the
// maker, model, type and the modes that fit, also to a screen reader; a row without a fitting mode
// is greyed, and its tip says why.
class LibraryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LibraryListModel(QObject* parent = nullptr);

    // More entries, as the index finds them; the rows follow the search.
    void add(std::vector<LibraryEntry> entries);
    // No entry, before the folders are indexed again.
    void clear();
    void search(const QString& query);

    // The entry of a row.
    const LibraryEntry& entryAt(int row) const { return entries_[shown_[static_cast<std::size_t>(row)]]; }
    int entryCount() const { return static_cast<int>(entries_.size()); }
    // The row that shows the file, or -1.
    int rowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<LibraryEntry> entries_;
    LibrarySearch search_;
    QString query_;
    std::vector<std::size_t> shown_;  // indexes into entries_, row by row
};

}  // namespace kd4
