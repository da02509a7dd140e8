#include "app/application.h"

#include <exception>

#include "app/flat_style.h"

namespace kd4 {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The application title; only the name is set, so that window captions stay as they are.
    setApplicationName(QStringLiteral("Norvik-KD4 Quorrant"));
    setStyle(new FlatStyle);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (report_) report_(error.what());
    } catch (...) {
        if (report_) report_(std::string());
    }
    return false;
}

}  // namespace kd4
