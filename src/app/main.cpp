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
    kd4::EditingState state;
    return app.run([&] {
        kd4::MainWindow window(state, platform);
        window.setLiveOutput(kd4::makeLiveOutput);
        window.setRdmReader(kd4::makeRdmReader);
        window.show();
        kd4::openAtStart(window, platform, start);
        return app.exec();
    });
}
