#pragma once

// The undo history keeps differences of the editing state, not command objects. The state is one
// plain value and the rules are plain functions on it, so comparing the state before and after a
// change records whatever a rule did, and no rule needs an inverse or can forget to record itself.
// A step holds only the members that changed (state_difference.h), each with its values before and
// after; the window marks where a change begins and ends (StepScope), never the rules.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/state/editing_state.h"
#include "core/state/field_ref.h"
#include "core/state/page_kind.h"
#include "core/undo/state_difference.h"

namespace kd4 {

// Where a step was made: the page on screen and the box or cell being changed.
struct StepPlace {
    PageKind page = PageKind::Fixture;
    FieldRef focus;

    bool operator==(const StepPlace&) const = default;
};

// What kind of change a step is.
enum class StepKind {
    Edit,    // one change made at once: a trait, a build, a paste, an import
    Typing,  // a keystroke in a box or cell: keystrokes in the same box make one step
    Apply,   // what was typed into the box is applied (the count, by Enter or the spinner): it
             // completes the typing step of the same box, or is a step of its own
    Open,    // a profile read from a file: the only step that changes the current file
    Switch,  // a page switch: no step of its own; what it changes (the pages' looks, a build) goes
             // with the step before, so that undoing a step gives the page back as the step left
             // it; before the first step it goes with the next one
};

// The undo history of the editing state. The window says where a change begins and ends; the
// history compares the state with the state after the last step and keeps what differs as one
// step. A change is all or nothing: one that fails half-way is rolled back, not recorded. The
// rules that change the state know nothing of it. Ending a change that was never begun is a
// programming error: it throws std::logic_error.
class UndoHistory {
public:
    // `state` is the state the history starts from: undoing every step gives it back.
    explicit UndoHistory(const EditingState& state) : recorded_(state) {}

    // A change by the user begins at `place`, from `state`. A change begun inside another is part of it.
    void begin(const EditingState& state, StepPlace place, StepKind kind);
    // The change ends, with `page` on screen: what it changed becomes a step, or joins the typing
    // step of the same box. A change that changed nothing is no step. When a change inside it
    // failed, `state` goes back to where the outermost change began.
    void end(EditingState& state, PageKind page);
    // The change failed half-way (it threw): `state` goes back to where the outermost change
    // began, which then records nothing.
    void fail(EditingState& state);
    // The typing step in progress is complete: the next keystroke starts a new step, also in the
    // same box (the focus left the box).
    void seal() { typing_ = false; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Undoes the last step done and returns the place where it was made, or nothing when there is
    // no step to undo.
    std::optional<StepPlace> undo(EditingState& state);
    // Redoes the last step undone and returns the place shown when it ended, or nothing.
    std::optional<StepPlace> redo(EditingState& state);

    std::size_t stepCount() const { return steps_.size(); }
    std::size_t doneCount() const { return done_; }

    // The state is now the one last opened or saved: the next keystroke starts a new step, so that
    // undoing it comes back to this mark.
    void markClean() {
        seal();
        clean_ = done_;
    }
    // Whether the state is the one last opened or saved, by the steps done since: false once the
    // steps that led back to that state are gone.
    bool isClean() const { return clean_ == done_; }

private:
    void rollBack(EditingState& state);
    // What a page switch changed goes with the step before.
    void joinTheStepBefore(const StateDifference& difference, PageKind page);

    struct Step {
        StateDifference difference;  // done: the values before the step; undone: the values after
        StepPlace before;
        StepPlace after;
    };

    // Turns a step from done to undone or back, in the recorded state and in `state`.
    void exchange(Step& step, EditingState& state);

    // The state as the last step (or undo, or redo) left it. Its current file is taken from the
    // state before an Open and before an undo or redo: Save names files outside any step, and only
    // an Open's step holds the file.
    EditingState recorded_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0 ... done_ - 1] are done, the rest undone
    // The done count at the state last opened or saved (the start counts as such); nothing once
    // the steps undone back to it have been dropped by a new change.
    std::optional<std::size_t> clean_ = 0;
    bool typing_ = false;  // the last step done is typing that the next keystroke may join

    int depth_ = 0;        // changes begun and not yet ended
    EditingState start_;   // the state where the outermost change began
    bool failed_ = false;  // a change inside the outermost one failed
    StepPlace place_;
    StepKind kind_ = StepKind::Edit;
};

}  // namespace kd4
