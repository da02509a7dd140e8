#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "core/state/editing_state.h"
#include "gui/widgets/slot_errors.h"

int main(int argc, char** argv) {
    const std::optional<QString> file = kd4::fileToOpenAtStart(argc, argv);
    kd4::Application app(argc, argv);
    kd4::QtPlatform platform;
    app.setErrorReport([&platform](const std::string& message) { platform.showError(message); });
    kd4::EditingState state;
    return app.run([&] {
        kd4::MainWindow window(state, platform);
        window.show();
        // Opened as Open opens it: a file refused is told in the error box, and the editor stays
        // started and empty.
        if (file) kd4::reportingErrors(window, [&] { window.openFile(*file); });
        return app.exec();
    });
}
