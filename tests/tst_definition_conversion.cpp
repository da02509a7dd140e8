#include <variant>

#include <QtTest>

#include "core/cmy/cmy_presets.h"
#include "core/colour_mix/colour_mix_presets.h"
#include "core/fixture/trait_rules.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "definition_files.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "profile_states.h"
#include "qt_core/gbk.h"

using kd4::ConversionRefusal;
using kd4::ConvertedProfile;
using kd4::Profile;

namespace {

ConvertedProfile convert(const kd4::Definition& definition, std::size_t mode) {
    auto conversion = kd4::convertDefinition(definition, mode);
    if (const auto* refusal = std::get_if<ConversionRefusal>(&conversion))
        qFatal("refused: %s", qPrintable(refusal->reason));
    return std::get<ConvertedProfile>(std::move(conversion));
}

// The first mode of a file of tests/data.
ConvertedProfile convertFile(const QString& name) {
    return convert(definition_files::read(name), 0);
}

std::vector<int> column(const kd4::ProfileTable& table, std::size_t c) {
    std::vector<int> values;
    for (const auto& row : table.rows)
        values.push_back(row.at(c));
    return values;
}

std::vector<int> run(const kd4::StepRun& steps) {
    return {steps.begin(), steps.end()};
}

}  // namespace

class TestDefinitionConversion : public QObject {
    Q_OBJECT

private slots:
    // Every rule of the mapping table, one channel each: its trait, label and default.
    void mapsEachChannel_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("trait");
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<int>("defaultValue");

        const auto row = [](const char* name, const char* file, int channel, int trait, const char* label,
                            int defaultValue) {
            QTest::newRow(name) << QString::fromLatin1(file) << channel << trait << QByteArray(label)
                                << defaultValue;
        };
        const char* presets = "mapping_presets.qxf";
        row("presetMasterDimmer", presets, 1, 11, "Master", 255);
        row("presetMasterDimmerFine", presets, 2, 12, "Master", 0);
        row("presetDimmer", presets, 3, 11, "Dimmer", 255);
        row("presetDimmerFineTakesTraitLabel", presets, 4, 12, "DimFin", 0);
        row("presetRed", presets, 5, 13, "Red", 0);
        row("presetRedFine", presets, 6, 14, "RedFin", 0);
        row("presetGreen", presets, 7, 15, "Green", 0);
        row("presetGreenFine", presets, 8, 16, "GrnFin", 0);
        row("presetBlue", presets, 9, 17, "Blue", 0);
        row("presetBlueFine", presets, 10, 18, "BlueFi", 0);
        row("presetAmber", presets, 11, 19, "Amber", 0);
        row("presetAmberFine", presets, 12, 20, "AmbrFi", 0);
        row("presetWhite", presets, 13, 21, "White", 0);
        row("presetWhiteFine", presets, 14, 22, "WhtFin", 0);
        row("presetUV", presets, 15, 23, "UV", 0);
        row("presetUVFine", presets, 16, 24, "UVFine", 0);
        row("presetPanPadsTraitLabel", presets, 17, 1, "Pan   ", 128);
        row("presetPanFine", presets, 18, 2, "PanFin", 128);
        row("presetXAxis", presets, 19, 1, "XAxis", 128);
        row("presetTilt", presets, 20, 3, "Tilt  ", 128);
        row("presetTiltFine", presets, 21, 4, "TiltFi", 128);
        row("presetYAxis", presets, 22, 3, "YAxis", 128);
        row("presetPanTiltSpeed", presets, 23, 5, "PTSpee", 0);
        row("presetColourWheel", presets, 24, 7, "Wheel", 0);
        row("presetColourMacro", presets, 25, 40, "Colour", 0);
        row("presetGoboWheel", presets, 26, 8, "Gobo", 0);
        row("presetGoboIndex", presets, 27, 9, "GoboIn", 0);
        row("presetStrobe", presets, 28, 10, "Strobe", 0);
        row("presetFocus", presets, 29, 32, "Focus", 0);
        row("presetIris", presets, 30, 34, "Iris", 0);
        row("presetPrismRotation", presets, 31, 38, "PrismR", 0);
        row("presetWithoutTrait", presets, 32, 45, "Hue", 0);
        row("finePresetSkipsNameRule", presets, 33, 45, "ZoomFi", 0);
        row("presetNoFunction", presets, 34, 45, "Nothin", 0);

