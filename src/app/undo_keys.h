#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace kd4 {

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is in the window, a text box
// being edited included: the keys are taken before the box sees them, so that the box's own undo
// never competes with the profile's. Other windows (the dialogs) keep their keys.
class UndoKeys : public QObject {
    Q_OBJECT
public:
    UndoKeys(QWidget& window, std::function<void()> undo, std::function<void()> redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace kd4
