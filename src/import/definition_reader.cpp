#include "import/definition_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include <QByteArrayView>
#include <QXmlStreamReader>

namespace kd4 {

namespace {

// Reads one definition; every refusal goes through QXmlStreamReader::raiseError, so that a fault of
// the XML and a fault of the definition come back the same way, with the reader's line.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : xml_(bytes) {}

    Result<Definition, DefinitionError> read() {
        if (readToTheFirstElement()) {
            if (xml_.name() == u"FixtureDefinition")
                readDefinition();
            else
                xml_.raiseError(QStringLiteral("the document is not a fixture definition"));
        }
        if (!xml_.hasError() && definition_.model.isEmpty())
            xml_.raiseError(QStringLiteral("the definition has no model name"));
        if (xml_.hasError()) return DefinitionError{xml_.lineNumber(), xml_.errorString()};
        return std::move(definition_);
    }

private:
    // Like readNextStartElement(), but an external entity that the document declares is refused
    // by name: it is never read, and its text would silently be missing.
    bool readToTheFirstElement() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::StartElement:
                    return true;
                case QXmlStreamReader::DTD:
                    for (const QXmlStreamEntityDeclaration& entity : xml_.entityDeclarations())
                        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty()) {
                            xml_.raiseError(
                                QStringLiteral("the external entity %1 is not read").arg(entity.name()));
                            return false;
                        }
                    break;
                default:
                    break;
            }
        }
        return false;
    }

    void readDefinition() {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"Manufacturer")
                definition_.manufacturer = text(u"the manufacturer");
            else if (xml_.name() == u"Model")
                definition_.model = text(u"the model name");
            else if (xml_.name() == u"Type")
                definition_.type = text(u"the fixture type");
            else if (xml_.name() == u"Channel")
                readChannel();
            else if (xml_.name() == u"Mode")
                readMode();
            else
                xml_.skipCurrentElement();
        }
    }

    // The current element's text without spaces at its ends; a refusal when it is longer than any
    // real definition's.
    QString text(QStringView what, QXmlStreamReader::ReadElementTextBehaviour behaviour =
                                       QXmlStreamReader::ErrorOnUnexpectedElement) {
        return held(xml_.readElementText(behaviour).trimmed(), what);
    }
    QString held(const QString& text, QStringView what) {
        if (text.size() > kMostTextLength)
            xml_.raiseError(QStringLiteral("%1 is longer than %2 characters").arg(what).arg(kMostTextLength));
        return text;
    }

    // Whether one more of something fits within its limit, `count` held already; a refusal when it
    // does not ("the definition has more than 256 modes").
    bool roomForOneMore(std::size_t count, int most, const QString& holder, QStringView things) {
        if (count < static_cast<std::size_t>(most)) return true;
        xml_.raiseError(QStringLiteral("%1 has more than %2 %3").arg(holder).arg(most).arg(things));
        return false;
    }

    // A whole number in lowest ... highest, or a refusal naming the attribute.
    std::optional<int> number(QStringView text, QStringView what, int lowest, int highest) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok && value >= lowest && value <= highest) return value;
        xml_.raiseError(QStringLiteral("%1 \"%2\" is not a number from %3 to %4")
                            .arg(what, text)
                            .arg(lowest)
                            .arg(highest));
        return std::nullopt;
    }

    void readChannel() {
        if (!roomForOneMore(definition_.channels.size(), kMostChannels, kTheDefinition, u"channels")) return;
        DefinitionChannel channel;
        const QXmlStreamAttributes attributes = xml_.attributes();
        // Modes name their channels without the spaces a channel's name may end in.
        channel.name =
            held(attributes.value(QLatin1String("Name")).trimmed().toString(), u"a channel's name");
        channel.preset = attributes.value(QLatin1String("Preset")).toString();
        if (xml_.hasError()) return;
        if (channel.name.isEmpty()) return xml_.raiseError(QStringLiteral("a channel has no name"));
        if (indexOf_.contains(channel.name)) {
            definition_.notes.push_back(
                QStringLiteral("a second channel is named \"%1\"; the first one is taken").arg(channel.name));
            return xml_.skipCurrentElement();
        }
        if (attributes.hasAttribute(QLatin1String("Default"))) {
            channel.defaultValue = number(attributes.value(QLatin1String("Default")), u"Default", 0, 65535);
            if (!channel.defaultValue) return;
        }
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"Group") {
                const auto byte = number(xml_.attributes().value(QLatin1String("Byte")), u"Byte", 0, 1);
                if (!byte) return;
                channel.byte = *byte;
                channel.group = text(u"a channel's group");
            } else if (xml_.name() == u"Colour") {
                channel.colour = text(u"a channel's colour");
            } else if (xml_.name() == u"Capability") {
                if (!roomForOneMore(channel.capabilities.size(), kMostCapabilitiesOfAChannel,
                                    QStringLiteral("channel \"%1\"").arg(channel.name), u"capabilities") ||
                    !roomForOneMore(capabilities_, kMostCapabilities, kTheDefinition, u"capabilities") ||
                    !readCapability(channel))
                    return;
                ++capabilities_;
            } else {
                xml_.skipCurrentElement();
            }
        }
        indexOf_.emplace(channel.name, static_cast<int>(definition_.channels.size()));
        definition_.channels.push_back(std::move(channel));
    }

    bool readCapability(DefinitionChannel& channel) {
        DefinitionCapability capability;
        const QXmlStreamAttributes attributes = xml_.attributes();
        const auto min = number(attributes.value(QLatin1String("Min")), u"Min", 0, 255);
        if (!min) return false;
        const auto max = number(attributes.value(QLatin1String("Max")), u"Max", *min, 255);
        if (!max) return false;
        capability.min = *min;
        capability.max = *max;
        capability.preset = attributes.value(QLatin1String("Preset")).toString();
        // Older files name the picture in Res and the colour in Color; newer ones use Res1 for both.
        for (const QLatin1String name :
             {QLatin1String("Res1"), QLatin1String("Res"), QLatin1String("Color")}) {
            if (attributes.hasAttribute(name)) {
                capability.picture = attributes.value(name).toString();
                break;
            }
        }
        capability.text = text(u"a capability's text", QXmlStreamReader::SkipChildElements);
        channel.capabilities.push_back(std::move(capability));
        return !xml_.hasError();
    }

    void readMode() {
        if (!roomForOneMore(definition_.modes.size(), kMostModes, kTheDefinition, u"modes")) return;
        DefinitionMode mode;
        mode.name = held(xml_.attributes().value(QLatin1String("Name")).toString(), u"a mode's name");
        if (xml_.hasError()) return;
        std::map<int, int> byNumber;  // DMX order: the channel numbers sort the mode's channels
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"Channel") {
                xml_.skipCurrentElement();
                continue;
            }
            const auto number =
                this->number(xml_.attributes().value(QLatin1String("Number")), u"Number", 0, 511);
            if (!number) return;
            const QString name = text(u"a mode's channel");
            if (xml_.hasError()) return;
            const auto channel = indexOf_.find(name);
            if (channel == indexOf_.end())
                return xml_.raiseError(
                    QStringLiteral("mode \"%1\" names channel \"%2\", which is not defined")
                        .arg(mode.name, name));
            if (!byNumber.emplace(*number, channel->second).second)
                return xml_.raiseError(
                    QStringLiteral("mode \"%1\" has channel number %2 twice").arg(mode.name).arg(*number));
        }
        for (const auto& [number, channel] : byNumber)
            mode.channels.push_back(channel);
        definition_.modes.push_back(std::move(mode));
    }

    static inline const QString kTheDefinition = QStringLiteral("the definition");

    QXmlStreamReader xml_;
    Definition definition_;
    std::map<QString, int> indexOf_;
    std::size_t capabilities_ = 0;  // in all the channels read
};

