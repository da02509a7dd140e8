#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kd4 {

// Why an expected case gave no value, as the user is told.
struct Refused {
    std::string message;

    bool operator==(const Refused&) const = default;
};

// The value of work that gives nothing but its success (a file written): Result<Done>.
struct Done {
    bool operator==(const Done&) const = default;
};

// The outcome of work whose expected failures (a file that is no profile, a text that is not a
// number, a field out of range) come back as a refusal with its message rather than as an
// exception; exceptions stay for bugs. `Why` holds the message and whatever tells where the fault
// lies (ProfileError adds the line). Asking a refusal for its value is a bug, and throws.
template <typename T, typename Why = Refused>
class [[nodiscard]] Result {
public:
    Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Result(Why why) : held_(std::in_place_index<1>, std::move(why)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(held_); }
    const T& value() const& { return std::get<0>(held_); }
    T&& value() && { return std::get<0>(std::move(held_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T value_or(T otherwise) const { return ok() ? value() : std::move(otherwise); }

    const Why& refusal() const { return std::get<1>(held_); }
    const std::string& message() const { return refusal().message; }

private:
    std::variant<T, Why> held_;
};

}  // namespace kd4
