#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kd4 {

// At most `limit` bytes from the front of a GBK text, never half of a two-byte character: how a
// name or a label is cut to its field in the file.
std::string gbkPrefix(std::string_view bytes, std::size_t limit);

}  // namespace kd4
