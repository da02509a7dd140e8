#pragma once

#include <cstddef>

#include <QValidator>

namespace kd4 {

// A value box: up to maxDigits decimal digits and nothing else. An edit that would bring in any
// other character, typed or pasted, is refused and the box keeps its text.
class DigitsValidator : public QValidator {
public:
    DigitsValidator(std::size_t maxDigits, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    std::size_t maxDigits_;
};

// A name or label box: the text must have a GBK form of at most maxBytes bytes, which is what the
// profile file holds. A character GBK cannot encode is refused, typed or pasted.
class GbkValidator : public QValidator {
public:
    GbkValidator(std::size_t maxBytes, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    std::size_t maxBytes_;
};

}  // namespace kd4
