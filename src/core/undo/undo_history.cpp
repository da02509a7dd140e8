#include "core/undo/undo_history.h"

#include <stdexcept>

namespace kd4 {

namespace {

// A misuse of the history by the code that marks the changes, never the user's doing: it must fail
// where it happens, in tests above all.
void expects(bool condition, const char* what) {
    if (!condition) throw std::logic_error(what);
}

}  // namespace

void UndoHistory::begin(const EditingState& state, StepPlace place, StepKind kind) {
    if (depth_++ > 0) return;
    start_ = state;
    failed_ = false;
    place_ = place;
    kind_ = kind;
    // Undoing an Open names the file current before it, also one that Save named.
    if (kind == StepKind::Open) recorded_.currentFile = state.currentFile;
}

void UndoHistory::fail(EditingState& state) {
    expects(depth_ > 0, "an undo step failed that was never begun");
    failed_ = true;
    if (--depth_ == 0) rollBack(state);
}

void UndoHistory::rollBack(EditingState& state) {
    state = start_;
    failed_ = false;
}

void UndoHistory::end(EditingState& state, PageKind page) {
    expects(depth_ > 0, "an undo step ended that was never begun, or ended twice");
    if (--depth_ > 0) return;
    if (failed_) {
        rollBack(state);
        return;
    }
    const bool open = kind_ == StepKind::Open;
    StateDifference difference = StateDifference::between(
        recorded_, state,
        open ? StateDifference::CurrentFile::Compared : StateDifference::CurrentFile::Ignored);
    if (difference.empty()) return;
    difference.copyElements(state, recorded_);
    if (kind_ == StepKind::Switch) {
        // No step of its own: with the step before, or before the first, with the state the
        // history starts from.
        if (done_ > 0) joinTheStepBefore(difference, page);
        return;
    }

    const StepPlace after{page, place_.focus};
    const bool joining = kind_ == StepKind::Typing || kind_ == StepKind::Apply;
    const bool joins = typing_ && joining && place_.focus.field != Field::None && done_ == steps_.size() &&
                       steps_.back().before.focus == place_.focus;
    if (joins) {
        Step& step = steps_.back();
        step.difference.extend(difference, recorded_);
        step.after = after;
        // Typed and taken back to what it was: no change is left.
        if (step.difference.empty()) {
            steps_.pop_back();
            --done_;
            typing_ = false;
            return;
        }
    } else {
        // A new change drops the steps undone, and with them the way back to a clean state beyond.
        if (clean_ && *clean_ > done_) clean_.reset();
        steps_.resize(done_);
        steps_.push_back({std::move(difference), place_, after});
        ++done_;
    }
    typing_ = kind_ == StepKind::Typing;
}

void UndoHistory::joinTheStepBefore(const StateDifference& difference, PageKind page) {
    Step& step = steps_[done_ - 1];
    step.difference.extend(difference, recorded_);
    // Redone, the step shows the page the switch went to.
    if (step.after.page != page) step.after = {page, {}};
    typing_ = false;
}

void UndoHistory::exchange(Step& step, EditingState& state) {
    // Save names files outside any step: the file it writes now is the one an Open's step gives
    // back when it is redone, so that Save never writes a variant over the file it was saved away
    // from. Other steps hold no file.
    recorded_.currentFile = state.currentFile;
    // Exchanged with the recorded state, so that a redo gives the state as the step left it.
    step.difference.swapWith(recorded_);
    step.difference.copyElements(recorded_, state);
    typing_ = false;
}

std::optional<StepPlace> UndoHistory::undo(EditingState& state) {
    if (!canUndo()) return std::nullopt;
    Step& step = steps_[--done_];
    exchange(step, state);
    return step.before;
}

std::optional<StepPlace> UndoHistory::redo(EditingState& state) {
    if (!canRedo()) return std::nullopt;
    Step& step = steps_[done_++];
    exchange(step, state);
    return step.after;
}

}  // namespace kd4
