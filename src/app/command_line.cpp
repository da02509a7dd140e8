#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "app/application.h"
#include "app/openable_file.h"

namespace kd4 {

StartFile fileToOpenAtStart(const QStringList& arguments) {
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
    StartFile start;
    if (files.isEmpty()) return start;
    // Absolute, as the open dialog and a drop name a file: the folder of the next save dialog
    // follows it.
    const QString first = QFileInfo(files.first()).absoluteFilePath();
    if (const std::optional<QString> why = whyNotOpenable(first))
        start.messages << *why;
    else
        start.file = first;
    if (files.size() > 1)
        start.messages << QStringLiteral("The editor opens one file at a time: %1 is not opened.")
                              .arg(files.mid(1).join(QStringLiteral(", ")));
    return start;
}

StartFile fileToOpenAtStart(int& argc, char** argv) {
    // A window-less application of its own: the editor's is made only after the command line has
    // been read, as making it needs a display.
    const QCoreApplication reader(argc, argv);
    nameApplication();
    return fileToOpenAtStart(QCoreApplication::arguments());
}

}  // namespace kd4
