#include "app/command_line.h"

#include <functional>
#include <utility>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

#include "app/application.h"
#include "app/main_window.h"
#include "app/openable_file.h"
#include "gui/widgets/slot_errors.h"

namespace kd4 {

namespace {

// Runs `action` once, after the window's first expose, when the window system has placed it.
class WhenExposed : public QObject {
public:
    WhenExposed(QWindow& window, std::function<void()> action)
        : QObject(&window), window_(window), action_(std::move(action)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
            window_.removeEventFilter(this);
            // After the expose itself is handled, so that the window is painted under what comes.
            QTimer::singleShot(0, &window_, std::move(action_));
            deleteLater();
        }
        return false;
    }

private:
    QWindow& window_;
    std::function<void()> action_;
};

}  // namespace

StartFile fileToOpenAtStart(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Edits fixture profiles (.LDF) for the KD4 DMX controller, and starts them from QLC+ "
        "fixture definitions (.qxf).\n\nCtrl+L opens the Live output window: while its Send "
        "switch is on, a fixture patched in OLA (olad) shows what the editor shows.\n\nCtrl+Shift+O "
        "opens the Fixture library window: type a few words of a maker, model or type, and "
        "Enter imports the definition chosen."));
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

void openAtStart(MainWindow& window, Platform& platform, const StartFile& start) {
    const auto open = [&window, &platform, start] {
        for (const QString& message : start.messages)
            platform.showError(message.toStdString());
        if (start.file) reportingErrors(window, [&] { window.openFile(*start.file); });
    };
    QWindow* handle = window.windowHandle();
    if (handle && !handle->isExposed())
        new WhenExposed(*handle, open);
    else
        QTimer::singleShot(0, &window, open);
}

}  // namespace kd4
