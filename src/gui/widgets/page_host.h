#pragma once

#include <optional>
#include <string>

#include "core/state/editing_state.h"
#include "core/undo/undo_history.h"

namespace kd4 {

class Page;

// What a page needs from the window that holds it: the editing state, a way to tell the user, and
// the commands of its toolbar, each started from the page `from`. Pages know this and never the
// window, which implements it.
class PageHost {
public:
    virtual EditingState& state() = 0;
    // Shows a message in the error box, when there is one.
    virtual void tell(const std::optional<std::string>& message) = 0;

    // A change by the user begins on `page`, in the box or cell `focus`, and ends; see StepScope.
    virtual void beginStep(const Page& page, FieldRef focus, StepKind kind) = 0;
    virtual void endStep() = 0;
    // The change begun failed half-way: the state goes back to where it began.
    virtual void failStep() = 0;

    virtual void showFixturePage(Page& from) = 0;
    virtual void buildAndShowColourMix(Page& from) = 0;
    virtual void buildAndShowCmy(Page& from) = 0;
    virtual void buildAndShowGoboShow(Page& from) = 0;
    virtual void open() = 0;
    // Save and Save Fixture As work on the whole profile and leave the current page on screen.
    virtual void save() = 0;
    virtual void saveAs() = 0;

protected:
    ~PageHost() = default;
};

}  // namespace kd4
