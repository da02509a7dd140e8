#include "app/undo_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kd4 {

namespace {

enum class Command { None, Undo, Redo };

Command commandOf(const QKeyEvent& key) {
    const QKeyCombination pressed(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key()));
    if (pressed == QKeyCombination(Qt::CTRL, Qt::Key_Z)) return Command::Undo;
    if (pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
        pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y))
        return Command::Redo;
    return Command::None;
}

}  // namespace

UndoKeys::UndoKeys(QWidget& window, std::function<void()> undo, std::function<void()> redo)
    : QObject(&window), window_(window), undo_(std::move(undo)), redo_(std::move(redo)) {
    qApp->installEventFilter(this);
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees a key press before the box it goes to, so that a line edit never runs its
    // own undo on it.
    if (event->type() != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    const Command command = commandOf(*static_cast<QKeyEvent*>(event));
    if (command == Command::None) return false;
    (command == Command::Undo ? undo_ : redo_)();
    return true;
}

}  // namespace kd4
