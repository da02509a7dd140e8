#include <functional>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "app/main_window.h"
#include "channel_setup.h"
#include "fake_platform.h"
#include "fixture_controls.h"
#include "gui/cmy/cmy_page.h"
#include "gui/colour_mix/colour_mix_page.h"
#include "gui/fixture/fixture_page.h"
#include "gui/gobo_show/gobo_show_page.h"
#include "gui/widgets/page.h"
#include "gui/widgets/slot_errors.h"
#include "gui/widgets/step_scope.h"
#include "gui/widgets/value_grid.h"
#include "profile_states.h"
#include "state_difference.h"
#include "window_session.h"

using kd4::EditingState;
using kd4::Page;
using kd4::ValueGrid;
namespace trait = kd4::trait;
using trait::Dimmer, trait::Pan;

namespace {

constexpr char kDemoPath[] = "/profiles/demo.LDF";

// The boxes and cells a user types into, one of each kind.
enum class Box { Name, Count, Label, Default, ColourMixCell, CmyCell, WheelCell, GoboCell, ShowCell };

// The editor on screen, driven by keys and clicks, with a record of the state after every step.
struct UndoSession : WindowSession<FakePlatform> {
    // states[k]: the state after step k, states[0] the state at start; pages[k] the page on screen.
    std::vector<EditingState> states;
    std::vector<const Page*> pages;

    explicit UndoSession(EditingState start = {}) : WindowSession(std::move(start)) {
        platform.files[kDemoPath] = profile_states::expectedFile("demo.LDF").toStdString();
        mark();
    }

    // Notes the state after the last action: a new step, or more of the typing step just made.
    void mark() {
        const std::size_t done = window.history().doneCount();
        states.resize(done + 1);
        pages.resize(done + 1);
        states[done] = state;
        pages[done] = &window.currentPage();
    }

    kd4::FixturePage& fixture() { return *window.fixturePage; }
    QLineEdit* labelBox(int channel) { return labelBoxOf(fixture(), channel); }
    QLineEdit* defaultBox(int channel) { return defaultBoxOf(fixture(), channel); }

    // Clicks into a box, selects its text and types over it, key by key.
    void typeOver(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        mark();
    }
    void applyCount(int count) {
        typeOver(fixture().channelCountBox, QString::number(count));
        QTest::keyClick(fixture().channelCountBox, Qt::Key_Return);
        mark();
    }
    void spin(int delta) {
        QTest::mouseClick(delta > 0 ? fixture().countSpinner->upButton : fixture().countSpinner->downButton,
                          Qt::LeftButton);
        mark();
    }
    void countKey(Qt::Key key) {
        QTest::keyClick(fixture().channelCountBox, key);
        mark();
    }

    void choose(int channel, int t) {
        chooseTrait(fixture(), channel, t);
        mark();
    }

    void press(QPushButton* (*button)(Page&)) {
        QTest::mouseClick(button(window.currentPage()), Qt::LeftButton);
        mark();
    }

    // Clicks cell (column, step) of a grid and types over its text.
    QLineEdit* typeInCell(ValueGrid* grid, int column, int step, const QString& text) {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(column, step).center());
        auto* editor = grid->findChild<QLineEdit*>();
        if (!editor) return nullptr;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        mark();
        return editor;
    }

    void open() {
        platform.openNames.push_back(kDemoPath);
        press([](Page& p) { return p.openButton; });
    }

    // The keys go where the focus is, or to the window when nothing has it.
    void key(QKeyCombination combination) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    void undoKey() { key(Qt::CTRL | Qt::Key_Z); }
    void redoKey() { key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
};

QPushButton* fixtureButton(Page& page) {
    return page.fixtureButton;
}
QPushButton* colourMixButton(Page& page) {
    return page.colourMixButton;
}
QPushButton* cmyButton(Page& page) {
    return page.cmyButton;
}
QPushButton* goboShowButton(Page& page) {
    return page.goboShowButton;
}

}  // namespace

Q_DECLARE_METATYPE(Box)

