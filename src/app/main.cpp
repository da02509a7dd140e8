#include "app/application.h"
#include "app/editor.h"
#include "app/qt_platform.h"
#include "state/editing_state.h"

int main(int argc, char** argv) {
    kd4::Application app(argc, argv);
    kd4::QtPlatform platform;
    app.setErrorReport([&platform](const std::string& message) { platform.showError(message); });
    kd4::EditingState state;
    return app.run([&] {
        kd4::Editor editor(state, platform);
        editor.show();
        return app.exec();
    });
}
