#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QWidget>

#include "import/definition.h"
#include "library/library_entry.h"

namespace kd4 {

// Beside the library's list: the profile the selected definition would become, in the mode the
// import proposes or the one chosen in the mode list: each channel's trait, label and default as
// the import makes them, and what needs a look. Nothing is imported here.
class LibraryPreview : public QWidget {
    Q_OBJECT
public:
    explicit LibraryPreview(QWidget* parent = nullptr);

    // Reads and converts the entry's file; an empty preview for none.
    void show(const LibraryEntry* entry);
    // The mode chosen in the mode list, none when the definition cannot be imported.
    std::optional<std::size_t> chosenMode() const;

    QLabel* title;
    QComboBox* modeList;
    QTreeWidget* channels;
    QLabel* looks;  // the "needs a look" lines, or why nothing can be imported

private:
    void showMode();
    void clear(const QString& why);

    std::optional<Definition> definition_;
};

}  // namespace kd4
