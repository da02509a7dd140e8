#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "app/application.h"

namespace kd4 {

std::optional<QString> fileToOpenAtStart(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits fixture profiles (.LDF) for the KD4 DMX controller, and starts them from QLC+ "
                       "fixture definitions (.qxf)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"), QStringLiteral("The profile to open, or the definition to import, at start."),
        QStringLiteral("[file]"));
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return std::nullopt;
    // Absolute, as the open dialog and a drop name a file: the folder of the next save dialog
    // follows it.
    return QFileInfo(files.first()).absoluteFilePath();
}

std::optional<QString> fileToOpenAtStart(int& argc, char** argv) {
    // A window-less application of its own: the editor's is made only after the command line has
    // been read, as making it needs a display.
    const QCoreApplication reader(argc, argv);
    nameApplication();
    return fileToOpenAtStart(QCoreApplication::arguments());
}

}  // namespace kd4
