#include "app/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include "app/import_mode_dialog.h"
#include "app/openable_file.h"
#include "app/undo_keys.h"
#include "core/cmy/cmy_builder.h"
#include "core/colour_mix/colour_mix_builder.h"
#include "core/gobo_show/gobo_show_builder.h"
#include "core/live/dmx_frame.h"
#include "core/live/output_kind.h"
#include "core/profile/open_command.h"
#include "core/profile/save_commands.h"
#include "core/profile/unsaved_changes.h"
#include "core/state/build_outcome.h"
#include "core/state/grid_catalogue.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/library/fixture_library_window.h"
#include "gui/live/live_output_window.h"
#include "gui/live/rdm_fixtures_window.h"
#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/key_help.h"
#include "gui/widgets/slot_errors.h"
#include "gui/widgets/step_scope.h"
#include "gui/widgets/value_grid.h"
#include "import/definition_import.h"
#include "import/rdm_definition.h"
#include "library/library_folders.h"

namespace kd4 {

namespace {

const QString kCaption = QStringLiteral("Brisvane KD4 Profile Creator");

// The file a drag brings, when it brings one local file that the editor opens and the drop may
// copy from.
std::optional<QString> draggedFile(const QDropEvent& drag) {
    const QList<QUrl> urls = drag.mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile() || !(drag.possibleActions() & Qt::CopyAction))
        return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (whyNotOpenable(path)) return std::nullopt;
    return path;
}

bool bringsLocalFiles(const QDropEvent& drag) {
    const QList<QUrl> urls = drag.mimeData()->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

}  // namespace

MainWindow::MainWindow(EditingState& state, Platform& platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      platform_(platform),
      history_(state) {
    updateTitle();
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    // Created in this order, as the program always has: fixture, colour mix, Gobo/Show, CMY.
    fixturePage = new FixturePage(*this);
    colourMixPage = new ColourMixPage(*this);
    goboShowPage = new GoboShowPage(*this);
    cmyPage = new CmyPage(*this);
    for (Page* page : {static_cast<Page*>(fixturePage), static_cast<Page*>(colourMixPage),
                       static_cast<Page*>(goboShowPage), static_cast<Page*>(cmyPage)})
        stack_->addWidget(page);
    switchTo(*fixturePage);
    // The work starts with naming the fixture.
    fixturePage->focusField({Field::FixtureName});

    // A file dropped anywhere on the window is opened, also over a text box, which would otherwise
    // take the file's path as text: the boxes see a drag only after this filter let it pass.
    setAcceptDrops(true);
    QApplication::instance()->installEventFilter(this);

    new KeyHelp(*this);
    new UndoKeys(
        *this, history_, [this] { reportingErrors(*this, [this] { undo(); }); },
        [this] { reportingErrors(*this, [this] { redo(); }); });
    // A typing step ends when the focus leaves its box, or the grid's editor its cell.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        history_.seal();
        followShown();
    });
    for (ValueGrid* grid : findChildren<ValueGrid*>())
        connect(grid, &ValueGrid::cellEntered, this, [this] {
            history_.seal();
            followShown();
        });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this, [this] { showLiveOutput(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this, [this] { showFixtureLibrary(); });
}

MainWindow::~MainWindow() {
    // The boxes give up the focus as the pages are destroyed, after the history is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The output stops before the pages go, and a fixtures window's request with it.
    rdmFixtures_ = nullptr;
    delete std::exchange(live_, nullptr);
}

void MainWindow::setLiveOutput(LiveOutputMaker make) {
    makeLiveOutput_ = std::move(make);
}

void MainWindow::setRdmReader(RdmReaderMaker make) {
    makeRdmReader_ = std::move(make);
}

void MainWindow::showRdmFixtures() {
    if (!rdmFixtures_) {
        LoadedRdmReader reader =
            makeRdmReader_ ? makeRdmReader_() : LoadedRdmReader(Refused{"Live output is not installed."});
        if (!reader) {
            tell(reader.message());
            return;
        }
        RdmFixturesWindow::Hooks hooks;
        hooks.target = [this] { return live_->target(); };
        hooks.useAddress = [this](int address) { live_->useStartAddress(address); };
        hooks.findInLibrary = [this](const QString& model) {
            showFixtureLibrary();
            library_->searchBox->setText(model);
            library_->searchBox->selectAll();
        };
        hooks.makeProfile = [this](const RdmFixture& fixture) {
            const auto converted = convertFixture(fixture);
            if (!converted) {
                tell(fixture.uid + " cannot be made a profile: " + converted.refusal().toStdString());
                return;
            }
            importProfile(converted.value(), "making the profile of " + fixture.model);
        };
        rdmFixtures_ = new RdmFixturesWindow(std::move(reader).value(), std::move(hooks), live_);
        rdmFixtures_->show();
        rdmFixtures_->refreshList();
    }
    rdmFixtures_->show();
    rdmFixtures_->raise();
    rdmFixtures_->activateWindow();
}

void MainWindow::showLiveOutput() {
    if (!live_) {
        LoadedOutput output =
            makeLiveOutput_ ? makeLiveOutput_() : LoadedOutput(Refused{"Live output is not installed."});
        if (!output) {
            tell(output.message());
            return;
        }
        live_ = new LiveOutputWindow(state_, outputKinds().front(), std::move(output).value(), this);
        connect(live_, &LiveOutputWindow::fixturesAsked, this, &MainWindow::showRdmFixtures);
        connect(live_, &LiveOutputWindow::liveChanged, this, &MainWindow::updateTitle);
        followShown();
    }
    live_->show();
    live_->raise();
    live_->activateWindow();
}

void MainWindow::showFixtureLibrary() {
    if (!library_)
        library_ = new FixtureLibraryWindow(
            libraryFolders({}), libraryCacheFile(),
            [this](const QString& path, std::optional<std::size_t> mode) {
                reportingErrors(*this, [&] { openFile(path, mode); });
            },
            this);
    library_->present();
}

void MainWindow::followShown() {
    if (!live_) return;
    const QWidget* focus = QApplication::focusWidget();
    if (shownPage_ != &currentPage() || (focus && focus->window() == this)) {
        shownPage_ = &currentPage();
        shownCell_ = currentPage().editedCell();
    }
    live_->follow(shownOf(shownCell_));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QWidget::eventFilter(watched, event);
    auto* drag = static_cast<QDropEvent*>(event);
    const std::optional<QString> file = draggedFile(*drag);
    if (!file && bringsLocalFiles(*drag)) {
        // Files the editor cannot open (several, a folder, another kind) are refused at the drag,
        // so that no copy cursor promises a drop, and no box takes their paths as text.
        drag->ignore();
        return true;
    }
    if (!file) return QWidget::eventFilter(watched, event);
    // Copy, never move: a move would have the file manager delete the file.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    // Opened once the drop is over, so that an error box does not hold the file manager's drag.
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this,
                           [this, path = *file] { reportingErrors(*this, [&] { openFile(path); }); });
    return true;
}

