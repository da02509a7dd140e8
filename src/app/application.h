#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace kd4 {

// The application object. An exception that escapes an event handler is shown in the error box
// with its message, and the program goes on with the next event.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Where escaped errors are shown; set once the error box exists.
    void setErrorReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const std::string&)> report_;
};

}  // namespace kd4
