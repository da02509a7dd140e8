#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace kd4 {

// The profile file keeps the fixture name and the labels in the GBK code page; the widgets show
// Unicode. These two functions are the only place where the two meet.
// Both throw when the system cannot convert the code page at all. In the editor the fixture page
// converts its name when it is made, so such a system stops the editor at start-up with that reason;
// a slot that converts reports a throw in the error box all the same.

// The GBK bytes of text, or nothing when a character has no GBK form.
std::optional<std::string> toGbk(const QString& text);

// The text of GBK bytes; a byte sequence that is not GBK shows as the replacement character.
QString fromGbk(std::string_view bytes);

}  // namespace kd4
