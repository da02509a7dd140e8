#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace kd4 {

class MainWindow;
class Platform;

// What the command line asks to open at start: the file, as an absolute path, or nothing; and what
// the error box must say first about the arguments that are not opened.
struct StartFile {
    std::optional<QString> file;
    QStringList messages;
};

// The editor's command line, `kd4-profile-creator [FILE]`: the profile to open at start, or the
// definition to import. --help and --version, and an option the editor does not know, print their
// text and end the program, as Qt programs do. A folder or a name the editor does not open is told
// and not opened; of several files the first is opened, and the others are told.
StartFile fileToOpenAtStart(const QStringList& arguments);
// The same for the program's own command line, read before any window system is reached, so that
// --help and --version answer also where there is no display.
StartFile fileToOpenAtStart(int& argc, char** argv);

// Tells the messages and opens the file once the window is on screen, so that the error box and the
// mode dialog come up over the window where it ended up; a file refused is told, and the editor
// stays started and empty.
void openAtStart(MainWindow& window, Platform& platform, const StartFile& start);

}  // namespace kd4
