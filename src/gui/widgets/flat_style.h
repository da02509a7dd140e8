#pragma once

#include <QProxyStyle>

namespace kd4 {

// Fusion, with square one-pixel frames on text boxes, buttons and group boxes. Fusion strokes those
// frames as antialiased rounded paths, which made painting a page of 108 channel boxes cost several
// milliseconds; square frames are two solid fills and read just as well.
class FlatStyle : public QProxyStyle {
public:
    FlatStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace kd4
