/*
 * Reads the command line, then sets up the application, error box and editing state, and runs the
 * window where escaped errors are reported.
 */
#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "core/state/editing_state.h"
#include "live/live_output.h"

int main(int argc, char** argv) {
    const kd4::StartFile start = kd4::fileToOpenAtStart(argc, argv);
    kd4::Application app(argc, argv);
    kd4::QtPlatform platform;
    app.setErrorReport([&platform](const std::string& message) { platform.showError(message); });
    // Declared outside the lambda so that it outlives the window working on it.
    kd4::EditingState state;
    return app.run([&] {
        kd4::MainWindow window(state, platform);
        // Runs when the Live output window is first asked for; a failed load is told then and
        // tried again next time.
        window.setLiveOutput([] { return kd4::loadOutput(kd4::outputKinds().front()); });
        window.setRdmReader([] { return kd4::loadRdmReader(kd4::outputKinds().front()); });
        window.show();
        kd4::openAtStart(window, platform, start);
        return app.exec();
    });
}