// Undo and redo with the real widgets: what one step is, what an undo gives back, and the keys.
class TestUndoGui : public QObject {
    Q_OBJECT
private slots:
    void aLongSessionUndoneToTheStartAndRedoneToTheEnd() {
        UndoSession s;
        QVERIFY(s.active);
        s.typeOver(s.fixture().fixtureNameBox, QStringLiteral("Spot"));
        s.applyCount(4);
        s.choose(1, trait::Red);
        s.choose(2, trait::Green);
        s.choose(3, trait::Blue);
        s.choose(4, trait::Color);
        s.spin(+1);
        s.choose(5, trait::GoboWheel);
        s.countKey(Qt::Key_Up);
        s.choose(6, trait::Show);
        s.spin(+1);
        s.choose(7, Dimmer);
        s.typeOver(s.labelBox(1), QStringLiteral("Red1"));
        s.typeOver(s.defaultBox(7), QStringLiteral("128"));
        s.countKey(Qt::Key_Down);  // channel 7 removed
        s.spin(+1);                // and shown again, empty
        s.typeOver(s.defaultBox(7), QStringLiteral("9"));

        s.press(colourMixButton);
        s.typeInCell(s.window.colourMixPage->grid, 0, 3, QStringLiteral("77"));
        s.typeInCell(s.window.colourMixPage->grid, 1, 5, QString());
        QCOMPARE(s.state.colourMixCells[kd4::kSteps + 5].text,
                 std::string("0"));  // an emptied cell keeps "0"
        s.press(cmyButton);
        s.typeInCell(s.window.cmyPage->wheelGrid, 0, 2, QStringLiteral("300"));  // clamped to 255
        s.press(goboShowButton);
        s.typeInCell(s.window.goboShowPage->goboGrid, 0, 0, QStringLiteral("12"));
        s.typeInCell(s.window.goboShowPage->showGrid, 0, 11, QStringLiteral("5"));
        s.press(fixtureButton);
        s.choose(2, Pan);
        s.press(goboShowButton);
        s.platform.unsavedAnswers = {kd4::Platform::UnsavedChanges::Discard};
        s.open();
        s.typeOver(s.labelBox(2), QStringLiteral("after"));

        // The five page switches are no steps: every undo takes back a change the user made, and
        // its page switches with it.
        const std::size_t steps = s.window.history().stepCount();
        QCOMPARE(s.states.size(), steps + 1);
        QCOMPARE(steps, std::size_t{25});
        for (std::size_t k = steps; k > 0; --k) {
            s.undoKey();
            QVERIFY2(s.state == s.states[k - 1],
                     qPrintable(QStringLiteral("undo of step %1: %2")
                                    .arg(k)
                                    .arg(state_difference::firstDifference(s.state, s.states[k - 1]))));
            QVERIFY2(!(s.states[k] == s.states[k - 1]),
                     qPrintable(QStringLiteral("step %1 changes nothing").arg(k)));
        }
        QCOMPARE(&s.window.currentPage(), static_cast<const Page*>(s.window.fixturePage));
        s.undoKey();  // nothing left to undo
        COMPARE_STATES(s.state, s.states[0]);
        COMPARE_STATES(s.state, EditingState{});
        for (std::size_t k = 1; k <= steps; ++k) {
            k % 2 ? s.redoKey() : s.key(Qt::CTRL | Qt::Key_Y);
            QVERIFY2(s.state == s.states[k],
                     qPrintable(QStringLiteral("redo of step %1: %2")
                                    .arg(k)
                                    .arg(state_difference::firstDifference(s.state, s.states[k]))));
            QCOMPARE(&s.window.currentPage(), s.pages[k]);
        }
        s.redoKey();
        COMPARE_STATES(s.state, s.states[steps]);
    }

