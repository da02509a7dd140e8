#include <QtTest>

#include "definition_files.h"
#include "import/definition_reader.h"

using kd4::Definition;
using kd4::DefinitionError;

class TestDefinitionReader : public QObject {
    Q_OBJECT

private slots:
    void readsWhatTheConversionUses() {
        const Definition definition = definition_files::read(QStringLiteral("import_demo.qxf"));
        QCOMPARE(definition.manufacturer, QStringLiteral("Test Works"));
        QCOMPARE(definition.model, QStringLiteral("Demo Spot 250"));
        // A failed QCOMPARE leaves the function, so this size check keeps the fixed indices below,
        // up to 8, inside the vector.
        QCOMPARE(definition.channels.size(), 9u);

        const kd4::DefinitionChannel& dimmer = definition.channels[0];
        QCOMPARE(dimmer.preset, QStringLiteral("IntensityMasterDimmer"));
        QVERIFY(dimmer.group.isEmpty());
        // The default is optional: 100 is a value that was given, while the nullopt expected next
        // means none, which a plain int could not tell from 0.
        QCOMPARE(definition.channels[6].defaultValue, std::optional<int>(100));
        QCOMPARE(definition.channels[7].defaultValue, std::nullopt);

        const kd4::DefinitionChannel& gobo = definition.channels[4];
        QCOMPARE(gobo.group, QStringLiteral("Gobo"));
        QCOMPARE(gobo.byte, 0);
        QCOMPARE(gobo.capabilities.size(), 5u);
        // The initialiser is positional, so these values must follow the order in which
        // DefinitionCapability declares its fields. The capability covers the values 10 to 19.
        const kd4::DefinitionCapability star{10, 19, QStringLiteral("GoboMacro"), QStringLiteral("Star"),
                                             QStringLiteral("Others/star.svg")};
        QCOMPARE(gobo.capabilities[1], star);
        // An older file gives a colour in Color instead of Res1.
        QCOMPARE(definition.channels[8].capabilities[3].picture, QStringLiteral("#00ff00"));

        QCOMPARE(definition.modes.size(), 2u);
        QCOMPARE(definition.modes[1].name, QStringLiteral("Standard"));
        // A mode holds indices into definition.channels, not names; nine channels in their defined
        // order give 0 to 8. The extra parentheses keep the commas of the braced list from
        // splitting the macro's arguments.
        QCOMPARE(definition.modes[1].channels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }

    // The entries stand in the document as 2, 0, 1 and must come out sorted by Number: 0 is C
    // (index 2), 1 is B (index 1), 2 is A (index 0), hence {2, 1, 0}. Taking them in document
    // order would give {0, 2, 1}.
    void takesTheModeInChannelNumberOrder() {
        const QByteArray bytes = definition_files::withChannels(
            "Order", " <Channel Name=\"A\"/>\n <Channel Name=\"B\"/>\n <Channel Name=\"C\"/>\n",
            "  <Channel Number=\"2\">A</Channel>\n  <Channel Number=\"0\">C</Channel>\n"
            "  <Channel Number=\"1\">B</Channel>\n");
        const auto parsed = kd4::readDefinition(bytes);
        QVERIFY(parsed.ok());
        QCOMPARE(parsed.value().modes[0].channels, (std::vector<int>{2, 1, 0}));
    }

    // A mode names its channels without the spaces at the end of a channel's name; a second channel
    // of a name is passed over with a note, and the first one counts.
    void readsWhatANeedlessRefusalWouldLose() {
        // Three channel elements go in and two channels come out. The second Dimmer differs in its
        // preset and has a Capability inside, so the result shows which of the two was kept, and
        // the reader has to get past the content of the one it drops.
        const QByteArray bytes = definition_files::withChannels(
            "Zoomer",
            " <Channel Name=\"Fine Zoom \"/>\n"
            " <Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>\n"
            " <Channel Name=\"Dimmer\" Preset=\"IntensityRed\">\n"
            "  <Capability Min=\"0\" Max=\"255\">Red</Capability>\n"
            " </Channel>\n",
            "  <Channel Number=\"0\">Fine Zoom</Channel>\n  <Channel Number=\"1\">Dimmer</Channel>\n");
        const auto parsed = kd4::readDefinition(bytes);
        QVERIFY(parsed.ok());
        // The reference points into parsed, which therefore has to stay alive until the last
        // check.
        const Definition& definition = parsed.value();
        QCOMPARE(definition.channels.size(), 2u);
        QCOMPARE(definition.channels[0].name, QStringLiteral("Fine Zoom"));
        QCOMPARE(definition.channels[1].preset, QStringLiteral("IntensityDimmer"));
        // The lookup by name succeeds for "Fine Zoom" only because the space at the end of the
        // channel's name is gone; index 1 is the Dimmer that was kept.
        QCOMPARE(definition.modes.at(0).channels, (std::vector<int>{0, 1}));
        // The whole list is compared, so removing the space must leave no note of its own.
        QCOMPARE(definition.notes, std::vector<QString>{QStringLiteral(
                                       "a second channel is named \"Dimmer\"; the first one is taken")});
    }

    void refusesWhatIsNotADefinition_data() {
        // Each row streams its values in the order of these columns and with exactly these types,
        // which is why the line numbers are wrapped in qint64.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("what");

        const QByteArray channel = " <Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>\n";
        const QByteArray mode = "  <Channel Number=\"0\">Dimmer</Channel>\n";
        QTest::newRow("empty") << QByteArray() << qint64(1) << QStringLiteral("Premature end of document");
        QTest::newRow("notXml") << QByteArray("Fixture: Spot\n") << qint64(1)
                                << QStringLiteral("Start tag expected");
        QTest::newRow("unclosedElement")
            << QByteArray(
                   "<FixtureDefinition>\n <Model>Spot</Model>\n <Channel Name=\"A\">\n</FixtureDefinition>\n")
            << qint64(4) << QStringLiteral("Opening and ending tag mismatch");
        QTest::newRow("endsEarly") << QByteArray("<FixtureDefinition>\n <Model>Spot</Model>\n") << qint64(3)
                                   << QStringLiteral("Premature end of document");
        QTest::newRow("otherDocument") << QByteArray("<?xml version=\"1.0\"?>\n<Workspace/>\n") << qint64(2)
                                       << QStringLiteral("the document is not a fixture definition");
        QTest::newRow("noModel") << QByteArray("<FixtureDefinition>\n</FixtureDefinition>\n") << qint64(2)
                                 << QStringLiteral("the definition has no model name");
        QTest::newRow("channelWithoutName")
            << definition_files::withChannels("Spot", " <Channel Preset=\"IntensityDimmer\"/>\n", mode)
            << qint64(5) << QStringLiteral("a channel has no name");
        QTest::newRow("defaultNotANumber")
            << definition_files::withChannels("Spot", " <Channel Name=\"Dimmer\" Default=\"full\"/>\n", mode)
            << qint64(5) << QStringLiteral("Default \"full\" is not a number from 0 to 65535");
        QTest::newRow("byteBeyondFine")
            << definition_files::withChannels(
                   "Spot", " <Channel Name=\"Dimmer\">\n  <Group Byte=\"2\">Intensity</Group>\n </Channel>\n",
                   mode)
            << qint64(6) << QStringLiteral("Byte \"2\" is not a number from 0 to 1");
        QTest::newRow("capabilityAbove255")
            << definition_files::withChannels("Spot",
                                              " <Channel Name=\"Dimmer\">\n  <Capability Min=\"0\" "
                                              "Max=\"256\">Up</Capability>\n </Channel>\n",
                                              mode)
            << qint64(6) << QStringLiteral("Max \"256\" is not a number from 0 to 255");
        // Min sets the lower bound for Max: with Min 9 the allowed range in the message becomes 9
        // to 255, not 0 to 255.
        QTest::newRow("capabilityEndsBeforeItStarts")
            << definition_files::withChannels("Spot",
                                              " <Channel Name=\"Dimmer\">\n  <Capability Min=\"9\" "
                                              "Max=\"3\">Up</Capability>\n </Channel>\n",
                                              mode)
            << qint64(6) << QStringLiteral("Max \"3\" is not a number from 9 to 255");
        QTest::newRow("modeNamesUnknownChannel")
            << definition_files::withChannels("Spot", channel, "  <Channel Number=\"0\">Dimer</Channel>\n")
            << qint64(7) << QStringLiteral("mode \"Only\" names channel \"Dimer\", which is not defined");
        QTest::newRow("modeNumberTwice")
            << definition_files::withChannels("Spot", channel + " <Channel Name=\"Pan\"/>\n",
                                              mode + "  <Channel Number=\"0\">Pan</Channel>\n")
            << qint64(9) << QStringLiteral("mode \"Only\" has channel number 0 twice");
        // An absent attribute is reported like an empty one, so the message quotes an empty
        // string.
        QTest::newRow("modeNumberMissing")
            << definition_files::withChannels("Spot", channel, "  <Channel>Dimmer</Channel>\n") << qint64(7)
            << QStringLiteral("Number \"\" is not a number from 0 to 511");
        // The length is passed explicitly because a QByteArray made from a plain C string would
        // stop at the NUL and lose the very byte under test.
        QTest::newRow("nulCharacter")
            << definition_files::withChannels(QByteArray("Spot\0", 5), channel, mode) << qint64(4)
            << QStringLiteral("a NUL character");
        QTest::newRow("externalEntity") << QByteArray(
                                               "<?xml version=\"1.0\"?>\n<!DOCTYPE FixtureDefinition [\n"
                                               "<!ENTITY x SYSTEM \"file:///etc/hostname\">\n]>\n"
                                               "<FixtureDefinition><Model>&x;</Model></FixtureDefinition>\n")
                                        << qint64(4) << QStringLiteral("the external entity x is not read");

        // A definition beyond any real one by far is refused at the limit it passes.
        QByteArray crowded = " <Channel Name=\"Dimmer\"";
        // The inclusive bound adds one attribute more than the limit, and Name comes on top of
        // that. The running number keeps the attribute names distinct, since a repeated name would
        // already make the XML malformed.
        for (int i = 0; i <= kd4::kMostAttributes; ++i)
            crowded += " a" + QByteArray::number(i) + "=\"1\"";
        QTest::newRow("elementWithTooManyAttributes")
            << definition_files::withChannels("Spot", crowded + "/>\n", mode) << qint64(5)
            << QStringLiteral("an element has more than 64 attributes");
        QByteArray gobos = " <Channel Name=\"Gobo\">\n";
        for (int i = 0; i <= kd4::kMostCapabilitiesOfAChannel; ++i)
            gobos += "  <Capability Min=\"0\" Max=\"0\">Gobo</Capability>\n";
        QTest::newRow("channelWithTooManyCapabilities")
            << definition_files::withChannels("Spot", gobos + " </Channel>\n", mode)
            << qint64(6 + kd4::kMostCapabilitiesOfAChannel)
            << QStringLiteral("channel \"Gobo\" has more than 1024 capabilities");
        QByteArray manyCapabilities;
        for (int c = 0; c * 1000 <= kd4::kMostCapabilities; ++c) {
            manyCapabilities += " <Channel Name=\"C" + QByteArray::number(c) + "\">\n";
            for (int i = 0; i < 1000; ++i)
                manyCapabilities += "  <Capability Min=\"0\" Max=\"0\"/>\n";
            manyCapabilities += " </Channel>\n";
        }
        QTest::newRow("tooManyCapabilities")
            << definition_files::withChannels("Spot", manyCapabilities, mode)
            // Whole channels of 1,000 (a line each, their own two lines), then the line of the one
            // beyond the limit in the next channel.
            << qint64(5 + (kd4::kMostCapabilities / 1000) * 1002 + 1 + kd4::kMostCapabilities % 1000)
            << QStringLiteral("the definition has more than 4096 capabilities");
        QByteArray channels;
        for (int i = 0; i <= kd4::kMostChannels; ++i)
            channels += " <Channel Name=\"C" + QByteArray::number(i) + "\"/>\n";
        QTest::newRow("tooManyChannels")
            << definition_files::withChannels("Spot", channels, "") << qint64(5 + kd4::kMostChannels)
            << QStringLiteral("the definition has more than 4096 channels");
        QByteArray modes;
        for (int i = 0; i <= kd4::kMostModes; ++i)
            modes += " <Mode Name=\"M" + QByteArray::number(i) + "\"/>\n";
        QTest::newRow("tooManyModes")
            << definition_files::withChannels("Spot", channel + modes, mode) << qint64(6 + kd4::kMostModes)
            << QStringLiteral("the definition has more than 256 modes");
        QTest::newRow("nameLongerThanAnyReal")
            << definition_files::withChannels(
                   "Spot", " <Channel Name=\"" + QByteArray(kd4::kMostTextLength + 1, 'x') + "\"/>\n", mode)
            << qint64(5) << QStringLiteral("a channel's name is longer than 4096 characters");
        QTest::newRow("capabilityTextLongerThanAnyReal")
            << definition_files::withChannels(
                   "Spot",
                   " <Channel Name=\"Dimmer\">\n  <Capability Min=\"0\" Max=\"9\">" +
                       QByteArray(kd4::kMostTextLength + 1, 'x') + "</Capability>\n </Channel>\n",
                   mode)
            << qint64(6) << QStringLiteral("a capability's text is longer than 4096 characters");
    }

    // Markup in a comment or a CDATA section is text: its attributes are no element's.
    void readsCrowdedMarkupInACommentAsText() {
        // The quoted > in each value would end the tag early for a scan that ignores quotes. The
        // same text goes into a comment and a CDATA section, each of which would exceed the
        // attribute limit if it were counted as markup.
        QByteArray crowded = "<Channel Name=\"Dimmer\"";
        for (int i = 0; i <= kd4::kMostAttributes; ++i)
            crowded += " a" + QByteArray::number(i) + "='>'";
        const QByteArray bytes = definition_files::withChannels(
            "Spot", " <!-- " + crowded + " -->\n <Channel Name=\"A\"><![CDATA[" + crowded + "]]></Channel>\n",
            "  <Channel Number=\"0\">A</Channel>\n");
        QVERIFY(kd4::readDefinition(bytes).ok());
    }

    // UTF-16 text holds NUL bytes of its own: it is read as the XML it is.
    void readsUtf16Text() {
        const QString text = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
            "<FixtureDefinition><Model>Wide</Model></FixtureDefinition>\n");
        // The bytes FF FE are the byte order mark of little-endian UTF-16, which is what utf16()
        // yields on a little-endian host. The size counts 16-bit units, so it is doubled to get
        // bytes.
        QByteArray bytes("\xFF\xFE");
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const auto parsed = kd4::readDefinition(bytes);
        QVERIFY(parsed.ok());
        QCOMPARE(parsed.value().model, QStringLiteral("Wide"));
    }

    // The refusal is read only after ok() is known to be false. The text is compared by its
    // beginning, so a row may leave out whatever detail follows; the line must match exactly.
    void refusesWhatIsNotADefinition() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, line);
        QFETCH(QString, what);
        const auto parsed = kd4::readDefinition(bytes);
        QVERIFY(!parsed.ok());
        const DefinitionError& error = parsed.refusal();
        QCOMPARE(error.line, line);
        QVERIFY2(error.what.startsWith(what), qPrintable(error.what));
    }
};

// The tests need no window, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file itself.
QTEST_GUILESS_MAIN(TestDefinitionReader)
#include "tst_definition_reader.moc"
