/*
 * Converts text to and from GBK with Qt's converters, made anew in each call so that no state
 * carries over.
 */
#include "qt_core/gbk.h"

#include <stdexcept>

#include <QStringDecoder>
#include <QStringEncoder>

namespace kd4 {

namespace {

constexpr const char* kCodePage = "GBK";

void requireValid(bool valid) {
    if (!valid) throw std::runtime_error("This system cannot convert text to the GBK code page.");
}

}  // namespace

std::optional<std::string> toGbk(const QString& text) {
    QStringEncoder encoder(kCodePage);
    requireValid(encoder.isValid());
    // The conversion runs only when the result is stored as a QByteArray, so hasError() must be
    // asked after this line.
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

QString fromGbk(std::string_view bytes) {
    QStringDecoder decoder(kCodePage);
    requireValid(decoder.isValid());
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace kd4
