#include <functional>
#include <stdexcept>
#include <vector>

#include <QtTest>

#include "core/undo/state_difference.h"
#include "core/undo/undo_history.h"
#include "state_difference.h"

using kd4::EditingState;
using kd4::Field;
using kd4::FieldRef;
using kd4::StateDifference;
using kd4::StepKind;
using kd4::StepPlace;
using kd4::UndoHistory;

namespace {

using Change = std::function<void(EditingState&)>;

constexpr kd4::PageKind kFixturePage = kd4::PageKind::Fixture;
constexpr kd4::PageKind kTablePage = kd4::PageKind::ColourMix;

// A state in which every member differs from a fresh state's.
EditingState everythingChanged() {
    EditingState state;
    state.fixtureName = "FIXTURE";
    state.shownCount = 5;
    state.walkCount = 4;
    state.rowsShown = 3;
    for (int i = 0; i < kd4::kChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        state.traits[at] = i % 46;
        state.labels[at] = "lbl" + std::to_string(i);
        state.defaults[at] = {std::to_string(i), i % 2 == 0};
        state.pendingPages[at] = static_cast<std::uint8_t>(i % 4);
    }
    state.stalePages = {1, 1, 1};
    auto fill = [](auto& grid) {
        for (std::size_t i = 0; i < grid.size(); ++i)
            grid[i] = {std::to_string(i % 256), i % 3 != 0};
    };
    fill(state.colourMixCells);
    fill(state.cmyCells);
    fill(state.wheelCells);
    fill(state.goboCells);
    fill(state.showCells);
    auto caption = [](auto& headers) {
        for (std::size_t i = 0; i < headers.size(); ++i)
            headers[i] = {static_cast<int>(i) + 1, true};
    };
    caption(state.colourMixHeaders);
    caption(state.cmyHeaders);
    caption(state.wheelHeaders);
    caption(state.goboHeaders);
    caption(state.showHeaders);
    state.colourGroups[5][3] = 36;
    state.colourGroupsAtLastBuild[0][0] = 1;
    state.cmyGroups[3][3] = 30;
    state.cmyGroupsAtLastBuild[1][2] = 2;
    state.goboShowColumns[1][3] = 12;
    state.redCount = state.greenCount = state.blueCount = state.whiteCount = state.amberCount =
        state.uvCount = 1;
    state.cyanCount = state.magentaCount = state.yellowCount = state.wheelCount = 2;
    state.goboCount = state.showCount = 3;
    state.buildingColourMix = state.buildingGoboShow = state.buildingCmy = 1;
    state.currentFile = "/a/rather/long/path/to/the/current/PROFILE.LDF";
    return state;
}

StepPlace at(Field field, int index = 0, kd4::PageKind page = kFixturePage) {
    return {page, {field, index}};
}

// One change by the user, recorded as the window records it.
void change(UndoHistory& history, EditingState& state, StepPlace place, StepKind kind, const Change& edit,
            std::optional<kd4::PageKind> pageAfter = std::nullopt) {
    history.begin(state, place, kind);
    edit(state);
    history.end(state, pageAfter.value_or(place.page));
}

Change typeLabel(int channel, std::string text) {
    return [=](EditingState& state) { state.labels[static_cast<std::size_t>(channel - 1)] = text; };
}

}  // namespace

// The undo history: the difference it keeps of each change, what one step is, and what undo and
// redo give back.
class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void differenceCoversEveryMember() {
        const EditingState fresh;
        const EditingState changed = everythingChanged();
        StateDifference difference =
            StateDifference::between(fresh, changed, StateDifference::CurrentFile::Compared);
        EditingState state = changed;
        difference.swapWith(state);
        COMPARE_STATES(state, fresh);
        difference.swapWith(state);
        COMPARE_STATES(state, changed);