        const char* groups = "mapping_groups.qxf";
        row("groupPan", groups, 1, 1, "Pan   ", 128);
        row("groupPanByte1", groups, 2, 2, "PanFin", 128);
        row("groupTilt", groups, 3, 3, "Tilt  ", 128);
        row("groupTiltByte1", groups, 4, 4, "TiltFi", 128);
        row("groupColour", groups, 5, 7, "Colour", 0);
        row("groupColourMacroByName", groups, 6, 40, "CTOMac", 0);
        row("groupColourByte1", groups, 7, 45, "Colour", 0);
        row("groupGobo", groups, 8, 8, "Gobo", 0);
        row("groupGoboRotationByName", groups, 9, 9, "GoboRo", 0);
        row("groupGoboByte1", groups, 10, 45, "GoboFi", 0);
        row("groupShutter", groups, 11, 10, "Shuttr", 0);
        row("groupPrism", groups, 12, 38, "Prism", 0);
        row("groupPrismMacroTakesTraitLabel", groups, 13, 39, "PrsmMc", 0);
        row("groupSpeed", groups, 14, 5, "Moveme", 0);
        row("groupEffectProgramsAreShow", groups, 15, 31, "AutoPr", 0);
        row("groupEffectShowsAreShow", groups, 16, 31, "Shows", 0);
        row("groupEffectMacro", groups, 17, 37, "EffMac", 0);
        row("groupEffectRotation", groups, 18, 36, "Effect", 0);
        row("groupEffect", groups, 19, 35, "Effect", 0);
        row("groupMaintenance", groups, 20, 45, "Reset", 0);
        row("groupIntensityRed", groups, 21, 13, "Red", 0);
        row("groupIntensityRedByte1", groups, 22, 14, "RedFin", 0);
        row("groupIntensityWithoutColour", groups, 23, 11, "Master", 255);
        row("groupIntensityByte1WithoutColour", groups, 24, 12, "Master", 0);
        row("groupIntensityOtherColour", groups, 25, 45, "Lime", 0);
        row("beamFocusByName", groups, 26, 32, "Focus", 0);
        row("beamFrostByName", groups, 27, 33, "Frost", 0);
        row("beamIrisByName", groups, 28, 34, "Iris", 0);
        row("beamZoomHasNoTrait", groups, 29, 45, "Zoom", 0);
        row("beamByte1", groups, 30, 45, "FocusF", 0);
        row("groupNothing", groups, 31, 45, "Blacko", 0);
        row("defaultFromFile", groups, 32, 5, "SpeedT", 77);
        row("defaultAbove255", groups, 33, 45, "DimCur", 255);

        const char* cmy = "mapping_cmy.qxf";
        row("presetCyan", cmy, 1, 25, "Cyan", 0);
        row("presetMagentaTakesItsLabel", cmy, 2, 27, "Magnta", 0);
        row("presetYellow", cmy, 3, 29, "Yellow", 0);
        row("presetCyanFine", cmy, 4, 26, "CynFin", 0);
        row("presetMagentaFine", cmy, 5, 28, "MgntFi", 0);
        row("presetYellowFine", cmy, 6, 30, "YelFin", 0);
        row("groupIntensityCyan", cmy, 7, 25, "Cyan", 0);
        row("groupIntensityMagenta", cmy, 8, 27, "Magnta", 0);
        row("groupIntensityYellow", cmy, 9, 29, "Yellow", 0);

