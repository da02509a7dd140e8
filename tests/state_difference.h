#pragma once

#include <array>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <QString>
#include <QtTest>

#include "core/state/editing_state.h"
#include "core/undo/state_members.h"

namespace state_difference {

// The names of the members of EditingState, in the order of the undo history's list, which the
// compiler holds to the struct.
inline constexpr std::array<std::string_view, kd4::undo_detail::kMemberCount> kMemberNames = {
    "fixtureName",
    "shownCount",
    "walkCount",
    "rowsShown",
    "traits",
    "labels",
    "defaults",
    "pendingPages",
    "stalePages",
    "colourMixCells",
    "colourMixHeaders",
    "cmyCells",
    "wheelCells",
    "cmyHeaders",
    "wheelHeaders",
    "goboCells",
    "showCells",
    "goboHeaders",
    "showHeaders",
    "colourGroups",
    "colourGroupsAtLastBuild",
    "cmyGroups",
    "cmyGroupsAtLastBuild",
    "goboShowColumns",
    "redCount",
    "greenCount",
    "blueCount",
    "whiteCount",
    "amberCount",
    "uvCount",
    "cyanCount",
    "magentaCount",
    "yellowCount",
    "wheelCount",
    "goboCount",
    "showCount",
    "buildingColourMix",
    "buildingGoboShow",
    "buildingCmy",
    "currentFile",
};

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// The member's name, and for an array the index of its first element that differs.
template <typename T>
QString placeOf(std::string_view name, const T& actual, const T& expected) {
    QString place = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if constexpr (IsArray<T>::value) {
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (actual[i] != expected[i]) return place + QStringLiteral("[%1]").arg(i);
    }
    return place;
}

// The first member in which two editing states differ, or nothing when they are equal.
template <std::size_t I = 0>
QString firstDifference(const kd4::EditingState& actual, const kd4::EditingState& expected) {
    if constexpr (I == kd4::undo_detail::kMemberCount) {
        return {};
    } else {
        constexpr auto member = std::get<I>(kd4::undo_detail::kStateMembers);
        if (actual.*member != expected.*member)
            return QStringLiteral("the states differ in ") +
                   placeOf(kMemberNames[I], actual.*member, expected.*member);
        return firstDifference<I + 1>(actual, expected);
    }
}

}  // namespace state_difference

// Compares two editing states; a failure names the first member that differs.
#define COMPARE_STATES(actual, expected)                                                     \
    do {                                                                                     \
        const QString difference_ = state_difference::firstDifference((actual), (expected)); \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                            \
    } while (false)
