#pragma once

#include <cstddef>
#include <tuple>

#include "core/state/editing_state.h"

namespace kd4::undo_detail {

// Every member of EditingState, in declaration order. The undo history compares and restores the
// state member by member, so a member missing here would silently escape undo: the check below
// counts the members of the struct itself.
inline constexpr auto kStateMembers = std::tuple{
    &EditingState::Edit1,
    &EditingState::UpDown1,
    &EditingState::value,
    &EditingState::value_1,
    &EditingState::ComboBoxS,
    &EditingState::Editss,
    &EditingState::Edits,
    &EditingState::color_gobo_show_falg,
    &EditingState::color_gobo_show_falg_1,
    &EditingState::MyList,
    &EditingState::Memos,
    &EditingState::MyList1,
    &EditingState::MyList2,
    &EditingState::Memoss5,
    &EditingState::Memos4,
    &EditingState::MyLists,
    &EditingState::MyListss,
    &EditingState::Memos1,
    &EditingState::Memos2,
    &EditingState::block_Color,
    &EditingState::block_Color_list,
    &EditingState::block_ColorW_CMY,
    &EditingState::block_ColorW_CMY_list,
    &EditingState::block_Gobo_Show,
    &EditingState::R,
    &EditingState::G,
    &EditingState::B,
    &EditingState::W,
    &EditingState::A,
    &EditingState::U,
    &EditingState::C,
    &EditingState::M,
    &EditingState::Y,
    &EditingState::Color_W,
    &EditingState::Gobo,
    &EditingState::Shows,
    &EditingState::cut_1,
    &EditingState::cut_2,
    &EditingState::cut_3,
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
