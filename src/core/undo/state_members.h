#pragma once

#include <cstddef>
#include <tuple>

#include "core/state/editing_state.h"

namespace kd4::undo_detail {

// Every member of EditingState, in declaration order. The undo history compares and restores the
// state member by member, so a member missing here would silently escape undo: the check below
// counts the members of the struct itself.
inline constexpr auto kStateMembers = std::tuple{
    &EditingState::fixtureName,
    &EditingState::shownCount,
    &EditingState::walkCount,
    &EditingState::rowsShown,
    &EditingState::traits,
    &EditingState::labels,
    &EditingState::defaults,
    &EditingState::pendingPages,
    &EditingState::stalePages,
    &EditingState::colourMixCells,
    &EditingState::colourMixHeaders,
    &EditingState::cmyCells,
    &EditingState::wheelCells,
    &EditingState::cmyHeaders,
    &EditingState::wheelHeaders,
    &EditingState::goboCells,
    &EditingState::showCells,
    &EditingState::goboHeaders,
    &EditingState::showHeaders,
    &EditingState::colourGroups,
    &EditingState::colourGroupsAtLastBuild,
    &EditingState::cmyGroups,
    &EditingState::cmyGroupsAtLastBuild,
    &EditingState::goboShowColumns,
    &EditingState::redCount,
    &EditingState::greenCount,
    &EditingState::blueCount,
    &EditingState::whiteCount,
    &EditingState::amberCount,
    &EditingState::uvCount,
    &EditingState::cyanCount,
    &EditingState::magentaCount,
    &EditingState::yellowCount,
    &EditingState::wheelCount,
    &EditingState::goboCount,
    &EditingState::showCount,
    &EditingState::buildingColourMix,
    &EditingState::buildingGoboShow,
    &EditingState::buildingCmy,
    &EditingState::currentFile,  // last: only an Open's step restores it
};

inline constexpr std::size_t kMemberCount = std::tuple_size_v<decltype(kStateMembers)>;
inline constexpr std::size_t kCurrentFileMember = kMemberCount - 1;
static_assert(std::get<kCurrentFileMember>(kStateMembers) == &EditingState::currentFile);

// Converts to any member type, so that brace initialisation with n of them compiles exactly when
// the aggregate has at least n members.
struct AnyMember {
    template <typename T>
    operator T() const;  // never called: used in unevaluated checks only
};

template <typename T, typename... Given>
constexpr std::size_t memberCountOf(Given... given) {
    if constexpr (requires { T{given..., AnyMember{}}; })
        return memberCountOf<T>(given..., AnyMember{});
    else
        return sizeof...(Given);
}

static_assert(memberCountOf<EditingState>() == kMemberCount,
              "a member of EditingState is missing from the undo history's list");

}  // namespace kd4::undo_detail
