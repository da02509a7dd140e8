#pragma once

#include <exception>

#include "core/undo/undo_history.h"
#include "gui/widgets/page_host.h"
#include "gui/widgets/slot_errors.h"

namespace kd4 {

class Page;

// Marks one change by the user for the undo history: the change begins where the scope is made and
// ends where it closes; whatever it did to the editing state in between becomes one step (or joins
// the typing step of the same box). A change that leaves the state as it was is no step. A scope
// left by an exception fails its change, which the state then forgets. Closing the scope throws
// nothing: what goes wrong in ending the change (a bug) is told in the error box.
class StepScope {
public:
    StepScope(PageHost& host, const Page& page, FieldRef focus, StepKind kind)
        : host_(host), exceptions_(std::uncaught_exceptions()) {
        host_.beginStep(page, focus, kind);
    }
    ~StepScope() {
        const bool failed = std::uncaught_exceptions() > exceptions_;
        reportingErrors(host_, [&] {
            if (failed)
                host_.failStep();
            else
                host_.endStep();
        });
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    PageHost& host_;
    int exceptions_;  // in flight where the scope was made
};

}  // namespace kd4
