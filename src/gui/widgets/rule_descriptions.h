#pragma once

#include <QString>

namespace kd4 {

// What a DMX value box or cell takes, as its accessible description tells a screen reader.
inline QString valueRuleText() {
    return QStringLiteral("0 to 255");
}

}  // namespace kd4
