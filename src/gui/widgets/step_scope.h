#pragma once

#include "core/undo/undo_history.h"
#include "gui/widgets/page_host.h"

namespace kd4 {

class Page;

// Marks one change by the user for the undo history: the change begins where the scope is made and
// ends where it closes; whatever it did to the editing state in between becomes one step (or joins
// the typing step of the same box). A change that leaves the state as it was is no step.
class StepScope {
public:
    StepScope(PageHost& host, const Page& page, FieldRef focus, StepKind kind) : host_(host) {
        host_.beginStep(page, focus, kind);
    }
    ~StepScope() { host_.endStep(); }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    PageHost& host_;
};

}  // namespace kd4
