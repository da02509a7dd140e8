/*
 * Rethrows the exception being handled to sort it by type and return its text.
 */
#include "gui/widgets/slot_errors.h"

#include <exception>

namespace kd4 {

std::string caughtErrorMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

}  // namespace kd4