// Whether the bytes are UTF-16 or UTF-32 text, in which NUL bytes belong: by the byte-order mark,
// or by a NUL beside the first character.
bool isWideText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return true;
    return bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0');
}

// The line of the first start tag with more than `most` attributes, found in one pass: Qt's reader
// takes time that grows with the square of an element's attributes before it returns the element.
// Comments, CDATA sections, processing instructions and declarations hold no attributes.
std::optional<qint64> lineOfACrowdedElement(QByteArrayView text, int most) {
    qint64 line = 1;
    const auto skipTo = [&](qsizetype from, QByteArrayView end) {
        const qsizetype found = text.indexOf(end, from);
        const qsizetype stop = found < 0 ? text.size() : found + end.size();
        line += text.sliced(from, stop - from).count('\n');
        return stop;
    };
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c != '<') {
            ++i;
            continue;
        }
        const QByteArrayView rest = text.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipTo(i, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipTo(i, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipTo(i, "?>");
        } else if (rest.startsWith("<!") || rest.startsWith("</")) {
            ++i;
        } else {
            // A start tag: every "=" outside the quoted values starts an attribute's value.
            const qint64 tagLine = line;
            int attributes = 0;
            char quote = 0;
            for (++i; i < text.size() && (quote || text[i] != '>'); ++i) {
                const char d = text[i];
                if (d == '\n') ++line;
                if (quote) {
                    if (d == quote) quote = 0;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '=' && ++attributes > most) {
                    return tagLine;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Result<Definition, DefinitionError> readDefinition(const QByteArray& bytes) {
    const bool wide = isWideText(bytes);
    // Qt's reader would say only "Unexpected ''" of a NUL byte in UTF-8 text.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0 && !wide)
        return DefinitionError{bytes.left(nul).count('\n') + 1, QStringLiteral("a NUL character")};
    // Wide text keeps the marks of its markup once its NUL bytes are gone.
    if (const auto line = lineOfACrowdedElement(
            wide ? QByteArray(bytes).replace(QByteArrayView("\0", 1), QByteArrayView()) : bytes,
            kMostAttributes))
        return DefinitionError{*line,
                               QStringLiteral("an element has more than %1 attributes").arg(kMostAttributes)};
    return Reader(bytes).read();
}

}  // namespace kd4
