#pragma once

#include <QColor>

namespace kd4 {

// The desktop colours the pages were designed with, as fixed tints so that every desktop theme
// shows the same looks.
inline constexpr QRgb kButtonHighlight = 0xFFFFFFFF;          // page background, a cell in use
inline constexpr QRgb kActiveCaptionGradient = 0xFFB9D1EA;    // an idle header, row numbers, titles
inline constexpr QRgb kInactiveCaptionGradient = 0xFFD7E4F2;  // an idle cell
inline constexpr QRgb kInactiveCaption = 0xFFBFCDDB;          // the colour-mix corner box, a locked box
inline constexpr QRgb kLime = 0xFF00FF00;                     // a header in use

// The thin frame drawn round every box of the table pages.
inline constexpr QRgb kBoxFrame = 0xFF7A7A7A;
// The text of an idle cell or a locked box: greyed, yet legible.
inline constexpr QRgb kDisabledText = 0xFF6D6D6D;
// Cells selected for Copy: a cell in use, and an idle one, which copies as empty.
inline constexpr QRgb kSelectedCell = 0xFF3399FF;
inline constexpr QRgb kSelectedText = 0xFFFFFFFF;
inline constexpr QRgb kSelectedIdleCell = 0xFF9CC3EA;

}  // namespace kd4
