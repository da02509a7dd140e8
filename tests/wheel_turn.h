#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// One notch of the mouse wheel over the middle of a widget, as the desktop delivers it: up for a
// positive angle. An event the widget ignores goes on to its parents.
inline void turnWheel(QWidget* widget, int angle) {
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
