#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include "library/library_index.h"

namespace kd4 {

class LibraryListModel;
class LibraryPreview;

// The "Fixture library" window: a search box, the definitions of the library that match it, and
// the preview of the selected one. It shows at once and fills in as a worker thread indexes the
// folders; Enter or a double click hands the definition and its mode to `import`, which imports
// it as Open does. Up and Down in the search box move in the list; Escape closes.
class FixtureLibraryWindow : public QWidget {
    Q_OBJECT
public:
    // Imports a definition in a mode, or (none) in the mode Open would ask for.
    using Import = std::function<void(const QString& path, std::optional<std::size_t> mode)>;

    // folders: the library's own (the system's and the user's QLC+ folders); the folders the user
    // added are kept in the settings. cacheFile: the index kept between runs.
    FixtureLibraryWindow(QStringList folders, QString cacheFile, Import import, QWidget* parent);
    ~FixtureLibraryWindow() override;

    // Shows the window in front with the focus in the search box, its text selected.
    void present();

    // Whether the worker thread is still indexing.
    bool filling() const;

    QLineEdit* searchBox;
    QListView* list;
    LibraryPreview* preview;
    QPushButton* importButton;     // "Import"
    QPushButton* addFolderButton;  // "Add Folder..."
    QLabel* statusLine;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Indexes the folders again, from the cache, after a folder was added.
    void startIndexing();
    void stopIndexing();
    void received(int generation, IndexProgress progress);
    void finished(int generation);
    void searchChanged();
    void selectRow(int row);
    void selectionChanged();
    void importSelected();
    void addFolder();
    void showStatus();

    QStringList folders_;
    QString cacheFile_;
    Import import_;
    LibraryListModel* model_;
    QThread* worker_ = nullptr;
    int generation_ = 0;  // the indexing whose reports count; an earlier one's are passed over
    bool filling_ = false;
    std::atomic<bool> stop_{false};
    int unreadable_ = 0;
    int done_ = 0;
    int total_ = 0;
    QString shownPath_;  // the file the preview shows
};

}  // namespace kd4