Page& MainWindow::currentPage() const {
    return *static_cast<Page*>(stack_->currentWidget());
}

void MainWindow::switchTo(Page& target) {
    stack_->setCurrentWidget(&target);
    setFixedSize(target.clientSize());
    followShown();
}

void MainWindow::leave(Page& from) {
    from.resetLook();
}

void MainWindow::refreshAll() {
    fixturePage->refresh();
    colourMixPage->refresh();
    goboShowPage->refresh();
    cmyPage->refresh();
}

Page& MainWindow::pageOf(PageKind kind) const {
    switch (kind) {
        case PageKind::ColourMix:
            return *colourMixPage;
        case PageKind::GoboShow:
            return *goboShowPage;
        case PageKind::Cmy:
            return *cmyPage;
        case PageKind::Fixture:
            break;
    }
    return *fixturePage;
}

void MainWindow::beginStep(const Page& page, FieldRef focus, StepKind kind) {
    history_.begin(state_, {page.kind(), focus}, kind);
}

void MainWindow::endStep() {
    history_.end(state_, currentPage().kind());
    updateTitle();
    followShown();
}

void MainWindow::failStep() {
    history_.fail(state_);
    // What the change left half done on screen shows the state it came back to.
    fixturePage->spinnerSetFromCode();
    refreshAll();
    updateTitle();
}

