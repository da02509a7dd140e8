#pragma once

#include <cstdint>

namespace kd4 {

// The four pages, in the order the editor makes them: the page on screen, the page that shows a
// grid, the page a refused save asks to be built.
enum class PageKind : std::uint8_t { Fixture, ColourMix, GoboShow, Cmy };

}  // namespace kd4
