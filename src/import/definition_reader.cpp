#include "import/definition_reader.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QXmlStreamReader>

namespace kd4 {

namespace {

// Reads one definition; every refusal goes through QXmlStreamReader::raiseError, so that a fault of
// the XML and a fault of the definition come back the same way, with the reader's line.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : xml_(bytes) {}

    std::variant<Definition, DefinitionError> read() {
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
                definition_.manufacturer = xml_.readElementText().trimmed();
            else if (xml_.name() == u"Model")
                definition_.model = xml_.readElementText().trimmed();
            else if (xml_.name() == u"Channel")
                readChannel();
            else if (xml_.name() == u"Mode")
                readMode();
            else
                xml_.skipCurrentElement();
        }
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
        DefinitionChannel channel;
        const QXmlStreamAttributes attributes = xml_.attributes();
        // Modes name their channels without the spaces a channel's name may end in.
        channel.name = attributes.value(QLatin1String("Name")).trimmed().toString();
        channel.preset = attributes.value(QLatin1String("Preset")).toString();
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
                channel.group = xml_.readElementText().trimmed();
            } else if (xml_.name() == u"Colour") {
                channel.colour = xml_.readElementText().trimmed();
            } else if (xml_.name() == u"Capability") {
                if (!readCapability(channel)) return;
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
        capability.text = xml_.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        channel.capabilities.push_back(std::move(capability));
        return !xml_.hasError();
    }

    void readMode() {
        DefinitionMode mode;
        mode.name = xml_.attributes().value(QLatin1String("Name")).toString();
        std::map<int, int> byNumber;  // DMX order: the channel numbers sort the mode's channels
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"Channel") {
                xml_.skipCurrentElement();
                continue;
            }
            const auto number =
                this->number(xml_.attributes().value(QLatin1String("Number")), u"Number", 0, 511);
            if (!number) return;
            const QString name = xml_.readElementText().trimmed();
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

    QXmlStreamReader xml_;
    Definition definition_;
    std::map<QString, int> indexOf_;
};

// Whether the bytes are UTF-16 or UTF-32 text, in which NUL bytes belong: by the byte-order mark,
// or by a NUL beside the first character.
bool isWideText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return true;
    return bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0');
}

}  // namespace

std::variant<Definition, DefinitionError> readDefinition(const QByteArray& bytes) {
    // Qt's reader would say only "Unexpected ''" of a NUL byte in UTF-8 text.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0 && !isWideText(bytes))
        return DefinitionError{bytes.left(nul).count('\n') + 1, QStringLiteral("a NUL character")};
    return Reader(bytes).read();
}

}  // namespace kd4
