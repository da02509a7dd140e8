#include "app/undo_keys.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include "core/undo/undo_history.h"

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

// Puts an action where the text box's own `command` stands ("&Undo", as Qt's text boxes name it
// in the language shown, its key after a tab), with that action's text, and drops the box's own.
// Returns the action put in, or nullptr when the menu has no such action.
QAction* replaceAction(QMenu& menu, const char* command, bool enabled) {
    const QString text = QCoreApplication::translate("QLineEdit", command);
    for (QAction* own : menu.actions()) {
        if (own->text().section(QLatin1Char('\t'), 0, 0) != text) continue;
        auto* replacement = new QAction(own->text(), &menu);
        replacement->setEnabled(enabled);
        menu.insertAction(own, replacement);
        menu.removeAction(own);
        return replacement;
    }
    return nullptr;
}

}  // namespace

UndoKeys::UndoKeys(QWidget& window, const UndoHistory& history, std::function<void()> undo,
                   std::function<void()> redo)
    : QObject(&window), window_(window), history_(history), undo_(std::move(undo)), redo_(std::move(redo)) {
    qApp->installEventFilter(this);
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees a key press before the box it goes to, so that a line edit never runs its
    // own undo on it.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    if (event->type() == QEvent::ContextMenu) {
        auto* box = qobject_cast<QLineEdit*>(widget);
        if (!box || box->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        showMenu(*box, *static_cast<QContextMenuEvent*>(event));
        return true;
    }
    const Command command = commandOf(*static_cast<QKeyEvent*>(event));
    if (command == Command::None) return false;
    (command == Command::Undo ? undo_ : redo_)();
    return true;
}

void UndoKeys::showMenu(QLineEdit& box, const QContextMenuEvent& event) {
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QAction* undo = replaceAction(*menu, "&Undo", history_.canUndo());
    QAction* redo = replaceAction(*menu, "&Redo", history_.canRedo());
    // The window's command runs once the menu is closed, as from the keys.
    QAction* chosen = menu->exec(event.globalPos());
    if (chosen && chosen == undo) undo_();
    if (chosen && chosen == redo) redo_();
}

}  // namespace kd4
