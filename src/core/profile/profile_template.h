#pragma once

#include <string_view>

namespace kd4 {

// The template every profile file is built from, byte for byte as the file holds it: 104 lines of
// GBK text, each ended by CR LF. It is built into the program from profile_template.ldf and is
// never changed; a save composes a new text from it.
std::string_view profileTemplate();

inline constexpr int kTemplateLineCount = 104;

// The template lines (numbered from 1) that a save replaces or inserts after.
namespace templateLine {
inline constexpr int Device = 8;         // "DEVICE  YYYYYYY"
inline constexpr int Channel = 12;       // "CHANNEL  34"
inline constexpr int DmxHeader = 48;     // "DMX": the DMX lines follow it
inline constexpr int ColourHeader = 60;  // ";COLOUR   ;Colour ": stands until a colour table is written
inline constexpr int GoboHeader = 72;    // "GOBO  1    1   ;GOBO": stands until a gobo table is written
inline constexpr int ShowHeader = 83;    // ";SHOW ;show": commented out until a show table is written
}  // namespace templateLine

}  // namespace kd4
