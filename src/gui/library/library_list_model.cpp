/*
 * Shows the result of a search as list rows. Entries stay in the order they came, and shown_ holds
 * their indexes row by row: with shown_ {3, 0}, row 0 is entries_[3]. Both add() and search() end
 * in a model reset, so a view loses its current row each time.
 */
#include "gui/library/library_list_model.h"

#include <QApplication>
#include <QPalette>

namespace kd4 {

LibraryListModel::LibraryListModel(QObject* parent) : QAbstractListModel(parent) {}

void LibraryListModel::add(std::vector<LibraryEntry> entries) {
    for (LibraryEntry& entry : entries) {
        // Both lists take the entry in the same order, as a search result is used as an index into
        // entries_. The search goes first, since the move empties the entry.
        search_.add(entry);
        entries_.push_back(std::move(entry));
    }
    search(query_);
}

void LibraryListModel::clear() {
    beginResetModel();
    entries_.clear();
    // query_ is kept, so entries added later are filtered by it.
    search_ = LibrarySearch();
    shown_.clear();
    endResetModel();
}

void LibraryListModel::search(const QString& query) {
    beginResetModel();
    query_ = query;
    shown_ = search_.find(query);
    endResetModel();
}

int LibraryListModel::rowOf(const QString& path) const {
    for (std::size_t row = 0; row < shown_.size(); ++row)
        if (entries_[shown_[row]].path == path) return static_cast<int>(row);
    return -1;
}

int LibraryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant LibraryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LibraryEntry& entry = entryAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return rowText(entry);
        case Qt::ToolTipRole:
            return hasFittingMode(entry) ? entry.path : fittingModesText(entry);
        case Qt::ForegroundRole:
            if (!hasFittingMode(entry))
                return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        default:
            return {};
    }
}

}  // namespace kd4