    void typingInOneBoxIsOneStep() {
        UndoSession s(withChannels({Pan, Pan}));
        QVERIFY(s.active);
        QTest::mouseClick(s.labelBox(1), Qt::LeftButton);
        QTest::keyClicks(s.labelBox(1), QStringLiteral("Spot"));
        QTest::keyClick(s.labelBox(1), Qt::Key_Backspace);
        QCOMPARE(s.window.history().stepCount(), std::size_t{1});
        QTest::mouseClick(s.labelBox(2), Qt::LeftButton);
        QTest::keyClicks(s.labelBox(2), QStringLiteral("x"));
        QCOMPARE(s.window.history().stepCount(), std::size_t{2});
        // Back in the first box: the focus left it, so this is a step of its own.
        QTest::mouseClick(s.labelBox(1), Qt::LeftButton);
        QTest::keyClicks(s.labelBox(1), QStringLiteral("y"));
        QCOMPARE(s.window.history().stepCount(), std::size_t{3});

        s.undoKey();
        QCOMPARE(s.labelBox(1)->text(), QStringLiteral("Spo"));
        s.undoKey();
        s.undoKey();
        QCOMPARE(s.labelBox(1)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), s.labelBox(1));
    }

    void typingInOneCellIsOneStep() {
        UndoSession s(withChannels({trait::Red}));
        QVERIFY(s.active);
        s.press(colourMixButton);
        ValueGrid* grid = s.window.colourMixPage->grid;
        QLineEdit* editor = s.typeInCell(grid, 0, 0, QStringLiteral("123"));
        QVERIFY(editor);
        QCOMPARE(s.window.history().stepCount(), std::size_t{1});  // the typing; the build is no step
        // The editor moves to the next cell and back without losing the focus: each cell is a step.
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClicks(editor, QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Up);
        QTest::keyClicks(editor, QStringLiteral("9"));
        QCOMPARE(s.window.history().stepCount(), std::size_t{3});
        QCOMPARE(s.state.colourMixCells[0].text, std::string("9"));

        s.undoKey();
        QCOMPARE(s.state.colourMixCells[0].text, std::string("123"));
        QCOMPARE(editor->text(), QStringLiteral("123"));
        s.undoKey();
        QCOMPARE(s.state.colourMixCells[1].text, std::string("0"));  // the preset's value
        QCOMPARE(grid->currentCell(), 1);
        QVERIFY(editor->hasFocus());
    }

    void aRefusedTraitChoiceIsNoStep() {
        UndoSession s;
        QVERIFY(s.active);
        s.applyCount(5);
        for (int channel = 1; channel <= 4; ++channel)
            s.choose(channel, trait::Red);
        const std::size_t steps = s.window.history().stepCount();
        const EditingState before = s.state;
        s.choose(5, trait::Red);  // a fifth Red is refused
        QCOMPARE(s.platform.errors.size(), std::size_t{1});
        COMPARE_STATES(s.state, before);
        QCOMPARE(s.window.history().stepCount(), steps);
        s.undoKey();
        QCOMPARE(s.state.traits[3], trait::None);
    }

    // A file may hold more channels of a kind than a page has columns; its build stops with a
    // message after it changed the state. Like any page switch that change is no step: it goes with
    // the step before, and undoing that gives back the state before both, on the step's page.
    void aBuildStoppedAtItsLimitGoesWithTheStepBefore_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");  // 0 "RGBWAU", 1 "Gobo--Show"
        QTest::newRow("fiveReds") << trait::Red << 0;
        QTest::newRow("sixGobos") << trait::GoboWheel << 1;
    }
    void aBuildStoppedAtItsLimitGoesWithTheStepBefore() {
        QFETCH(int, kind);
        QFETCH(int, button);
        UndoSession s(withChannels(QList<int>(kind == trait::Red ? 5 : 6, kind) << trait::Cyan));
        QVERIFY(s.active);
        s.typeOver(s.fixture().fixtureNameBox, QStringLiteral("Lim"));
        s.press(cmyButton);
        const EditingState before = s.state;
        s.press(button == 0 ? colourMixButton : goboShowButton);
        QCOMPARE(s.platform.errors.size(), std::size_t{1});
        QVERIFY(s.state != before);
        QCOMPARE(s.window.history().stepCount(), std::size_t{1});
        const EditingState after = s.state;
        s.undoKey();
        COMPARE_STATES(s.state, s.states[0]);
        QCOMPARE(&s.window.currentPage(), static_cast<const Page*>(s.window.fixturePage));
        s.redoKey();
        COMPARE_STATES(s.state, after);
        QCOMPARE(&s.window.currentPage(), static_cast<const Page*>(s.window.cmyPage));
    }

    // Switching pages back and forth records nothing, and leaves the profile unmodified.
    void pageSwitchesAreNoSteps() {
        UndoSession s(withChannels({trait::Red, trait::GoboWheel, trait::Cyan}));
        QVERIFY(s.active);
        for (auto* button : {colourMixButton, cmyButton, goboShowButton, fixtureButton, goboShowButton})
            s.press(button);
        QCOMPARE(s.window.history().stepCount(), std::size_t{0});
        QVERIFY(s.window.history().isClean());
        s.typeInCell(s.window.goboShowPage->goboGrid, 0, 0, QStringLiteral("12"));
        s.press(fixtureButton);
        s.press(cmyButton);
        QCOMPARE(s.window.history().stepCount(), std::size_t{1});
        // The undone step shows its page as it was when the cell was typed into.
        s.undoKey();
        QCOMPARE(&s.window.currentPage(), static_cast<const Page*>(s.window.goboShowPage));
        COMPARE_STATES(s.state, s.states[0]);
        QVERIFY(s.state.goboCells[0].inUse);
    }

    // A change that fails half-way (an error in its slot) comes back to where it began: no half
    // change stays, none is recorded, and the error is told.
    void aChangeThatFailsHalfWayIsRolledBack() {
        UndoSession s;
        QVERIFY(s.active);
        s.typeOver(s.fixture().fixtureNameBox, QStringLiteral("Spot"));
        const EditingState before = s.state;
        kd4::reportingErrors(s.window, [&] {
            const kd4::StepScope step(s.window, s.fixture(), {kd4::Field::Label, 0}, kd4::StepKind::Edit);
            s.state.fixtureName = "HALF";
            s.state.labels[0] = "half";
            // The half change on screen, as a slot shows what it did before it goes on.
            s.fixture().refresh();
            throw std::runtime_error("failed half-way");
        });
        QVERIFY(s.state == before);
        QCOMPARE(s.window.history().stepCount(), std::size_t{1});
        QCOMPARE(s.platform.errors, std::vector<std::string>{"failed half-way"});
        QCOMPARE(s.fixture().fixtureNameBox->text(), QStringLiteral("Spot"));
        s.undoKey();
        QVERIFY(s.state == EditingState{});
    }

    // Ending a change that throws (a bug) is told, never thrown out of the scope's destructor, which
    // would end the program.
    void aChangeThatFailsToEndIsTold() {
        UndoSession s;
        QVERIFY(s.active);
        struct EndFails : kd4::PageHost {
            EditingState state_;
            std::vector<std::string> told;
            EditingState& state() override { return state_; }
            void tell(const std::optional<std::string>& message) override {
                told.push_back(message.value_or(""));
            }
            void beginStep(const Page&, kd4::FieldRef, kd4::StepKind) override {}
            void endStep() override { throw std::logic_error("an undo step ended that was never begun"); }
            void failStep() override {}
            void showFixturePage(Page&) override {}
            void buildAndShowColourMix(Page&) override {}
            void buildAndShowCmy(Page&) override {}
            void buildAndShowGoboShow(Page&) override {}
            void open() override {}
            void save() override {}
            void saveAs() override {}
        } host;
        { const kd4::StepScope step(host, s.fixture(), {}, kd4::StepKind::Edit); }
        QCOMPARE(host.told, std::vector<std::string>{"an undo step ended that was never begun"});
    }

    void undoingAnOpenBringsBackTheProfileAndItsFile() {
        EditingState start = withChannels({Pan, Dimmer});
        start.fixtureName = "BEFORE";
        start.labels[0] = "pan";
        start.currentFile = "/profiles/before.LDF";
        UndoSession s(start);
        QVERIFY(s.active);
        s.open();
        QCOMPARE(s.state.currentFile, std::string(kDemoPath));
        const EditingState opened = s.state;
        QCOMPARE(s.window.history().stepCount(), std::size_t{1});

        s.undoKey();
        COMPARE_STATES(s.state, start);
        QCOMPARE(s.fixture().fixtureNameBox->text(), QStringLiteral("BEFORE"));
        QCOMPARE(s.fixture().channelCountBox->text(), QStringLiteral("2"));
        s.redoKey();
        COMPARE_STATES(s.state, opened);
    }

    // A trait change that has a build refill steps the user typed: the build says so, and Ctrl+Z
    // gives them back with the trait.
    void stepsRefilledByABuildComeBackWithCtrlZ() {
        UndoSession s(withChannels({trait::Red, trait::Green, trait::Blue, trait::Red}));
        QVERIFY(s.active);
        s.press(colourMixButton);
        s.typeInCell(s.window.colourMixPage->grid, 0, 0, QStringLiteral("7"));
        s.press(fixtureButton);
        s.choose(1, Pan);
        s.press(colourMixButton);
        QCOMPARE(s.platform.errors,
                 std::vector<std::string>{
                     "the red steps of group 1 were refilled from the presets; Ctrl+Z gives them back"});
        QCOMPARE(s.state.colourMixCells[0].text, std::string("255"));
        s.undoKey();
        QCOMPARE(s.state.colourMixCells[0].text, std::string("7"));
        QCOMPARE(s.state.traits[0], int(trait::Red));
    }

    void aChangeAfterAnUndoDropsTheRedoSteps() {
        UndoSession s(withChannels({Pan, Pan}));
        QVERIFY(s.active);
        s.typeOver(s.labelBox(1), QStringLiteral("a"));
        s.typeOver(s.labelBox(2), QStringLiteral("b"));
        s.undoKey();
        s.typeOver(s.defaultBox(1), QStringLiteral("7"));
        QVERIFY(!s.window.history().canRedo());
        const EditingState now = s.state;
        s.redoKey();
        COMPARE_STATES(s.state, now);
        QCOMPARE(s.state.labels[1], std::string());
        s.undoKey();
        s.undoKey();
        COMPARE_STATES(s.state, s.states[0]);
    }

    // A text box's right-click menu offers one Undo and one Redo, the window's: they undo and redo
    // the profile's steps, and are enabled as the history allows.
    void theBoxMenusUndoIsTheWindows_data() {
        QTest::addColumn<Box>("box");
        QTest::newRow("name") << Box::Name;
        QTest::newRow("count") << Box::Count;
        QTest::newRow("label") << Box::Label;
        QTest::newRow("default") << Box::Default;
    }
    void theBoxMenusUndoIsTheWindows() {
        QFETCH(Box, box);
        const auto boxOf = [box](UndoSession& session) {
            return box == Box::Name    ? session.fixture().fixtureNameBox
                   : box == Box::Count ? session.fixture().channelCountBox
                   : box == Box::Label ? session.labelBox(1)
                                       : session.defaultBox(1);
        };
        // Opens the box's menu and chooses `command` ("Undo" or "Redo"; anything else closes the
        // menu), noting what it offered.
        struct Offered {
            QStringList undoRedo;
            bool enabled = false;
        };
        const auto choose = [](QLineEdit* typedInto, const QString& command) {
            Offered offered;
            QTimer::singleShot(0, [&offered, command] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QAction* chosen = nullptr;
                for (QAction* action : menu->actions()) {
                    // "&Undo\tCtrl+Z": the key stands after a tab.
                    const QString text = action->text().section(u'\t', 0, 0).remove(u'&');
                    if (text == "Undo" || text == "Redo") offered.undoRedo << text;
                    if (!action->isSeparator() && text == command) chosen = action;
                }
                offered.enabled = chosen && chosen->isEnabled();
                if (!offered.enabled) {
                    QTest::keyClick(menu, Qt::Key_Escape);
                    return;
                }
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            const QPoint at = typedInto->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, typedInto->mapToGlobal(at));
            QApplication::sendEvent(typedInto, &event);
            return offered;
        };
        // What Ctrl+Z gives back after the menu was opened and closed, to compare its Undo with.
        UndoSession byKeys(withChannels({Pan}));
        byKeys.typeOver(boxOf(byKeys), QStringLiteral("12"));
        choose(boxOf(byKeys), QString());
        byKeys.undoKey();
        QCOMPARE(byKeys.window.history().doneCount(), std::size_t{0});

        UndoSession s(withChannels({Pan}));
        QVERIFY(s.active);
        QLineEdit* typedInto = boxOf(s);
        s.typeOver(typedInto, QStringLiteral("12"));
        const EditingState typed = s.state;
        QCOMPARE(s.window.history().doneCount(), std::size_t{1});

        const Offered undo = choose(typedInto, QStringLiteral("Undo"));
        QVERIFY(!undo.undoRedo.isEmpty());
        QCOMPARE(undo.undoRedo, (QStringList{"Undo", "Redo"}));
        QVERIFY(undo.enabled);
        COMPARE_STATES(s.state, byKeys.state);
        QCOMPARE(s.window.history().doneCount(), std::size_t{0});
        const Offered redo = choose(typedInto, QStringLiteral("Redo"));
        QVERIFY(redo.enabled);
        COMPARE_STATES(s.state, typed);
        QVERIFY(!choose(typedInto, QStringLiteral("Redo")).enabled);
        COMPARE_STATES(s.state, typed);
    }

    void theKeysWorkOnEveryPageWhereverTheFocusIs_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<bool>("focusOnToolbar");  // the focus moved to a toolbar button after typing
        const std::pair<const char*, Box> boxes[] = {
            {"name", Box::Name},
            {"count", Box::Count},
            {"label", Box::Label},
            {"default", Box::Default},
            {"colourMixCell", Box::ColourMixCell},
            {"cmyCell", Box::CmyCell},
            {"wheelCell", Box::WheelCell},
            {"goboCell", Box::GoboCell},
            {"showCell", Box::ShowCell},
        };
        for (const auto& [name, box] : boxes) {
            QTest::newRow((std::string(name) + "InTheBox").c_str()) << box << false;
            QTest::newRow((std::string(name) + "FocusOnToolbar").c_str()) << box << true;
        }
    }
    void theKeysWorkOnEveryPageWhereverTheFocusIs() {
        QFETCH(Box, box);
        QFETCH(bool, focusOnToolbar);
        // Red and Cyan never go together: each table is tried on a fixture of its own.
        const bool colourMix = box == Box::ColourMixCell;
        UndoSession s(withChannels(
            {Pan, colourMix ? trait::Red : trait::Cyan, trait::Color, trait::GoboWheel, trait::Show}));
        QVERIFY(s.active);

        QWidget* typedInto = nullptr;
        ValueGrid* grid = nullptr;
        int cell = 0;
        auto inCell = [&](QPushButton* (*button)(Page&), ValueGrid* g, int column, int step) {
            s.press(button);
            grid = g;
            cell = column * g->stepCount() + step;
            typedInto = s.typeInCell(g, column, step, QStringLiteral("12"));
        };
        switch (box) {
            case Box::Name:
                s.typeOver(s.fixture().fixtureNameBox, QStringLiteral("12"));
                typedInto = s.fixture().fixtureNameBox;
                break;
            case Box::Count:
                s.typeOver(s.fixture().channelCountBox, QStringLiteral("12"));
                typedInto = s.fixture().channelCountBox;
                break;
            case Box::Label:
                s.typeOver(s.labelBox(1), QStringLiteral("12"));
                typedInto = s.labelBox(1);
                break;
            case Box::Default:
                s.typeOver(s.defaultBox(1), QStringLiteral("12"));
                typedInto = s.defaultBox(1);
                break;
            case Box::ColourMixCell:
                inCell(colourMixButton, s.window.colourMixPage->grid, 0, 4);
                break;
            case Box::CmyCell:
                inCell(cmyButton, s.window.cmyPage->cmyGrid, 0, 4);
                break;
            case Box::WheelCell:
                inCell(cmyButton, s.window.cmyPage->wheelGrid, 0, 4);
                break;
            case Box::GoboCell:
                inCell(goboShowButton, s.window.goboShowPage->goboGrid, 0, 4);
                break;
            case Box::ShowCell:
                inCell(goboShowButton, s.window.goboShowPage->showGrid, 0, 4);
                break;
        }
        QVERIFY(typedInto);
        const std::size_t steps = s.window.history().doneCount();
        QVERIFY(steps >= 1);
        const EditingState before = s.states[steps - 1];
        const Page* page = &s.window.currentPage();
        // A count typed is applied as the box loses the focus, within the typing step.
        if (focusOnToolbar) page->saveButton->setFocus();
        QCOMPARE(s.window.history().doneCount(), steps);
        const EditingState after = s.state;

        s.undoKey();
        COMPARE_STATES(s.state, before);
        QCOMPARE(s.window.history().doneCount(), steps - 1);
        QCOMPARE(&s.window.currentPage(), page);
        QCOMPARE(QApplication::focusWidget(), typedInto);
        if (grid) QCOMPARE(grid->currentCell(), cell);
        s.redoKey();
        COMPARE_STATES(s.state, after);
        s.undoKey();
        COMPARE_STATES(s.state, before);
        s.key(Qt::CTRL | Qt::Key_Y);
        COMPARE_STATES(s.state, after);
        auto* line = qobject_cast<QLineEdit*>(typedInto);
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(TestUndoGui)
#include "tst_undo_gui.moc"
