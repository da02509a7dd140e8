/*
 * Ties a search box, a list and a preview to a worker thread that indexes folders of fixture
 * definitions. The constructor builds the widgets and starts the worker, whose reports are queued
 * to the window's thread; there received() adds the entries and finished() ends the filling.
 * Indexing runs are numbered, so that queued reports of a stopped run are dropped. After a search
 * or a new batch, selectRow() leads to selectionChanged(), which keeps the preview and the Import
 * button in step with the current row.
 */
#include "gui/library/fixture_library_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QSplitter>
#include <QVBoxLayout>

#include "gui/library/library_list_model.h"
#include "gui/library/library_preview.h"
#include "gui/widgets/editor_settings.h"
#include "library/library_folders.h"

namespace kd4 {

FixtureLibraryWindow::FixtureLibraryWindow(QStringList folders, QString cacheFile, Import import,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window),
      folders_(std::move(folders)),
      cacheFile_(std::move(cacheFile)),
      import_(std::move(import)) {
    setWindowTitle(QStringLiteral("Fixture library"));
    searchBox = new QLineEdit(this);
    searchBox->setPlaceholderText(QStringLiteral("Maker, model or type"));
    searchBox->setAccessibleName(QStringLiteral("Search the fixture library"));
    searchBox->setAccessibleDescription(QStringLiteral(
        "Every word must match the maker, the model or the type; Up and Down choose a row, Enter "
        "imports it"));
    searchBox->setClearButtonEnabled(true);
    model_ = new LibraryListModel(this);
    list = new QListView(this);
    list->setModel(model_);
    list->setAccessibleName(QStringLiteral("Fixture definitions"));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view may measure one row for all of them, which matters for a long list.
    list->setUniformItemSizes(true);
    preview = new LibraryPreview(this);
    // Made in the order Tab takes them, as they stand left to right.
    addFolderButton = new QPushButton(QStringLiteral("&Add Folder..."), this);
    importButton = new QPushButton(QStringLiteral("&Import"), this);
    // Stays off until selectionChanged() finds an entry to import.
    importButton->setEnabled(false);
    statusLine = new QLabel(this);
    statusLine->setAccessibleName(QStringLiteral("Fixture library status"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(list);
    splitter->addWidget(preview);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(statusLine, 1);
    buttons->addWidget(addFolderButton);
    buttons->addWidget(importButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchBox);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(960, 560);

    // Lets eventFilter() see the box's keys before the box does.
    searchBox->installEventFilter(this);
    connect(searchBox, &QLineEdit::textChanged, this, &FixtureLibraryWindow::searchChanged);
    connect(searchBox, &QLineEdit::returnPressed, this, &FixtureLibraryWindow::importSelected);
    connect(list, &QListView::activated, this, &FixtureLibraryWindow::importSelected);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FixtureLibraryWindow::selectionChanged);
    connect(importButton, &QPushButton::clicked, this, &FixtureLibraryWindow::importSelected);
    connect(addFolderButton, &QPushButton::clicked, this, &FixtureLibraryWindow::addFolder);
    searchBox->setFocus();
    startIndexing();
}

FixtureLibraryWindow::~FixtureLibraryWindow() {
    // The worker uses this window and its stop_ flag, so it must have ended before the members go.
    stopIndexing();
}

void FixtureLibraryWindow::present() {
    show();
    raise();
    activateWindow();
    searchBox->setFocus();
    searchBox->selectAll();
}

bool FixtureLibraryWindow::filling() const {
    return filling_;
}

void FixtureLibraryWindow::startIndexing() {
    // The old worker has to end first: worker_ holds one thread, and stop_ serves whichever one is
    // running.
    stopIndexing();
    model_->clear();
    unreadable_ = done_ = total_ = 0;
    filling_ = true;
    QStringList folders = folders_;
    // The settings are read at each start, which is how a folder just stored by addFolder() gets
    // in. A folder already in the list is not indexed twice.
    for (const QString& added : addedLibraryFolders(EditorSettings()))
        if (!folders.contains(added)) folders << added;
    // The worker carries its own copies of the number, the folders and the cache path, so it does
    // not read those members while the window's thread may change them.
    const int generation = ++generation_;
    worker_ = QThread::create([this, folders, cache = cacheFile_, generation] {
        // The reports reach the window through its event loop; the window waits for this thread
        // before it goes.
        indexLibrary(
            folders, cache,
            [this, generation](IndexProgress progress) {
                // Widgets and the model belong to the window's thread, so the worker touches
                // neither and posts the batch instead.
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, progress = std::move(progress)]() mutable {
                        received(generation, std::move(progress));
                    },
                    Qt::QueuedConnection);
            },
            &stop_);
        // Posted after the worker's own progress reports, so the filling ends once those have been
        // taken.
        QMetaObject::invokeMethod(
            this, [this, generation] { finished(generation); }, Qt::QueuedConnection);
    });
    worker_->start();
    showStatus();
}

