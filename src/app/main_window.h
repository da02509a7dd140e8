#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QStackedLayout>
#include <QWidget>

#include "core/live/dmx_output.h"
#include "core/profile/platform.h"
#include "core/profile/save_commands.h"
#include "core/rdm/rdm_reader.h"
#include "core/state/editing_state.h"
#include "core/undo/undo_history.h"
#include "gui/widgets/page_host.h"
#include "import/definition_conversion.h"

namespace kd4 {

class FixtureLibraryWindow;
class LiveOutputWindow;
class RdmFixturesWindow;
class Page;
class FixturePage;
class ColourMixPage;
class GoboShowPage;
class CmyPage;

// The one top-level window. It holds the four pages, shows exactly one of them at its client size,
// and carries out the toolbar commands: a page switch keeps the window where it is, so the page
// shown next takes the position of the page left. A file dropped onto it is opened; several files,
// a folder or a file of another kind are refused at the drag.
class MainWindow : public QWidget, public PageHost {
    Q_OBJECT
public:
    MainWindow(EditingState& state, Platform& platform);
    ~MainWindow() override;

    EditingState& state() override { return state_; }
    Platform& platform() { return platform_; }

    FixturePage* fixturePage;      // fixture page
    ColourMixPage* colourMixPage;  // colour-mix page
    GoboShowPage* goboShowPage;    // Gobo/Show page
    CmyPage* cmyPage;              // CMY page

    Page& currentPage() const;

    void tell(const std::optional<std::string>& message) override;
    void beginStep(const Page& page, FieldRef focus, StepKind kind) override;
    void endStep() override;
    void failStep() override;

    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y): the last change of the profile undone or redone, on the
    // page where it was made, the focus in the box or cell it changed.
    void undo();
    void redo();
    const UndoHistory& history() const { return history_; }

    void showFixturePage(Page& from) override;
    void buildAndShowColourMix(Page& from) override;
    void buildAndShowCmy(Page& from) override;
    void buildAndShowGoboShow(Page& from) override;
    // Open: the open dialog, then openFile with the name chosen.
    void open() override;
    // Open once the file is named, by the dialog, the command line, a drop or the fixture library;
    // a definition is imported in `mode` when one is given, else in the one the mode dialog asks for.
    // Over changes not saved it asks first whether to save them.
    void openFile(const QString& path, std::optional<std::size_t> mode = std::nullopt);
    // A profile made elsewhere (from a fixture over RDM) put in place of the one shown, as an
    // import puts it: one step, no current file; changes not saved yet are settled first, the
    // question naming what is `doing` ("making the profile of OLA Moving Light").
    void importProfile(const ConvertedProfile& converted, const std::string& doing);
    void save() override;
    void saveAs() override;

    // Makes the live output the editor drives, or says why there is none.
    using LiveOutputMaker = std::function<LoadedOutput()>;
    // The output and its window are made at the first Ctrl+L, which then shows the window, so
    // that an editor that never sends starts no connection thread.
    void setLiveOutput(LiveOutputMaker make);
    void showLiveOutput();
    void showRdmFixtures();
    // The live window, none before the first Ctrl+L.
    LiveOutputWindow* liveOutput() const { return live_; }
    // Ctrl+Shift+O: the fixture library window, made the first time.
    void showFixtureLibrary();
    // Makes what reads fixtures over RDM for the live window's "Fixtures on this universe…".
    using RdmReaderMaker = std::function<LoadedRdmReader()>;
    void setRdmReader(RdmReaderMaker make);
    // The fixtures window, none before it is first asked for.
    RdmFixturesWindow* rdmFixtures() const { return rdmFixtures_; }

protected:
    // Takes the drags and drops of files over the window and every box in it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closes at once when the profile is as last opened or saved; otherwise asks whether to save
    // it first, and stays open on Cancel or on a save that did not write.
    void closeEvent(QCloseEvent* event) override;

private:
    // Moves the clean mark when the profile was written, and shows what a refused save says in the
    // error box; once the box is closed, the focus goes to what must be mended. Returns whether the
    // profile was written.
    bool report(const SaveOutcome& outcome);
    // Reads a profile into the editor as one step, through `read`, which says whether it read one;
    // returns what `read` said.
    bool readProfile(const std::function<bool()>& read);
    // Whether the profile may be closed or replaced: it is as last opened or saved, or the user
    // discarded its changes or saved them ("Save changes to … before <doing>?").
    bool unsavedChangesSettled(const std::string& doing);
    // The page that must be built is never built for the user: the toolbar button that builds it
    // takes the focus (Enter presses it), on the fixture page when the page on screen is that page
    // itself. A box or cell at fault gets the focus, its page shown first as its toolbar button
    // shows it.
    void showFault(const SaveRefusal& refusal);
    // Where the refusal asks the user to look, in words for its box; nothing when it names no place.
    QString placeOf(const SaveRefusal& refusal) const;
    // The caption, after the current file's name and its modified mark once there is a file.
    void updateTitle();
    void showAsItsButtonDoes(Page& target);
    Page& pageHolding(Field field) const;

    void switchTo(Page& target);
    void leave(Page& from);
    void refreshAll();
    Page& pageOf(PageKind kind) const;
    // `done` ("undone: ") leads what a screen reader says of the step.
    void showStep(const std::optional<StepPlace>& place, const QString& done);
    // The profile or what the window shows may have changed: the live output follows.
    void followShown();

    EditingState& state_;
    Platform& platform_;
    QStackedLayout* stack_;
    UndoHistory history_;
    LiveOutputMaker makeLiveOutput_;
    LiveOutputWindow* live_ = nullptr;
    FixtureLibraryWindow* library_ = nullptr;
    RdmReaderMaker makeRdmReader_;
    RdmFixturesWindow* rdmFixtures_ = nullptr;
    // The cell the live output shows; it stays while the focus is in another window.
    const Page* shownPage_ = nullptr;
    FieldRef shownCell_;
};

}  // namespace kd4
