#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "core/state/editing_state.h"
#include "gui/widgets/slot_errors.h"

int main(int argc, char** argv) {
    const kd4::StartFile start = kd4::fileToOpenAtStart(argc, argv);
    kd4::Application app(argc, argv);
    kd4::QtPlatform platform;
    app.setErrorReport([&platform](const std::string& message) { platform.showError(message); });
    kd4::EditingState state;
    return app.run([&] {
        kd4::MainWindow window(state, platform);
        window.show();
        for (const QString& message : start.messages)
            platform.showError(message.toStdString());
        // Opened as Open opens it: a file refused is told in the error box, and the editor stays
        // started and empty.
        if (start.file) kd4::reportingErrors(window, [&] { window.openFile(*start.file); });
        return app.exec();
    });
}
