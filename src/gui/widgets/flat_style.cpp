/*
 * Replaces Fusion's drawing of text boxes, command buttons and group boxes with plain rectangle
 * fills. drawPrimitive() picks out those elements and takes its colours from the widget's palette
 * and state; other elements pass through to Fusion, which also keeps the sizes and layout.
 */
#include "gui/widgets/flat_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace kd4 {

namespace {

// A one-pixel frame just inside the rectangle, as four solid fills.
void drawSquareFrame(QPainter* painter, const QRect& rect, const QColor& colour) {
    // QRect's bottom() and right() are the last pixels inside: for a top of 0 and a height of 10,
    // bottom() is 9, so no line falls outside the rectangle.
    painter->fillRect(rect.left(), rect.top(), rect.width(), 1, colour);
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, colour);
    painter->fillRect(rect.left(), rect.top(), 1, rect.height(), colour);
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), colour);
}

// Fusion's own frame colours: a darker shade of the window, the highlight on a box with focus.
QColor outlineOf(const QStyleOption* option) {
    // A disabled box keeps the plain outline even if it has the focus flag.
    if (option->state & QStyle::State_HasFocus && option->state & QStyle::State_Enabled)
        return option->palette.highlight().color().darker(125);
    return option->palette.window().color().darker(140);
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style handed to it.
FlatStyle::FlatStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    switch (element) {
        case PE_PanelLineEdit: {
            // A line edit without a frame has a line width of 0 and gets its background alone; so
            // does an option of another type, for which the cast gives null.
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const bool framed = frame && frame->lineWidth > 0;
            painter->fillRect(option->rect, option->palette.base());
            if (framed) drawSquareFrame(painter, option->rect, outlineOf(option));
            return;
        }
        case PE_FrameLineEdit:
            drawSquareFrame(painter, option->rect, outlineOf(option));
            return;
        case PE_PanelButtonCommand: {
            // A raised square button: a light top edge, pressed ones a shade darker.
            const bool pressed = option->state & (State_Sunken | State_On);
            const QColor face = option->palette.button().color();
            painter->fillRect(option->rect, pressed ? face.darker(112) : face);
            if (!pressed)
                painter->fillRect(option->rect.left() + 1, option->rect.top() + 1, option->rect.width() - 2,
                                  1, face.lighter(115));
            drawSquareFrame(painter, option->rect, outlineOf(option));
            return;
        }
        case PE_FrameGroupBox:
            drawSquareFrame(painter, option->rect, option->palette.window().color().darker(125));
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

}  // namespace kd4
