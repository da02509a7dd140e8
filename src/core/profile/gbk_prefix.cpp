/*
 * Walks the text from its front, character by character, because a byte in the middle does not
 * show whether it begins a character.
 */
#include "core/profile/gbk_prefix.h"

namespace kd4 {

std::string gbkPrefix(std::string_view bytes, std::size_t limit) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[end]);
        // A lead byte with nothing after it counts as one byte.
        const std::size_t width = byte >= 0x81 && byte <= 0xFE && end + 1 < bytes.size() ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    return std::string(bytes.substr(0, end));
}

}  // namespace kd4
