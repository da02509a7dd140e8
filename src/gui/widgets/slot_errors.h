#pragma once

#include <string>
#include <utility>

#include "gui/widgets/page_host.h"

namespace kd4 {

// The message of the error being handled: a standard exception's text, nothing for an error object
// of any other kind. Call only inside a catch block.
std::string caughtErrorMessage();

// Runs the work of a slot and shows what it throws in the error box, so that no exception leaves the
// slot (Qt leaves an exception thrown through a signal undefined); the program goes on with the
// next event.
template <typename Work>
void reportingErrors(PageHost& host, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        host.tell(caughtErrorMessage());
    }
}

}  // namespace kd4
