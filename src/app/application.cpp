#include "app/application.h"

#include <cstdlib>

#include <QIcon>

#include "core/version.h"
#include "gui/widgets/flat_style.h"
#include "gui/widgets/slot_errors.h"
#include "qt_core/editor_name.h"

namespace kd4 {

void nameApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kEditorApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(KD4_VERSION));
}

void setApplicationIcon() {
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kd4-profile-creator"),
                                                 QIcon(QStringLiteral(":/kd4-profile-creator.svg"))));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    nameApplication();
    setApplicationIcon();
    // Ties the windows to the desktop entry, for the icon and the name the desktop shows.
    setDesktopFileName(QStringLiteral("kd4-profile-creator"));
    setStyle(new FlatStyle);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCaughtError();
    }
    return false;
}

int Application::run(const std::function<int()>& startAndRun) {
    try {
        return startAndRun();
    } catch (...) {
        reportCaughtError();
    }
    return EXIT_FAILURE;
}

void Application::reportCaughtError() {
    const std::string message = caughtErrorMessage();
    if (report_) report_(message);
}

}  // namespace kd4
