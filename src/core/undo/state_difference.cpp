/*
 * Finds the elements in which two editing states differ and later swaps, copies or merges them.
 * Each change names its element by two indices, the member's place in the shared member list and
 * the position inside that member, and keeps one value beside them. Comparing builds the changes
 * in member order with no element named twice, and merging keeps them unique. The indices mean
 * something only against the same member list, so a difference lives no longer than the running
 * program.
 */
#include "core/undo/state_difference.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "core/undo/state_members.h"

namespace kd4 {

namespace {

using undo_detail::kCurrentFileMember;
using undo_detail::kMemberCount;
using undo_detail::kStateMembers;

template <typename T>
struct IsStdArray : std::false_type {};
template <typename E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

// An array member is taken element by element (a map row by row); any other member is one element.
template <typename T>
constexpr std::size_t elementCount() {
    if constexpr (IsStdArray<std::remove_cv_t<T>>::value)
        return std::tuple_size_v<std::remove_cv_t<T>>;
    else
        return 1;
}

// Returns a reference into the state itself, so assigning to or swapping the result changes the
// state.
template <typename T>
auto& elementOf(T& member, std::size_t element) {
    if constexpr (IsStdArray<std::remove_const_t<T>>::value)
        return member[element];
    else
        return member;
}

// Calls visit(std::integral_constant<member index>, member pointer) for every member.
template <typename Visit, std::size_t... I>
void visitAll(Visit&& visit, std::index_sequence<I...>) {
    (visit(std::integral_constant<std::size_t, I>{}, std::get<I>(kStateMembers)), ...);
}

template <typename Visit>
void forEachMember(Visit&& visit) {
    visitAll(visit, std::make_index_sequence<kMemberCount>{});
}

// Calls visit(member pointer) for the member of runtime index `member`.
template <typename Visit>
void withMember(std::size_t member, Visit&& visit) {
    // A member pointer's type must be known at compile time while the index is not, so visit is
    // compiled for every member and run for the one that matches. An index beyond the list runs
    // nothing.
    forEachMember([&](auto index, auto pointer) {
        if (index() == member) visit(pointer);
    });
}

}  // namespace

StateDifference StateDifference::between(const EditingState& from, const EditingState& to, CurrentFile file) {
    StateDifference difference;
    forEachMember([&](auto index, auto pointer) {
        if (index() == kCurrentFileMember && file == CurrentFile::Ignored) return;
        using Member = std::remove_reference_t<decltype(from.*pointer)>;
        const Member& a = from.*pointer;
        const Member& b = to.*pointer;
        // Most members are equal after a small edit; this skips them whole, and only a differing
        // one is searched element by element.
        if (a == b) return;
        for (std::size_t e = 0; e < elementCount<Member>(); ++e) {
            const auto& element = elementOf(a, e);
            if (element == elementOf(b, e)) continue;
            // Naming the alternative exactly prevents a silent conversion, such as a std::uint8_t
            // kept as an int. A member whose element type is not in Value fails to compile here.
            difference.changes_.push_back(
                {static_cast<std::uint16_t>(index()), static_cast<std::uint16_t>(e),
                 Value(std::in_place_type<std::remove_cvref_t<decltype(element)>>, element)});
        }
    });
    return difference;
}

void StateDifference::swapWith(EditingState& state) {
    for (Change& change : changes_)
        withMember(change.member, [&](auto pointer) {
            auto& element = elementOf(state.*pointer, change.element);
            using std::swap;
            // The held type is the element's own, as stored by between; std::get would throw
            // std::bad_variant_access on any other.
            swap(element, std::get<std::remove_reference_t<decltype(element)>>(change.other));
        });
}

// The held values play no part here, only the indices: what is copied is whatever `source` has
// now.
void StateDifference::copyElements(const EditingState& source, EditingState& target) const {
    for (const Change& change : changes_)
        withMember(change.member, [&](auto pointer) {
            elementOf(target.*pointer, change.element) = elementOf(source.*pointer, change.element);
        });
}

void StateDifference::extend(const StateDifference& later, const EditingState& now) {
    for (const Change& change : later.changes_) {
        // Say a count went from 3 to 4 in this difference and from 4 to 6 in the later one. This
        // one holds 3 and the later one 4; keeping the 3 leads back to the state before both.
        const bool held = std::any_of(changes_.begin(), changes_.end(), [&](const Change& mine) {
            return mine.member == change.member && mine.element == change.element;
        });
        // An element already held keeps its value from before both.
        if (!held) changes_.push_back(change);
    }
    // Runs after the merge, when each held value is the one from before both. If the count above
    // went back from 4 to 3 instead, the held 3 equals the value in `now` and the change is
    // dropped, which can leave the difference empty.
    std::erase_if(changes_, [&](const Change& change) {
        bool same = false;
        withMember(change.member, [&](auto pointer) {
            const auto& element = elementOf(now.*pointer, change.element);
            same = element == std::get<std::remove_cvref_t<decltype(element)>>(change.other);
        });
        return same;
    });
}

}  // namespace kd4
