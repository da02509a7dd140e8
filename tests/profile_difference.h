/*
 * Compares two profiles member by member and stops at the first mismatch, which it returns as text
 * for a test's failure message; an empty string means equal. The walk goes from the name to the
 * channels and then the three optional tables, and sizes are compared before elements, so that the
 * index loops stay inside both vectors. The shown overloads turn each kind of value into text for
 * differs.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "core/profile/profile_data.h"

namespace profile_difference {

inline QString shown(int value) {
    return QString::number(value);
}
// Latin-1 turns each byte into one character, so bytes that are not valid UTF-8 still show up in
// the message.
inline QString shown(const std::string& bytes) {
    return QStringLiteral("\"%1\"").arg(
        QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
// The values 1, 2 and 3 read as [1 2 3]; an empty list reads as [].
inline QString shown(const std::vector<int>& values) {
    QStringList items;
    for (const int value : values)
        items << QString::number(value);
    return QLatin1Char('[') + items.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// Both values must have the same T, which also picks the shown overload; this is why the callers
// cast sizes to int.
template <typename T>
QString differs(const QString& member, const T& actual, const T& expected) {
    return QStringLiteral("%1 is %2, expected %3").arg(member, shown(actual), shown(expected));
}

inline QString tableDifference(const QString& name, const std::optional<kd4::ProfileTable>& actual,
                               const std::optional<kd4::ProfileTable>& expected) {
    if (actual.has_value() != expected.has_value())
        return QStringLiteral("%1 is %2, expected %3")
            .arg(name, actual ? QStringLiteral("there") : QStringLiteral("absent"),
                 expected ? QStringLiteral("there") : QStringLiteral("absent"));
    // Presence is equal by now, so one absent table means that both are absent.
    if (!actual) return {};
    if (actual->channels != expected->channels)
        return differs(name + QStringLiteral(".channels"), actual->channels, expected->channels);
    if (actual->rows.size() != expected->rows.size())
        return differs(name + QStringLiteral(".rows.size()"), static_cast<int>(actual->rows.size()),
                       static_cast<int>(expected->rows.size()));
    // The row counts are equal here, so one index serves both tables.
    for (std::size_t i = 0; i < actual->rows.size(); ++i)
        if (actual->rows[i] != expected->rows[i])
            return differs(QStringLiteral("%1.rows[%2]").arg(name).arg(i), actual->rows[i],
                           expected->rows[i]);
    return {};
}

// The first member in which two profiles differ, with both values, or nothing when they are equal.
inline QString firstDifference(const kd4::Profile& actual, const kd4::Profile& expected) {
    if (actual.name != expected.name) return differs(QStringLiteral("name"), actual.name, expected.name);
    if (actual.channels.size() != expected.channels.size())
        return differs(QStringLiteral("channels.size()"), static_cast<int>(actual.channels.size()),
                       static_cast<int>(expected.channels.size()));
    for (std::size_t i = 0; i < actual.channels.size(); ++i) {
        const kd4::ProfileChannel& a = actual.channels[i];
        const kd4::ProfileChannel& e = expected.channels[i];
        const QString channel = QStringLiteral("channels[%1]").arg(i);
        if (a.trait != e.trait) return differs(channel + QStringLiteral(".trait"), a.trait, e.trait);
        if (a.defaultValue != e.defaultValue)
            return differs(channel + QStringLiteral(".defaultValue"), a.defaultValue, e.defaultValue);
        if (a.label != e.label) return differs(channel + QStringLiteral(".label"), a.label, e.label);
    }
    // All three tables are compared before the loop starts; the order of the list decides which
    // difference is reported.
    for (const QString& difference :
         {tableDifference(QStringLiteral("colour"), actual.colour, expected.colour),
          tableDifference(QStringLiteral("gobo"), actual.gobo, expected.gobo),
          tableDifference(QStringLiteral("show"), actual.show, expected.show)})
        if (!difference.isEmpty()) return difference;
    return {};
}

}  // namespace profile_difference