void FixtureLibraryWindow::stopIndexing() {
    // A worker that has run to its end stays in worker_ until here; waiting for it then returns at
    // once.
    if (!worker_) return;
    stop_ = true;
    worker_->wait();
    delete std::exchange(worker_, nullptr);
    // Lowered only after the wait. Lowered sooner, the old worker could miss the request and run
    // on; left raised, it would stop the next one.
    stop_ = false;
}

void FixtureLibraryWindow::received(int generation, IndexProgress progress) {
    // Reports may still be queued when their worker is stopped. If run 1 is replaced by run 2, a
    // late batch of run 1 would otherwise add its entries to the new list.
    if (generation != generation_) return;
    // Unreadable files are counted per report and summed here, while done and total arrive as
    // running figures and replace the old ones.
    unreadable_ += progress.unreadable;
    done_ = progress.done;
    total_ = progress.total;
    if (!progress.entries.empty()) {
        // The list grows under the user: the row chosen stays chosen.
        const QString chosen = shownPath_;
        model_->add(std::move(progress.entries));
        const int row = model_->rowOf(chosen);
        // Adding resets the model and so loses the current row. It is set again by path, or to the
        // first row when the search no longer shows that file.
        selectRow(row >= 0 ? row : 0);
    }
    showStatus();
}

void FixtureLibraryWindow::finished(int generation) {
    if (generation != generation_) return;
    filling_ = false;
    showStatus();
}

void FixtureLibraryWindow::searchChanged() {
    model_->search(searchBox->text());
    // The best match becomes current, so that Enter in the search box imports it.
    selectRow(0);
    showStatus();
}

void FixtureLibraryWindow::selectRow(int row) {
    if (row < model_->rowCount())
        list->setCurrentIndex(model_->index(row));
    else
        selectionChanged();
}

void FixtureLibraryWindow::selectionChanged() {
    const QModelIndex current = list->currentIndex();
    const LibraryEntry* entry = current.isValid() ? &model_->entryAt(current.row()) : nullptr;
    const QString path = entry ? entry->path : QString();
    // The same file may come back at another row as batches arrive. Stopping here spares reading
    // it again and keeps the mode the user chose.
    if (path == shownPath_) return;
    shownPath_ = path;
    preview->show(entry);
    importButton->setEnabled(entry != nullptr);
}

void FixtureLibraryWindow::importSelected() {
    const QModelIndex current = list->currentIndex();
    // Enter in the search box gets here even when the list is empty.
    if (!current.isValid()) return;
    // A definition that no mode of fits goes to the import too, which says why it refuses it.
    import_(model_->entryAt(current.row()).path, preview->chosenMode());
}

void FixtureLibraryWindow::addFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Add a folder of fixture definitions"));
    // An empty name means that the dialog was cancelled.
    if (folder.isEmpty()) return;
    EditorSettings settings;
    QStringList added = addedLibraryFolders(settings);
    if (added.contains(folder) || folders_.contains(folder)) return;
    added << folder;
    // Stored before the restart, because startIndexing() takes the added folders from the
    // settings.
    setAddedLibraryFolders(settings, added);
    startIndexing();
}

void FixtureLibraryWindow::showStatus() {
    const QLocale locale;
    QString status;
    // While filling, the progress goes before the counts. With 40 of 90 files done, 35 entries, 2
    // unreadable and no search the line is "Reading the library: 40 of 90 files; 35 definitions; 2
    // do not read".
    if (filling_)
        status = total_ == 0 ? QStringLiteral("Looking for definitions; ")
                             : QStringLiteral("Reading the library: %1 of %2 files; ")
                                   .arg(locale.toString(done_), locale.toString(total_));
    const int shown = model_->rowCount();
    const int all = model_->entryCount();
    status +=
        searchBox->text().trimmed().isEmpty()
            ? QStringLiteral("%1 definitions").arg(locale.toString(all))
            : QStringLiteral("%1 of %2 definitions match").arg(locale.toString(shown), locale.toString(all));
    if (unreadable_ > 0) status += QStringLiteral("; %1 do not read").arg(locale.toString(unreadable_));
    statusLine->setText(status);
}

bool FixtureLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The list moves, the focus stays in the search box.
                QCoreApplication::sendEvent(list, event);
                // The key counts as handled, so the search box does not act on it as well.
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FixtureLibraryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace kd4
