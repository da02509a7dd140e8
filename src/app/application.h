#pragma once

#include <functional>
#include <string>

#include <QApplication>

namespace kd4 {

// The application title and version, as --version prints them; only the name is set, so that window
// captions stay as they are.
void nameApplication();

// The icon of every window: the one the desktop's icon theme installs, or else the program's own
// copy; X11 shows a window's icon only when the program sets it.
void setApplicationIcon();

// The application object. An exception that escapes an event handler is shown in the error box
// with its message, and the program goes on with the next event.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Where escaped errors are shown; set once the error box exists.
    void setErrorReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs start-up and the event loop; startAndRun returns the loop's exit code. An error that
    // escapes start-up is shown as one from a handler would be, and the program ends with a failure.
    int run(const std::function<int()>& startAndRun);

private:
    // Shows the error being handled; called only from inside a catch block.
    void reportCaughtError();

    std::function<void(const std::string&)> report_;
};

}  // namespace kd4
