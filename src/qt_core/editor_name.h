#pragma once

namespace kd4 {

// The editor's own application name: `--version` prints it and Qt keeps the editor's settings under
// it, so the tool reads the folders the user added to the fixture library there.
inline constexpr char kEditorApplicationName[] = "Norvik-KD4 Quorrant";

}  // namespace kd4
