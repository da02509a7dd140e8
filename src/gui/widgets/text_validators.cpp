/*
 * Judges the whole text an edit would leave, answering Acceptable or Invalid and never
 * Intermediate, so a line edit refuses a bad edit at once.
 */
#include "gui/widgets/text_validators.h"

#include "core/state/cell_rules.h"
#include "qt_core/gbk.h"

namespace kd4 {

DigitsValidator::DigitsValidator(std::size_t maxDigits, QObject* parent)
    : QValidator(parent), maxDigits_(maxDigits) {}

QValidator::State DigitsValidator::validate(QString& input, int&) const {
    return isDigitText(input.toStdString(), maxDigits_) ? Acceptable : Invalid;
}

GbkValidator::GbkValidator(std::size_t maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State GbkValidator::validate(QString& input, int&) const {
    const std::optional<std::string> bytes = toGbk(input);
    // The limit counts encoded bytes, not characters: a two-byte character uses up two.
    return bytes && bytes->size() <= maxBytes_ ? Acceptable : Invalid;
}

}  // namespace kd4