        const char* names = "mapping_names.qxf";
        row("nameFocus", names, 1, 32, "Focus", 0);
        row("nameFrost", names, 2, 33, "Frost", 0);
        row("nameIris", names, 3, 34, "Iris", 0);
        row("nameZoom", names, 4, 45, "Zoom", 0);
        row("namePrism", names, 5, 38, "Prism", 0);
        row("nameStrobe", names, 6, 10, "Strobe", 0);
        row("nameShutter", names, 7, 10, "Shuttr", 0);
        row("nameBlade", names, 8, 44, "Blade1", 0);
        row("nameLaser", names, 9, 41, "Laser", 0);
        row("nameUnknown", names, 10, 45, "Someth", 0);
    }

    void mapsEachChannel() {
        QFETCH(QString, file);
        QFETCH(int, channel);
        QFETCH(int, trait);
        QFETCH(QByteArray, label);
        QFETCH(int, defaultValue);
        const ConvertedProfile converted = convertFile(file);
        QVERIFY(converted.changes.empty());
        const kd4::ProfileChannel& got = converted.profile.channels.at(static_cast<std::size_t>(channel - 1));
        QCOMPARE(got.trait, trait);
        QCOMPARE(QByteArray::fromStdString(got.label), label);
        QCOMPARE(got.defaultValue, defaultValue);
    }

    void namesTheFixtureAfterItsModel_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << QStringLiteral("Spot") << QStringLiteral("Spot");
        QTest::newRow("cutToEightBytes") << QStringLiteral("Wash 600 Pro") << QStringLiteral("Wash 600");
        QTest::newRow("noSpaceAtTheCut") << QStringLiteral("MAC 250 Krypton") << QStringLiteral("MAC 250");
        QTest::newRow("spacesRunTogether") << QStringLiteral("  Big \t Beam ") << QStringLiteral("Big Beam");
        QTest::newRow("fourChineseCharacters") << QStringLiteral("摇头灯光束") << QStringLiteral("摇头灯光");
        QTest::newRow("cutAtAWholeCharacter") << QStringLiteral("abc摇头灯") << QStringLiteral("abc摇头");
        QTest::newRow("accentsGbkHasStay") << QStringLiteral("Pé") << QStringLiteral("Pé");
        QTest::newRow("otherAccentsFolded") << QStringLiteral("Ñandú") << QStringLiteral("Nandú");
        QTest::newRow("noGbkFormDropped") << QStringLiteral("Beam\U0001F600 5") << QStringLiteral("Beam 5");
    }

    void namesTheFixtureAfterItsModel() {
        QFETCH(QString, model);
        QFETCH(QString, name);
        const QByteArray bytes = definition_files::withChannels(
            model.toUtf8(), " <Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>\n",
            "  <Channel Number=\"0\">Dimmer</Channel>\n");
        const kd4::Definition definition = std::get<kd4::Definition>(kd4::readDefinition(bytes));
        QCOMPARE(convert(definition, 0).profile.name, kd4::toGbk(name).value());
    }

    // A label is cut to 6 GBK bytes at a whole character, never inside one.
    void cutsALabelAtAWholeCharacter_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("label");
        QTest::newRow("latinThenChinese") << QStringLiteral("Farbe 色轮") << QStringLiteral("Farbe");
        QTest::newRow("chineseFillsTheField") << QStringLiteral("Ab色轮灯") << QStringLiteral("Ab色轮");
        QTest::newRow("oneByteLeftOver") << QStringLiteral("Abc色轮") << QStringLiteral("Abc色");
        QTest::newRow("chineseFirst") << QStringLiteral("色轮Farbe") << QStringLiteral("色轮Fa");
    }
    void cutsALabelAtAWholeCharacter() {
        QFETCH(QString, channel);
        QFETCH(QString, label);
        const QByteArray name = channel.toUtf8();
        const QByteArray bytes =
            definition_files::withChannels("Spot", " <Channel Name=\"" + name + "\"/>\n",
                                           "  <Channel Number=\"0\">" + name + "</Channel>\n");
        const kd4::Definition definition = std::get<kd4::Definition>(kd4::readDefinition(bytes));
        QCOMPARE(QByteArray::fromStdString(convert(definition, 0).profile.channels.at(0).label),
                 QByteArray::fromStdString(kd4::toGbk(label).value()));
    }

    void refusesAModelWithoutACharacterToKeep() {
        const QByteArray bytes =
            definition_files::withChannels("\xF0\x9F\x98\x80", " <Channel Name=\"Dimmer\"/>\n",
                                           "  <Channel Number=\"0\">Dimmer</Channel>\n");
        const auto conversion =
            kd4::convertDefinition(std::get<kd4::Definition>(kd4::readDefinition(bytes)), 0);
        QVERIFY(std::holds_alternative<ConversionRefusal>(conversion));
        QVERIFY(std::get<ConversionRefusal>(conversion).reason.contains(QStringLiteral("no character")));
    }

    void refusesAModeThatDoesNotFit_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("forty") << 1;
        QTest::newRow("empty") << 3;
        QTest::newRow("thirtySeven") << 5;
    }

    void refusesAModeThatDoesNotFit() {
        QFETCH(int, mode);
        const auto conversion = kd4::convertDefinition(definition_files::read(QStringLiteral("modes.qxf")),
                                                       static_cast<std::size_t>(mode));
        QVERIFY(std::holds_alternative<ConversionRefusal>(conversion));
    }

    // The fixture page's limits: the channels that break one become Generic Channel, keep their
    // label and default, and are listed with the reason.
    void holdsTheFixturePageLimits_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("generic");
        QTest::addColumn<QList<QByteArray>>("labels");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifthPan") << QStringLiteral("limits_traits.qxf") << QList<int>{5, 11}
                                  << QList<QByteArray>{"Pan5", "Gobo6"}
                                  << QString::fromUtf8(kd4::kTraitLimitMessage);
        QTest::newRow("twentyFifthColour")
            << QStringLiteral("limits_colours.qxf") << QList<int>{25} << QList<QByteArray>{"Wheel"}
            << QString::fromUtf8(kd4::kColourTotalMessage);
        QTest::newRow("rgbAfterCmy") << QStringLiteral("limits_cmy_first.qxf") << QList<int>{4}
                                     << QList<QByteArray>{"Red"}
                                     << QString::fromUtf8(kd4::kRgbWithCmyMessage);
    }

    void holdsTheFixturePageLimits() {
        QFETCH(QString, file);
        QFETCH(QList<int>, generic);
        QFETCH(QList<QByteArray>, labels);
        QFETCH(QString, reason);
        const ConvertedProfile converted = convertFile(file);
        QCOMPARE(converted.changes.size(), static_cast<std::size_t>(generic.size()));
        for (qsizetype i = 0; i < generic.size(); ++i) {
            const kd4::ProfileChannel& channel =
                converted.profile.channels.at(static_cast<std::size_t>(generic[i] - 1));
            QCOMPARE(channel.trait, kd4::trait::Generic);
            QCOMPARE(QByteArray::fromStdString(channel.label), labels[i]);
            QVERIFY2(converted.changes[static_cast<std::size_t>(i)].startsWith(
                         QStringLiteral("channel %1 ").arg(generic[i])),
                     qPrintable(converted.changes[static_cast<std::size_t>(i)]));
            QVERIFY(converted.changes[static_cast<std::size_t>(i)].endsWith(reason));
        }
        // Every other channel kept its trait.
        for (std::size_t c = 0; c < converted.profile.channels.size(); ++c)
            if (!generic.contains(static_cast<int>(c + 1)))
                QVERIFY(converted.profile.channels[c].trait != kd4::trait::Generic);
        const QString message = kd4::changesMessage(converted.changes);
        QCOMPARE(message.count(u'\n'), generic.size());
    }

    void tellsNothingWhenNothingChanged() { QVERIFY(kd4::changesMessage({}).isEmpty()); }

    void proposesTheLargestModeThatFits_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<int>("fitting");
        QTest::newRow("firstOnATieAt36")
            << QStringLiteral("modes.qxf") << QStringLiteral("Thirty-six A") << 3;
        QTest::newRow("theOneThatFits") << QStringLiteral("modes_one.qxf") << QStringLiteral("Tiny") << 1;
        QTest::newRow("noneFits") << QStringLiteral("modes_none.qxf") << QString() << 0;
        QTest::newRow("standardOverBasic")
            << QStringLiteral("import_demo.qxf") << QStringLiteral("Standard") << 2;
    }

    void proposesTheLargestModeThatFits() {
        QFETCH(QString, file);
        QFETCH(QString, proposed);
        QFETCH(int, fitting);
        const kd4::Definition definition = definition_files::read(file);
        const auto mode = kd4::proposedMode(definition);
        QCOMPARE(mode ? definition.modes[*mode].name : QString(), proposed);
        QCOMPARE(kd4::fittingModes(definition), static_cast<std::size_t>(fitting));
    }

    void choosesAModeByName() {
        const kd4::Definition definition = definition_files::read(QStringLiteral("modes.qxf"));
        QCOMPARE(std::get<std::size_t>(kd4::chooseMode(definition, QStringLiteral("Tiny"))), 0u);
        QCOMPARE(std::get<std::size_t>(kd4::chooseMode(definition, std::nullopt)), 2u);
        QVERIFY(std::holds_alternative<QString>(kd4::chooseMode(definition, QStringLiteral("Huge"))));
        QCOMPARE(std::get<QString>(
                     kd4::chooseMode(definition_files::read(QStringLiteral("modes_none.qxf")), std::nullopt)),
                 kd4::noFittingModeReason());
    }

    void takesTheSlotsOfTheTableChannels() {
        const ConvertedProfile converted = convertFile(QStringLiteral("slots.qxf"));
        const Profile& profile = converted.profile;

        // Gobos: the ranges that select a gobo, at most 24; an older file's pictures count too, and
        // a shorter wheel is 0 in the steps it lacks.
        QVERIFY(profile.gobo);
        QCOMPARE(profile.gobo->channels, (std::vector<int>{1, 2}));
        std::vector<int> stars;
        for (int i = 0; i < 24; ++i)
            stars.push_back(i * 5);
        QCOMPARE(column(*profile.gobo, 0), stars);
        std::vector<int> old{0, 10, 30};
        old.resize(24, 0);
        QCOMPARE(column(*profile.gobo, 1), old);

        // Shows: the built-in programs, at most 12, without the ranges that do nothing.
        QVERIFY(profile.show);
        QCOMPARE(profile.show->channels, (std::vector<int>{3}));
        std::vector<int> programs;
        for (int i = 0; i < 12; ++i)
            programs.push_back(10 + i * 10);
        QCOMPARE(column(*profile.show, 0), programs);

        // The colour wheel: the colours, at most 24.
        QVERIFY(profile.colour);
        QCOMPARE(profile.colour->channels, (std::vector<int>{4}));
        std::vector<int> colours;
        for (int i = 0; i < 24; ++i)
            colours.push_back(i * 10);
        QCOMPARE(column(*profile.colour, 0), colours);
    }

    void givesTheColourGroupsTheirPresets() {
        const Profile mix = convert(definition_files::read(QStringLiteral("import_demo.qxf")), 1).profile;
        QVERIFY(mix.colour);
        QCOMPARE(mix.colour->channels, (std::vector<int>{2, 3, 4, 9}));
        QCOMPARE(column(*mix.colour, 0), run(kd4::R_3));
        QCOMPARE(column(*mix.colour, 1), run(kd4::G_3));
        QCOMPARE(column(*mix.colour, 2), run(kd4::B_3));
        std::vector<int> wheel{0, 10, 30};
        wheel.resize(24, 0);
        QCOMPARE(column(*mix.colour, 3), wheel);

        const Profile cmy = convertFile(QStringLiteral("mapping_cmy.qxf")).profile;
        QVERIFY(cmy.colour);
        QCOMPARE(cmy.colour->channels, (std::vector<int>{1, 2, 3, 7, 8, 9}));
        QCOMPARE(column(*cmy.colour, 0), run(kd4::C_1));
        QCOMPARE(column(*cmy.colour, 1), run(kd4::M_1));
        QCOMPARE(column(*cmy.colour, 2), run(kd4::Y_1));
        QCOMPARE(column(*cmy.colour, 3), run(kd4::C_1));
    }

    void writesTheWholeFile() {
        const ConvertedProfile converted =
            convert(definition_files::read(QStringLiteral("import_demo.qxf")), 1);
        QCOMPARE(QByteArray::fromStdString(converted.bytes), profile_states::expectedFile("import_demo.LDF"));
    }

    // What an import makes passes Save's checks and opens back to the same bytes.
    void makesAProfileThatSavesAndOpensBack_data() {
        QTest::addColumn<QString>("file");
        for (const char* file : {"import_demo.qxf", "mapping_presets.qxf", "mapping_groups.qxf",
                                 "mapping_cmy.qxf", "mapping_names.qxf", "limits_traits.qxf",
                                 "limits_colours.qxf", "limits_cmy_first.qxf", "slots.qxf", "modes.qxf"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void makesAProfileThatSavesAndOpensBack() {
        QFETCH(QString, file);
        const kd4::Definition definition = definition_files::read(file);
        const ConvertedProfile converted = convert(definition, kd4::proposedMode(definition).value());
        const auto parsed = kd4::parseProfile(converted.bytes);
        QVERIFY(std::holds_alternative<Profile>(parsed));
        QCOMPARE(std::get<Profile>(parsed), converted.profile);
        kd4::EditingState state;
        QVERIFY(kd4::applyProfile(state, std::get<Profile>(parsed)).empty());
        QCOMPARE(kd4::validateProfile(state), std::nullopt);
        QCOMPARE(kd4::composeProfile(kd4::profileOf(state)), converted.bytes);
    }
};

QTEST_GUILESS_MAIN(TestDefinitionConversion)
#include "tst_definition_conversion.moc"