void MainWindow::updateTitle() {
    const QString file = QString::fromStdString(state_.currentFile);
    setWindowFilePath(file);
    // Without a file the caption is the program's name alone, and the mark follows it.
    setWindowTitle(file.isEmpty() ? kCaption + QStringLiteral("[*]")
                                  : QFileInfo(file).fileName() + QStringLiteral("[*] — ") + kCaption);
    setWindowModified(!history_.isClean());
    if (live_) setWindowTitle(windowTitle() + live_->liveNote());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool allowed = false;
    fixturePage->applyTypedCount();
    reportingErrors(*this, [&] { allowed = unsavedChangesSettled("closing"); });
    if (allowed)
        event->accept();
    else
        event->ignore();
}

bool MainWindow::unsavedChangesSettled(const std::string& doing) {
    if (history_.isClean()) return true;
    const UnsavedChangesAnswer answer = askAboutUnsavedChanges(state_, platform_, doing);
    if (answer.save) report(*answer.save);
    return answer.goOn;
}

void MainWindow::undo() {
    showStep(history_.undo(state_), QStringLiteral("undone: "));
}

void MainWindow::redo() {
    showStep(history_.redo(state_), QStringLiteral("redone: "));
}

void MainWindow::showStep(const std::optional<StepPlace>& place, const QString& done) {
    if (!place) {
        accessibility::announce(*this, done + QStringLiteral("nothing"));
        return;
    }
    // The count box shows the restored count whatever text it held.
    fixturePage->spinnerSetFromCode();
    refreshAll();
    Page& page = pageOf(place->page);
    switchTo(page);
    page.focusField(place->focus);
    updateTitle();
    followShown();
    const QString where = page.placeOf(place->focus);
    accessibility::announce(*this, done + (where.isEmpty() ? page.name() : where));
}

void MainWindow::tell(const std::optional<std::string>& message) {
    if (message) platform_.showError(*message);
}

void MainWindow::showFixturePage(Page& from) {
    // Leaving a table page gives it its idle look: a change of the state, but no step of the user's.
    const StepScope step(*this, from, {}, StepKind::Switch);
    leave(from);
    fixturePage->refresh();
    switchTo(*fixturePage);
}

void MainWindow::buildAndShowColourMix(Page& from) {
    const StepScope step(*this, from, {}, StepKind::Switch);
    leave(from);
    const BuildOutcome outcome = buildColourMix(state_);
    colourMixPage->refresh();
    tell(outcome.message);
    if (outcome.completed) switchTo(*colourMixPage);
}

void MainWindow::buildAndShowCmy(Page& from) {
    const StepScope step(*this, from, {}, StepKind::Switch);
    leave(from);
    const BuildOutcome outcome = buildCmy(state_);
    cmyPage->refresh();
    tell(outcome.message);
    // The CMY page is shown even when its build stopped.
    switchTo(*cmyPage);
}

void MainWindow::buildAndShowGoboShow(Page& from) {
    const StepScope step(*this, from, {}, StepKind::Switch);
    leave(from);
    const BuildOutcome outcome = buildGoboShow(state_);
    goboShowPage->refresh();
    tell(outcome.message);
    if (outcome.completed) switchTo(*goboShowPage);
}

void MainWindow::open() {
    fixturePage->applyTypedCount();
    if (const std::optional<std::string> name = platform_.askOpenFileName())
        openFile(QString::fromStdString(*name));
}