        StateDifference withoutFile =
            StateDifference::between(fresh, changed, StateDifference::CurrentFile::Ignored);
        withoutFile.swapWith(state);
        EditingState expected = fresh;
        expected.currentFile = changed.currentFile;
        COMPARE_STATES(state, expected);
    }

    void differenceHoldsOnlyWhatChanged() {
        EditingState before = everythingChanged();
        EditingState after = before;
        after.colourMixCells[100].text = "7";
        after.colourMixHeaders[3].inUse = false;
        const StateDifference difference =
            StateDifference::between(before, after, StateDifference::CurrentFile::Compared);
        QCOMPARE(difference.size(), std::size_t{2});
    }

    void typingInOneBoxIsOneStep_data() {
        QTest::addColumn<bool>("sealed");  // the focus left the box between the keystrokes
        QTest::addColumn<int>("secondChannel");
        QTest::addColumn<std::size_t>("steps");
        QTest::newRow("sameBox") << false << 1 << std::size_t{1};
        QTest::newRow("sameBoxAfterTheFocusLeft") << true << 1 << std::size_t{2};
        QTest::newRow("anotherBox") << false << 2 << std::size_t{2};
    }
    void typingInOneBoxIsOneStep() {
        QFETCH(bool, sealed);
        QFETCH(int, secondChannel);
        QFETCH(std::size_t, steps);
        EditingState state;
        const EditingState start = state;
        UndoHistory history(state);
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "ab"));
        if (sealed) history.seal();
        change(history, state, at(Field::Label, secondChannel - 1), StepKind::Typing,
               typeLabel(secondChannel, "abc"));
        change(history, state, at(Field::Label, secondChannel - 1), StepKind::Typing,
               typeLabel(secondChannel, "abcd"));
        const EditingState end = state;
        QCOMPARE(history.stepCount(), steps);

        for (std::size_t i = 0; i < steps; ++i)
            QVERIFY(history.undo(state));
        QVERIFY(!history.undo(state));
        COMPARE_STATES(state, start);
        for (std::size_t i = 0; i < steps; ++i)
            QVERIFY(history.redo(state));
        QVERIFY(!history.redo(state));
        COMPARE_STATES(state, end);
    }

    void aChangeOfNothingIsNoStep_data() {
        QTest::addColumn<StepKind>("kind");
        QTest::addColumn<Change>("edit");
        QTest::newRow("refusedEdit") << StepKind::Edit << Change([](EditingState&) {});
        QTest::newRow("refusedKeystroke") << StepKind::Typing << Change([](EditingState&) {});
        QTest::newRow("cancelledOpen") << StepKind::Open << Change([](EditingState&) {});
        QTest::newRow("saveNamingTheFile")
            << StepKind::Edit << Change([](EditingState& state) { state.currentFile = "/x/A.LDF"; });
        QTest::newRow("typedAndErasedAgain") << StepKind::Typing << Change([](EditingState& state) {
            state.labels[0] = "x";
            state.labels[0].clear();
        });
    }
    void aChangeOfNothingIsNoStep() {
        QFETCH(StepKind, kind);
        QFETCH(Change, edit);
        EditingState state;
        UndoHistory history(state);
        change(history, state, at(Field::Label, 0), kind, edit);
        QCOMPARE(history.stepCount(), std::size_t{0});
        QVERIFY(!history.canUndo());
    }

    void typingTakenBackLeavesNoStep() {
        EditingState state;
        UndoHistory history(state);
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        history.seal();
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "ab"));
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        QCOMPARE(history.stepCount(), std::size_t{1});
        // The step left is the sealed one: a keystroke now starts a step of its own.
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "az"));
        QCOMPARE(history.stepCount(), std::size_t{2});
    }

    void applyingTheTypedCountJoinsItsTyping() {
        EditingState state;
        UndoHistory history(state);
        change(history, state, at(Field::ChannelCount), StepKind::Typing,
               [](EditingState& s) { s.shownCount = 1; });
        change(history, state, at(Field::ChannelCount), StepKind::Typing,
               [](EditingState& s) { s.shownCount = 12; });
        change(history, state, at(Field::ChannelCount), StepKind::Apply,
               [](EditingState& s) { s.walkCount = s.rowsShown = 12; });
        // The count applied completes the step: the next keystroke is a step of its own.
        change(history, state, at(Field::ChannelCount), StepKind::Typing,
               [](EditingState& s) { s.shownCount = 1; });
        QCOMPARE(history.stepCount(), std::size_t{2});
        history.undo(state);
        history.undo(state);
        COMPARE_STATES(state, EditingState{});
    }

    void aPasteAfterTypingInTheSameCellIsAStepOfItsOwn() {
        EditingState state;
        UndoHistory history(state);
        change(history, state, at(Field::ColourMixCell, 3, kTablePage), StepKind::Typing,
               [](EditingState& s) { s.colourMixCells[3].text = "1"; });
        change(history, state, at(Field::ColourMixCell, 3, kTablePage), StepKind::Edit, [](EditingState& s) {
            s.colourMixCells[3].text = "10";
            s.colourMixCells[4].text = "20";
        });
        QCOMPARE(history.stepCount(), std::size_t{2});
        history.undo(state);
        QCOMPARE(state.colourMixCells[3].text, std::string("1"));
    }

    void aChangeAfterAnUndoDropsTheStepsUndone() {
        EditingState state;
        UndoHistory history(state);
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        change(history, state, at(Field::Label, 1), StepKind::Typing, typeLabel(2, "b"));
        change(history, state, at(Field::Label, 2), StepKind::Typing, typeLabel(3, "c"));
        history.undo(state);
        history.undo(state);
        QVERIFY(history.canRedo());
        // Typing in the box of the step still done is a new step, not more of that one.
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "ax"));
        QVERIFY(!history.canRedo());
        QCOMPARE(history.stepCount(), std::size_t{2});
        QVERIFY(!history.redo(state));
        QCOMPARE(state.labels[1], std::string());
        history.undo(state);
        QCOMPARE(state.labels[0], std::string("a"));
    }

    void onlyTheUndoOfAnOpenChangesTheCurrentFile() {
        EditingState state;
        state.currentFile = "/first/OLD.LDF";
        UndoHistory history(state);
        change(history, state, at(Field::None), StepKind::Open, [](EditingState& s) {
            s.fixtureName = "OPENED";
            s.currentFile = "/second/NEW.LDF";
        });
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        // Save As names another file, outside any step.
        state.currentFile = "/third/SAVED.LDF";

        history.undo(state);
        QCOMPARE(state.currentFile, std::string("/third/SAVED.LDF"));
        QCOMPARE(state.labels[0], std::string());
        history.undo(state);
        QCOMPARE(state.currentFile, std::string("/first/OLD.LDF"));
        QCOMPARE(state.fixtureName, std::string());
        // The redo of the Open gives back where Save wrote when it was undone, not the file opened:
        // the variant saved away from it must never be written over it.
        history.redo(state);
        QCOMPARE(state.currentFile, std::string("/third/SAVED.LDF"));
        QCOMPARE(state.fixtureName, std::string("OPENED"));
        history.redo(state);
        QCOMPARE(state.currentFile, std::string("/third/SAVED.LDF"));
        QCOMPARE(state.labels[0], std::string("a"));
    }

    void undoShowsWhereTheStepBeganAndRedoWhereItEnded() {
        EditingState state;
        UndoHistory history(state);
        // A build started on the fixture page shows the table page.
        change(
            history, state, at(Field::None), StepKind::Edit,
            [](EditingState& s) {
                s.colourMixHeaders[0] = {1, true};
            },
            kTablePage);
        change(history, state, at(Field::ColourMixCell, 7, kTablePage), StepKind::Typing,
               [](EditingState& s) { s.colourMixCells[7].text = "9"; });
        QCOMPARE(history.undo(state), std::optional(at(Field::ColourMixCell, 7, kTablePage)));
        QCOMPARE(history.undo(state), std::optional(at(Field::None, 0, kFixturePage)));
        QCOMPARE(history.redo(state), std::optional(at(Field::None, 0, kTablePage)));
    }

    void aChangeInsideAnotherIsPartOfIt() {
        EditingState state;
        UndoHistory history(state);
        history.begin(state, at(Field::None), StepKind::Open);
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        state.currentFile = "/x/OPENED.LDF";
        history.end(state, kFixturePage);
        QCOMPARE(history.stepCount(), std::size_t{1});
        history.undo(state);
        COMPARE_STATES(state, EditingState{});
    }

    // A page switch is no step: what it changes (the looks, a build) goes with the step before,
    // so that undoing that step gives back the state before it, and redoing it the state after the
    // switch, with the page switched to on screen; before any step it goes with the start.
    void aPageSwitchIsNoStep_data() {
        QTest::addColumn<QString>("script");  // t a typed step, s a switch, u undo
        QTest::addColumn<std::size_t>("steps");
        QTest::addColumn<std::size_t>("done");
        QTest::newRow("afterAStep") << "ts" << std::size_t{1} << std::size_t{1};
        QTest::newRow("switchesBetweenSteps") << "tssts" << std::size_t{2} << std::size_t{2};
        QTest::newRow("beforeAnyStep") << "st" << std::size_t{1} << std::size_t{1};
        QTest::newRow("onlySwitches") << "sss" << std::size_t{0} << std::size_t{0};
        QTest::newRow("afterAnUndo") << "ttus" << std::size_t{2} << std::size_t{1};
    }
    void aPageSwitchIsNoStep() {
        QFETCH(QString, script);
        QFETCH(std::size_t, steps);
        QFETCH(std::size_t, done);
        EditingState state;
        UndoHistory history(state);
        // states[k]: the state after k steps done, with the switches that followed them.
        std::vector<EditingState> states{state};
        int typed = 0, switches = 0;
        kd4::PageKind shown = kFixturePage;
        for (const QChar action : script) {
            if (action == u't') {
                history.seal();
                change(history, state, at(Field::Label, 0), StepKind::Typing,
                       typeLabel(1, std::to_string(++typed)));
            } else if (action == u's') {
                // To the table page and back: a page's look and a build's map change.
                const kd4::PageKind from = shown;
                shown = from == kFixturePage ? kTablePage : kFixturePage;
                const Change switchPage = [&](EditingState& s) {
                    s.colourMixHeaders[0].inUse = shown == kTablePage;
                    s.colourGroups[0][0] = ++switches;
                };
                change(history, state, at(Field::None, 0, from), StepKind::Switch, switchPage, shown);
            } else {
                history.undo(state);
            }
            states.resize(history.doneCount() + 1);
            states[history.doneCount()] = state;
        }
        QCOMPARE(history.stepCount(), steps);
        QCOMPARE(history.doneCount(), done);
        // Every undo takes back a typed step, the switches after it with it.
        for (std::size_t k = done; k > 0; --k) {
            const std::optional<StepPlace> place = history.undo(state);
            QVERIFY(place);
            QCOMPARE(place->focus, (FieldRef{Field::Label, 0}));
            QVERIFY(state == states[k - 1]);
        }
        QVERIFY(!history.undo(state));
        // Redone, a step ends on the page its switches went to.
        std::optional<StepPlace> last;
        for (std::size_t k = 1; k <= done; ++k) {
            last = history.redo(state);
            QVERIFY(last);
            QVERIFY(state == states[k]);
        }
        if (done > 0 && script.endsWith(u's')) QCOMPARE(last->page, shown);
    }

    // A change that fails half-way is rolled back, also when it fails inside another, and leaves
    // no step; the history goes on as before.
    void aFailedChangeIsRolledBack_data() {
        QTest::addColumn<bool>("inside");
        QTest::newRow("alone") << false;
        QTest::newRow("insideAnother") << true;
    }
    void aFailedChangeIsRolledBack() {
        QFETCH(bool, inside);
        EditingState state;
        UndoHistory history(state);
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "a"));
        const EditingState before = state;
        if (inside) {
            history.begin(state, at(Field::None), StepKind::Open);
            state.fixtureName = "OUTER";
        }
        history.begin(state, at(Field::Label, 0), StepKind::Typing);
        state.labels[0] = "ab";
        state.colourMixCells[3].text = "9";
        history.fail(state);
        if (inside) {
            // The outer change goes on, and ends without failing itself.
            state.fixtureName = "OUTER2";
            history.end(state, kFixturePage);
        }
        QVERIFY(state == before);
        QCOMPARE(history.stepCount(), std::size_t{1});
        // The history goes on as before: the next keystroke joins the typing in the box.
        change(history, state, at(Field::Label, 0), StepKind::Typing, typeLabel(1, "ax"));
        QCOMPARE(history.stepCount(), std::size_t{1});
        history.undo(state);
        QVERIFY(state == EditingState{});
    }

    // Ending or failing a change that was never begun is the program's fault: it throws.
    void misuseThrows_data() {
        QTest::addColumn<QString>("script");  // b begin, e end, f fail
        QTest::newRow("endNeverBegun") << "e";
        QTest::newRow("failNeverBegun") << "f";
        QTest::newRow("endedTwice") << "bee";
        QTest::newRow("endedAfterFailing") << "bfe";
        QTest::newRow("innerEndedTwice") << "bbeee";
    }
    void misuseThrows() {
        QFETCH(QString, script);
        EditingState state;
        UndoHistory history(state);
        const QString lawful = script.chopped(1);
        for (const QChar action : lawful) {
            if (action == u'b') history.begin(state, at(Field::Label, 0), StepKind::Edit);
            if (action == u'e') history.end(state, kFixturePage);
            if (action == u'f') history.fail(state);
        }
        if (script.back() == u'e')
            QVERIFY_THROWS_EXCEPTION(std::logic_error, history.end(state, kFixturePage));
        else
            QVERIFY_THROWS_EXCEPTION(std::logic_error, history.fail(state));
    }

    // The clean mark: whether the state is the one last opened or saved, after a script of
    // actions: t typing in the name box (a keystroke), e an edit of a default, u undo, r redo,
    // s the mark moved by a save.
    void cleanMark_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("clean");
        QTest::newRow("atStart") << "" << true;
        QTest::newRow("afterAChange") << "e" << false;
        QTest::newRow("saved") << "es" << true;
        QTest::newRow("changedAfterTheSave") << "ese" << false;
        QTest::newRow("undoneBackToTheSave") << "eseu" << true;
        QTest::newRow("undoneBeyondTheSave") << "esu" << false;
        QTest::newRow("redoneToTheSave") << "esur" << true;
        QTest::newRow("typingAfterTheSaveIsAStepOfItsOwn") << "tst" << false;
        QTest::newRow("typingAfterTheSaveUndone") << "tstu" << true;
        QTest::newRow("theWayBackDroppedByANewChange") << "esuue" << false;
        QTest::newRow("theWayBackDroppedAndUndone") << "esuueu" << false;
        QTest::newRow("everythingUndoneToTheStart") << "eeuu" << true;
    }
    void cleanMark() {
        QFETCH(QString, script);
        QFETCH(bool, clean);
        EditingState state;
        UndoHistory history(state);
        int typed = 0, edited = 0;
        for (const QChar action : script) {
            switch (action.toLatin1()) {
                case 't':
                    change(history, state, at(Field::FixtureName), StepKind::Typing,
                           [&](EditingState& s) { s.fixtureName += static_cast<char>('A' + typed++ % 26); });
                    break;
                case 'e':
                    change(history, state, at(Field::DefaultValue, 0), StepKind::Edit,
                           [&](EditingState& s) { s.defaults[0].text = std::to_string(++edited); });
                    break;
                case 'u':
                    history.undo(state);
                    break;
                case 'r':
                    history.redo(state);
                    break;
                case 's':
                    history.markClean();
                    break;
            }
        }
        QCOMPARE(history.isClean(), clean);
    }
};

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undo_history.moc"
