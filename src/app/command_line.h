#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace kd4 {

// The editor's command line, `kd4-profile-creator [FILE]`: the profile to open at start, as an
// absolute path, or nothing. --help and --version, and an option the editor does not know, print
// their text and end the program, as Qt programs do. Of several files the first is opened, as of
// several files dropped onto the window.
std::optional<QString> fileToOpenAtStart(const QStringList& arguments);
// The same for the program's own command line, read before any window system is reached, so that
// --help and --version answer also where there is no display.
std::optional<QString> fileToOpenAtStart(int& argc, char** argv);

}  // namespace kd4
