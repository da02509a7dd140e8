#pragma once

#include <string>

#include "core/state/result.h"

// The refusal's message, or nothing for a value: the text a test prints beside a failed check and
// compares where it expects a refusal, so that a value fails the check rather than throwing.
template <typename T, typename Why>
std::string refusalText(const kd4::Result<T, Why>& result) {
    return result ? std::string() : result.message();
}
