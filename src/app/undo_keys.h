#pragma once

#include <functional>

#include <QObject>

class QContextMenuEvent;
class QLineEdit;
class QWidget;

namespace kd4 {

class UndoHistory;

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is in the window, a text box
// being edited included: the keys are taken before the box sees them, so that the box's own undo
// never competes with the profile's. For the same reason the Undo and Redo of a text box's
// right-click menu are the window's. Other windows (the dialogs) keep their keys and menus.
class UndoKeys : public QObject {
    Q_OBJECT
public:
    UndoKeys(QWidget& window, const UndoHistory& history, std::function<void()> undo,
             std::function<void()> redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box's own menu, its Undo and Redo replaced by the window's.
    void showMenu(QLineEdit& box, const QContextMenuEvent& event);

    QWidget& window_;
    const UndoHistory& history_;
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace kd4