void MainWindow::openFile(const QString& path, std::optional<std::size_t> mode) {
    // A fixture definition is imported the same way as a profile is opened, after its mode is
    // chosen. Changes not saved yet are settled first, as closing settles them.
    const std::string name = path.toStdString();
    if (!isDefinitionFileName(name) && !isProfileFileName(name)) return;
    fixturePage->applyTypedCount();
    if (!unsavedChangesSettled("opening " + QFileInfo(path).fileName().toStdString())) return;
    const bool read = readProfile([&] {
        return isDefinitionFileName(name)
                   ? importDefinitionFile(state_, platform_, name,
                                          [&](const Definition& definition, std::size_t proposed) {
                                              // The file may have changed since the mode was chosen.
                                              return mode && *mode < definition.modes.size()
                                                         ? mode
                                                         : ImportModeDialog::ask(definition, proposed, this);
                                          })
                   : openProfileFile(state_, platform_, name);
    });
    if (read)
        accessibility::announce(
            *this, QStringLiteral("%1 %2: %3 channels")
                       .arg(isDefinitionFileName(name) ? "imported" : "opened", QFileInfo(path).fileName())
                       .arg(state_.shownCount));
}

void MainWindow::importProfile(const ConvertedProfile& converted, const std::string& doing) {
    fixturePage->applyTypedCount();
    if (!unsavedChangesSettled(doing)) return;
    readProfile([&] {
        applyConverted(state_, platform_, converted);
        return true;
    });
}

bool MainWindow::readProfile(const std::function<bool()>& read) {
    // Open builds the table pages without switching: the page on screen stays. A profile read sets
    // the spinner to its count; a refused Open changes nothing. Every way of reading a profile ends
    // here, so that each profile read is one step.
    bool wasRead = false;
    {
        const StepScope step(*this, currentPage(), {}, StepKind::Open);
        wasRead = read();
        if (wasRead) fixturePage->spinnerSetFromCode();
        refreshAll();
    }
    // What was read is what is on disk, or (imported) what nothing is lost by closing on.
    if (wasRead) history_.markClean();
    updateTitle();
    return wasRead;
}

void MainWindow::save() {
    fixturePage->applyTypedCount();
    report(saveFixture(state_, platform_));
}

void MainWindow::saveAs() {
    fixturePage->applyTypedCount();
    report(saveFixtureAs(state_, platform_));
}

bool MainWindow::report(const SaveOutcome& outcome) {
    if (outcome.saved) history_.markClean();
    updateTitle();
    if (outcome.refusal) {
        platform_.showRefusal(outcome.refusal->message, placeOf(*outcome.refusal).toStdString());
        showFault(*outcome.refusal);
    }
    return outcome.saved;
}

void MainWindow::showFault(const SaveRefusal& refusal) {
    if (refusal.pageToBuild) {
        const Page& page = pageOf(*refusal.pageToBuild);
        if (&currentPage() == &page) showFixturePage(currentPage());
        currentPage().buttonShowing(page.kind())->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (refusal.fault.field == Field::None) return;
    Page& page = pageHolding(refusal.fault.field);
    if (&currentPage() != &page) showAsItsButtonDoes(page);
    if (&currentPage() == &page) page.focusField(refusal.fault);
}

QString MainWindow::placeOf(const SaveRefusal& refusal) const {
    if (refusal.pageToBuild) {
        const Page& page = pageOf(*refusal.pageToBuild);
        return tr("%1: press \"%2\" to build it")
            .arg(page.name(), fixturePage->buttonShowing(page.kind())->text().trimmed());
    }
    if (refusal.fault.field == Field::None) return {};
    return pageHolding(refusal.fault.field).placeOf(refusal.fault);
}

void MainWindow::showAsItsButtonDoes(Page& target) {
    Page& from = currentPage();
    switch (target.kind()) {
        case PageKind::Fixture:
            showFixturePage(from);
            break;
        case PageKind::ColourMix:
            buildAndShowColourMix(from);
            break;
        case PageKind::Cmy:
            buildAndShowCmy(from);
            break;
        case PageKind::GoboShow:
            buildAndShowGoboShow(from);
            break;
    }
}

Page& MainWindow::pageHolding(Field field) const {
    const GridHandle* grid = gridOf(field);
    return grid ? pageOf(grid->page) : *fixturePage;
}

}  // namespace kd4
