/*
 * Checks the conversion of a lighting fixture definition, given as XML, into a profile: the
 * traits, labels and defaults of its channels, its step tables, its name, the mode proposed and
 * the messages about what was guessed or changed. Definitions come from files of tests/data or are
 * put together as XML text by small helpers, read by the real reader and then converted, so a row
 * exercises reader and converter together. Expected values sit in data tables, and the slots that
 * use them keep no state between runs. The last tests compare whole files byte for byte and take a
 * converted profile through parsing, editing state, validation and writing.
 */
#include <algorithm>
#include <utility>

#include <QtTest>

#include "core/cmy/cmy_presets.h"
#include "core/colour_mix/colour_mix_presets.h"
#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_rules.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "definition_files.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_traits.h"
#include "profile_states.h"
#include "qt_core/gbk.h"

using kd4::ConvertedProfile;
using kd4::Profile;
namespace trait = kd4::trait;

namespace {

// For tests that expect success. A refusal ends the whole test program through qFatal, with the
// reason printed, so the tests about refusals call kd4::convertDefinition themselves and look at
// its result.
ConvertedProfile convert(const kd4::Definition& definition, std::size_t mode) {
    // Not const, so that the converted profile can be moved out of the result below instead of
    // copied.
    auto conversion = kd4::convertDefinition(definition, mode);
    if (!conversion) qFatal("refused: %s", qPrintable(conversion.refusal()));
    return std::move(conversion).value();
}

// The first mode of a file of tests/data.
ConvertedProfile convertFile(const QString& name) {
    return convert(definition_files::read(name), 0);
}

// Reads one channel's values down the steps of a table: a row is a step, and c counts the table's
// own channels from 0, not the fixture's. A row too short for c throws from at() instead of
// yielding a wrong value.
std::vector<int> column(const kd4::ProfileTable& table, std::size_t c) {
    std::vector<int> values;
    for (const auto& row : table.rows)
        values.push_back(row.at(c));
    return values;
}

// Copies a preset's steps into a vector, so that they can be compared with what column() returns.
std::vector<int> run(const kd4::StepRun& steps) {
    return {steps.begin(), steps.end()};
}

// A definition of the channels given, in one mode that takes them all in order.
kd4::Definition definitionOf(const QList<QByteArray>& channels, const QByteArray& model = "Test Spot") {
    // The mode refers to channels by name, so the names given must differ from one another; tests
    // that want two similar channels rename one of them first. The result is read back by the real
    // reader, not built by hand.
    QByteArray elements, mode;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        elements += channels[i];
        // Takes the text between the first Name=" (6 characters, hence the + 6) and the next
        // quote. Searching for it, rather than counting from the start, lets an element carry
        // something before its Channel tag, as kLaser does.
        const QByteArray name = channels[i].mid(channels[i].indexOf("Name=\"") + 6).split('"').first();
        // Channel numbers in a mode count from 0 here, while the profile's channel numbers in the
        // expectations count from 1.
        mode += "  <Channel Number=\"" + QByteArray::number(i) + "\">" + name + "</Channel>\n";
    }
    return kd4::readDefinition(definition_files::withChannels(model, elements, mode)).value();
}

// One channel element of the group given (none for ""), with its capabilities.
QByteArray channelXml(const char* name, const char* group, const QList<QByteArray>& capabilities = {},
                      const char* extra = "") {
    // The extra text goes straight into the opening tag, so it has to begin with a space, as in '
    // Preset="IntensityDimmer"'. Nothing is escaped: names and texts must already be valid XML.
    QByteArray xml = " <Channel Name=\"" + QByteArray(name) + "\"" + extra + ">\n";
    // Byte is written as 0 for a channel with a group; a test that needs a fine channel replaces
    // it with 1 in the finished text. Leaving the group out makes the converter work from the
    // preset or the name.
    if (*group) xml += "  <Group Byte=\"0\">" + QByteArray(group) + "</Group>\n";
    for (const QByteArray& capability : capabilities)
        xml += "  " + capability + "\n";
    // The closing tag is written plainly at the end, so that a test can add a Colour element by
    // replacing "</Channel>".
    return xml + " </Channel>\n";
}

// One capability element.
QByteArray cap(int min, int max, const char* text, const char* preset = "") {
    // Min and Max are written as given and not checked, which lets a test build overlapping
    // ranges, such as 10 to 19 followed by 10 to 10.
    QByteArray xml =
        "<Capability Min=\"" + QByteArray::number(min) + "\" Max=\"" + QByteArray::number(max) + "\"";
    if (*preset) xml += " Preset=\"" + QByteArray(preset) + "\"";
    return xml + ">" + text + "</Capability>";
}

// Put before a speed or macro channel where the fixture has to be one that moves: the same
// "Movement speed" channel is PanTiltSpeed after this one and Generic without it.
const QByteArray kPan = channelXml("Pan", "Pan");
// A definition with this channel is a laser's: the reader takes the Type that the model element
// carries before the channels.
const QByteArray kLaser = "<Type>Laser</Type>\n" + channelXml("Pattern", "Effect");

}  // namespace

// Qt Test pairs the slots by name: x_data() fills a table and x() then runs once for each of its
// rows. QFETCH finds a column by the name of its variable and needs the same type, so renaming or
// retyping a column means changing both slots of the pair.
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

        // The values are streamed in the order of the addColumn calls above; a new column has to
        // be added in both places. The channel number counts from 1, and mapsEachChannel subtracts
        // 1 before it looks the channel up.
        const auto row = [](const char* name, const char* file, int channel, int trait, const char* label,
                            int defaultValue) {
            QTest::newRow(name) << QString::fromLatin1(file) << channel << trait << QByteArray(label)
                                << defaultValue;
        };
        const char* presets = "mapping_presets.qxf";
        // The default follows the trait unless the file or a capability gives another: 255 for a
        // dimmer, 128 for pan and tilt and their fine channels, the middle of the range, and 0 for
        // the other traits in this table.
        row("presetMasterDimmer", presets, 1, trait::Dimmer, "Master", 255);
        row("presetMasterDimmerFineTakesTraitLabel", presets, 2, trait::DimmerFine, "DimFin", 0);
        row("presetDimmer", presets, 3, trait::Dimmer, "Dimmer", 255);
        // A label has six bytes, so a number takes the place of the last one when the label is
        // full: the second "DimFin" becomes "DimFi2".
        row("presetDimmerFineNumberedAsASecond", presets, 4, trait::DimmerFine, "DimFi2", 0);
        row("presetRed", presets, 5, trait::Red, "Red", 0);
        row("presetRedFine", presets, 6, trait::RedFine, "RedFin", 0);
        row("presetGreen", presets, 7, trait::Green, "Green", 0);
        row("presetGreenFine", presets, 8, trait::GreenFine, "GrnFin", 0);
        row("presetBlue", presets, 9, trait::Blue, "Blue", 0);
        row("presetBlueFine", presets, 10, trait::BlueFine, "BlueFi", 0);
        row("presetAmber", presets, 11, trait::Amber, "Amber", 0);
        row("presetAmberFine", presets, 12, trait::AmberFine, "AmbrFi", 0);
        row("presetWhite", presets, 13, trait::White, "White", 0);
        row("presetWhiteFine", presets, 14, trait::WhiteFine, "WhtFin", 0);
        row("presetUV", presets, 15, trait::UV, "UV", 0);
        row("presetUVFine", presets, 16, trait::UVFine, "UVFine", 0);
        // The trait's own label is padded with spaces to six bytes and the padding is part of what
        // is compared. A label made from the channel's name, such as "XAxis" two rows down, stays
        // at its own length.
        row("presetPanPadsTraitLabel", presets, 17, trait::Pan, "Pan   ", 128);
        row("presetPanFine", presets, 18, trait::PanFine, "PanFin", 128);
        row("presetXAxis", presets, 19, trait::Pan, "XAxis", 128);
        row("presetTilt", presets, 20, trait::Tilt, "Tilt  ", 128);
        row("presetTiltFine", presets, 21, trait::TiltFine, "TiltFi", 128);
        row("presetYAxis", presets, 22, trait::Tilt, "YAxis", 128);
        row("presetPanTiltSpeed", presets, 23, trait::PanTiltSpeed, "PTSpee", 0);
        row("presetColourWheel", presets, 24, trait::Color, "Wheel", 0);
        row("presetColourMacroGivesEachWord", presets, 25, trait::ColorMacro, "ClrMcr", 0);
        row("presetGoboWheel", presets, 26, trait::GoboWheel, "Gobo", 0);
        row("presetGoboIndex", presets, 27, trait::GoboRotate, "GoboIn", 0);
        row("presetStrobe", presets, 28, trait::ShutterStrobe, "Strobe", 0);
        row("presetFocus", presets, 29, trait::Focus, "Focus", 0);
        row("presetIris", presets, 30, trait::Iris, "Iris", 0);
        row("presetPrismRotation", presets, 31, trait::Prism, "PrsRtn", 0);
        row("presetWithoutTrait", presets, 32, trait::Generic, "Hue", 0);
        row("finePresetSkipsNameRule", presets, 33, trait::Generic, "ZoomFi", 0);
        row("presetNoFunctionGivesEachWord", presets, 34, trait::Generic, "NthnHr", 0);

        const char* groups = "mapping_groups.qxf";
        row("groupPan", groups, 1, trait::Pan, "Pan   ", 128);
        row("groupPanByte1", groups, 2, trait::PanFine, "PanFin", 128);
        row("groupTilt", groups, 3, trait::Tilt, "Tilt  ", 128);
        row("groupTiltByte1", groups, 4, trait::TiltFine, "TiltFi", 128);
        row("groupColour", groups, 5, trait::Color, "Colour", 0);
        row("groupColourMacroByNameGivesEachWord", groups, 6, trait::ColorMacro, "ClrMcr", 0);
        // A fine channel without a fine trait of its own becomes Generic, and "Fi" takes the last
        // two of the six bytes, so four are left for the name: "Colo" and "Fi".
        row("groupColourByte1MarkedFine", groups, 7, trait::Generic, "ColoFi", 0);
        row("groupGobo", groups, 8, trait::GoboWheel, "Gobo", 0);
        row("groupGoboRotationByName", groups, 9, trait::GoboRotate, "GoboRo", 0);
        row("groupGoboByte1", groups, 10, trait::Generic, "GoboFi", 0);
        row("groupShutter", groups, 11, trait::ShutterStrobe, "Shuttr", 0);
        row("groupPrism", groups, 12, trait::Prism, "Prism", 0);
        row("groupPrismMacroTakesTraitLabel", groups, 13, trait::PrismMacro, "PrsmMc", 0);
        row("groupSpeedGivesEachWord", groups, 14, trait::PanTiltSpeed, "MvmSpd", 0);
        row("groupEffectProgramsAreShow", groups, 15, trait::Show, "AutoPr", 0);
        row("groupEffectShowsAreShow", groups, 16, trait::Show, "Shows", 0);
        row("groupEffectMacro", groups, 17, trait::EffectMacro, "EffMac", 0);
        row("groupEffectRotationTakesNoFunctionLabel", groups, 18, trait::EffectRotate, "EfcRtn", 0);
        row("groupEffect", groups, 19, trait::Effect, "Effect", 0);
        row("groupMaintenance", groups, 20, trait::Generic, "Reset", 0);
        row("groupIntensityRed", groups, 21, trait::Red, "Red", 0);
        row("groupIntensityRedByte1", groups, 22, trait::RedFine, "RedFin", 0);
        row("groupIntensityWithoutColour", groups, 23, trait::Dimmer, "Master", 255);
        row("groupIntensityByte1WithoutColour", groups, 24, trait::DimmerFine, "DimFin", 0);
        row("groupIntensityOtherColour", groups, 25, trait::Generic, "Lime", 0);
        row("beamFocusByName", groups, 26, trait::Focus, "Focus", 0);
        row("beamFrostByName", groups, 27, trait::Frost, "Frost", 0);
        row("beamIrisByName", groups, 28, trait::Iris, "Iris", 0);
        row("beamZoomHasNoTrait", groups, 29, trait::Generic, "Zoom", 0);
        row("beamByte1MarkedFine", groups, 30, trait::Generic, "FocuFi", 0);
        row("groupNothing", groups, 31, trait::Generic, "Blacko", 0);
        // A default given by the file wins over the 0 that a Generic channel would otherwise get.
        row("defaultFromFileOfASpeedThatMovesNothing", groups, 32, trait::Generic, "SpdTw", 77);
        // A default must fit in one byte, so a larger one from the file is held at 255.
        row("defaultAbove255", groups, 33, trait::Generic, "DimCur", 255);

        const char* cmy = "mapping_cmy.qxf";
        row("presetCyan", cmy, 1, trait::Cyan, "Cyan", 0);
        row("presetMagentaTakesItsLabel", cmy, 2, trait::Magenta, "Magnta", 0);
        row("presetYellow", cmy, 3, trait::Yellow, "Yellow", 0);
        row("presetCyanFine", cmy, 4, trait::CyanFine, "CynFin", 0);
        row("presetMagentaFine", cmy, 5, trait::MagentaFine, "MgntFi", 0);
        row("presetYellowFine", cmy, 6, trait::YellowFine, "YelFin", 0);
        // "Cyan" is four bytes long and has room for its number, giving "Cyan2". The two rows
        // below are full at six bytes and lose the last one first: "Magnta" becomes "Magnt2" and
        // "Yellow" becomes "Yello2".
        row("groupIntensityCyanNumberedAsASecond", cmy, 7, trait::Cyan, "Cyan2", 0);
        row("groupIntensityMagentaNumbered", cmy, 8, trait::Magenta, "Magnt2", 0);
        row("groupIntensityYellowNumbered", cmy, 9, trait::Yellow, "Yello2", 0);

        const char* names = "mapping_names.qxf";
        row("nameFocus", names, 1, trait::Focus, "Focus", 0);
        row("nameFrost", names, 2, trait::Frost, "Frost", 0);
        row("nameIris", names, 3, trait::Iris, "Iris", 0);
        row("nameZoom", names, 4, trait::Generic, "Zoom", 0);
        row("namePrism", names, 5, trait::Prism, "Prism", 0);
        row("nameStrobe", names, 6, trait::ShutterStrobe, "Strobe", 0);
        row("nameShutter", names, 7, trait::ShutterStrobe, "Shuttr", 0);
        row("nameBlade", names, 8, trait::Blade, "Blade1", 0);
        row("nameLaser", names, 9, trait::Laser, "Laser", 0);
        row("nameUnknown", names, 10, trait::Generic, "Someth", 0);
    }

    void mapsEachChannel() {
        QFETCH(QString, file);
        QFETCH(int, channel);
        QFETCH(int, trait);
        QFETCH(QByteArray, label);
        QFETCH(int, defaultValue);
        // The file is converted anew for each row, so a row can be run by itself.
        const ConvertedProfile converted = convertFile(file);
        // If a limit had turned a channel into Generic, the trait compared below would say nothing
        // about the mapping rule. The mapping files must therefore stay within the limits when
        // channels are added to them.
        QVERIFY(converted.changes.empty());
        const kd4::ProfileChannel& got = converted.profile.channels.at(static_cast<std::size_t>(channel - 1));
        QCOMPARE(got.trait, trait);
        // Labels hold GBK bytes, so they are compared as bytes and not as decoded text; padding
        // and cut characters show up that way.
        QCOMPARE(QByteArray::fromStdString(got.label), label);
        QCOMPARE(got.defaultValue, defaultValue);
    }

    // What a channel plainly says wins over its group's catch-all rule; the last channel of each
    // row is the one looked at.
    void placesEachChannelByWhatItSays_data() {
        QTest::addColumn<QList<QByteArray>>("channels");
        QTest::addColumn<int>("trait");
        QTest::addColumn<int>("defaultValue");
        // The definition is built from the listed elements in order, so channels that only set the
        // scene, such as kPan or kLaser, go before the one the row is about.
        const auto row = [](const char* name, const QList<QByteArray>& channels, int trait,
                            int defaultValue) { QTest::newRow(name) << channels << trait << defaultValue; };
        // These three rows belong together: a Speed channel is the speed of pan and tilt only if
        // the fixture has a pan or tilt to move, whatever its name says about movement.
        row("speedOfAFixtureWithoutPanIsGeneric", {channelXml("Effect speed", "Speed")}, trait::Generic, 0);
        row("movementSpeedWithoutPanIsGeneric", {channelXml("Movement speed", "Speed")}, trait::Generic, 0);
        row("movementSpeedWithPan", {kPan, channelXml("Movement speed", "Speed")}, trait::PanTiltSpeed, 0);
        row("strobeRateIsShutter", {channelXml("Strobe speed", "Speed")}, trait::ShutterStrobe, 0);
        row("goboRotationOfTheSpeedGroup", {channelXml("Gobo rotation", "Speed")}, trait::GoboRotate, 0);
        row("prismRotationOfTheSpeedGroup", {channelXml("Prism rotation", "Speed")}, trait::Prism, 0);
        // The Colour element says White, which by itself would lead to the white trait; the name
        // CTO marks a colour temperature and outweighs it.
        row("colourTemperatureOfAnIntensityIsNoWhite",
            {channelXml("CTO", "Intensity").replace("</Channel>", " <Colour>White</Colour>\n </Channel>")},
            trait::Generic, 0);
        row("panSpeedPresetWithPan", {kPan, channelXml("Speed", "", {}, " Preset=\"SpeedPanSlowFast\"")},
            trait::PanTiltSpeed, 0);
        row("panSpeedPresetWithoutPan", {channelXml("Speed", "", {}, " Preset=\"SpeedTiltFastSlow\"")},
            trait::Generic, 0);
        // The name speaks of rotation, but the ranges select three different slots, so the ranges
        // decide for a wheel. The next row has the opposite case, where the ranges index and
        // rotate.
        row("rotatingGoboWheelSelectsGobos",
            {channelXml("Rotating Gobos", "Gobo",
                        {cap(0, 9, "Open", "GoboMacro"), cap(10, 19, "Gobo 1", "GoboMacro"),
                         cap(20, 29, "Gobo 2", "GoboMacro")})},
            trait::GoboWheel, 0);
        row("goboRotationTurnsThem",
            {channelXml("Gobo rotation", "Gobo",
                        {cap(0, 127, "Indexing"), cap(128, 255, "Rotation", "RotationClockwiseSlowToFast")})},
            trait::GoboRotate, 0);
        // Group Intensity normally means a dimmer with a default of 255. For fog that would be
        // full output at rest, so the channel has to come out as Generic with 0; the row below
        // asks the same of a channel with a dimmer preset.
        row("fogOutputIsNoDimmer", {channelXml("Fog output", "Intensity")}, trait::Generic, 0);
        row("hazePresetIsNoDimmer", {channelXml("Haze", "", {}, " Preset=\"IntensityDimmer\"")},
            trait::Generic, 0);
        row("intensityModeSwitchIsNoDimmer", {channelXml("Dimmer mode", "Intensity")}, trait::Generic, 0);
        row("colourOfAnEffectDoesNotStopItsRules",
            {channelXml("Auto programs", "Effect")
                 .replace("</Channel>", " <Colour>Red</Colour>\n </Channel>")},
            trait::Show, 0);
        row("colourTemperatureIsNoWheel", {channelXml("CTO", "Colour")}, trait::Generic, 0);
        row("frostOfAnotherGroup", {channelXml("Frost", "Effect")}, trait::Frost, 0);
        row("irisOfTheShutterGroup", {channelXml("Iris", "Shutter")}, trait::Iris, 0);
        row("framingBlade", {channelXml("Framing blade 1", "Beam")}, trait::Blade, 0);
        // The word "frame" means a blade in the Beam group and not in the Effect group of the next
        // row, so the two rows together hold the group in the rule.
        row("frameOfTheBeam", {channelXml("Frame 1 angle", "Beam")}, trait::Blade, 0);
        row("framesOfALaserAreNoBlade", {channelXml("Frame", "Effect")}, trait::Effect, 0);
        row("modeSwitchOfAnEffectIsGeneric", {channelXml("Operating mode", "Effect")}, trait::Generic, 0);
        row("strobeEffectIsShutter", {channelXml("Strobe", "Effect")}, trait::ShutterStrobe, 0);
        row("programSpeedIsNoShow", {channelXml("Program speed", "Effect")}, trait::Generic, 0);
        row("colourPresetsAreAMacro", {channelXml("Colour presets", "Colour")}, trait::ColorMacro, 0);
        row("intensityNamedShutter", {channelXml("Shutter", "Intensity")}, trait::ShutterStrobe, 0);
        row("colourMacroOfTheEffectGroup", {channelXml("Colour macros", "Effect")}, trait::ColorMacro, 0);
        row("goboRotationOfTheEffectGroup", {channelXml("Gobo rotation", "Effect")}, trait::GoboRotate, 0);
        row("soundSwitchIsNoEffect", {channelXml("Sound active", "Effect")}, trait::Generic, 0);
        row("panTiltMacro", {kPan, channelXml("Movement macros", "Effect")}, trait::PanTiltMacro, 0);
        row("laserRotation", {channelXml("Laser rotation", "Effect")}, trait::LaserRotate, 0);
        // The default is the start of the open range. With the usual 0 the shutter would be closed
        // at rest and the fixture dark.
        row("shutterOpensAtRest",
            {channelXml("Shutter", "Shutter",
                        {cap(0, 9, "Closed", "ShutterClose"), cap(10, 19, "Open", "ShutterOpen"),
                         cap(20, 255, "Strobe slow to fast", "StrobeSlowToFast")})},
            trait::ShutterStrobe, 10);
        // Preset and text disagree on the first range: the preset says open, the text says
        // blackout. The text wins, so 0 is passed over and the default is 10, where the text says
        // open.
        row("shutterThatTheTextCloses",
            {channelXml("Strobe", "Shutter",
                        {cap(0, 9, "Blackout", "ShutterOpen"), cap(10, 19, "Shutter open"),
                         cap(20, 255, "Strobe slow to fast", "StrobeSlowToFast")})},
            trait::ShutterStrobe, 10);
        // No range says open, so the default is the start of the first one that isn't closed: 0 to
        // 9 is closed, which leaves 10 even though it strobes.
        row("shutterWithoutAnOpenRange",
            {channelXml("Strobe", "Shutter", {cap(0, 9, "Closed"), cap(10, 255, "Strobe slow to fast")})},
            trait::ShutterStrobe, 10);
        // A steady range is preferred to a strobing one that comes earlier: 0 is dark, 10 strobes,
        // and 100 is the start of the range that dims without strobing.
        row("shutterRestsSteadyBeforeStrobing",
            {channelXml(
                "Strobe", "Shutter",
                {cap(0, 9, "Blackout"), cap(10, 99, "Strobe slow to fast"), cap(100, 255, "Dimmer 0-100%")})},
            trait::ShutterStrobe, 100);
        // Here the file gives a default, and it's kept even though 0 lies in the closed range and
        // an open range starts at 10. Reading the capabilities is for channels without a given
        // default.
        row("shutterDefaultOfTheFile",
            {channelXml("Strobe", "Shutter", {cap(0, 9, "Closed"), cap(10, 255, "Open")}, " Default=\"0\"")},
            trait::ShutterStrobe, 0);
        // With 0 the fixture would run Macro 1 at rest, so the default moves to 6, the start of
        // the range that does nothing.
        row("macroRestsAtNoFunction",
            {channelXml(
                "Effect macros", "Effect",
                {cap(0, 5, "Macro 1"), cap(6, 15, "No function", "NoFunction"), cap(16, 255, "Macro 2")})},
            trait::EffectMacro, 6);
        // "No rotation" must not be mistaken for a range that does nothing: it starts at 64, past
        // the range where the prism is out. The default stays at 0, in "Open".
        row("prismStaysOutAtRest",
            {channelXml("Prism", "Prism",
                        {cap(0, 63, "Open"), cap(64, 127, "No rotation"), cap(128, 255, "Rotation")})},
            trait::Prism, 0);
        // The two maintenance rows differ in what 0 does. A fan level there is harmless and keeps
        // the default at 0; a reset there is not, so the next row moves to 10, where "No function"
        // starts.
        row("levelOfAMaintenanceChannelStays",
            {channelXml("Fan", "Maintenance", {cap(0, 127, "Fan speed"), cap(128, 255, "No function")})},
            trait::Generic, 0);
        row("resetOfAMaintenanceChannelIsLeft",
            {channelXml("Control", "Maintenance", {cap(0, 9, "Reset all"), cap(10, 255, "No function")})},
            trait::Generic, 10);
        row("effectRotationRestsWhereItStops",
            {channelXml("Effect rotation", "Effect",
                        {cap(0, 127, "Rotation slow to fast"), cap(128, 255, "No rotation")})},
            trait::EffectRotate, 128);
        // The trait's default of 128 would land in the shaking range, 128 to 255. The middle of
        // the manual range is taken instead: (0 + 127) / 2, rounded down, is 63.
        row("positionThatShakesAtItsDefaultIsNoAutomaticMove",
            {channelXml("Tilt", "Tilt",
                        {cap(0, 127, "Manual position"), cap(128, 255, "Narrow shake slow to fast")})},
            trait::Tilt, 63);
        // A channel with "mode" in its name is usually Generic, but ranges that plainly select
        // slots show it to be a wheel. The rows after it ask the same for gobos, colour macros and
        // strobes, and "Dimmer mode" shows the case where nothing in the ranges overrules the
        // name.
        row("colourWheelNamedAMode",
            {channelXml("Colour (Rotation mode)", "Colour",
                        {cap(0, 9, "White"), cap(10, 19, "Red"), cap(20, 29, "Blue")})},
            trait::Color, 0);
        row("goboWheelNamedAMode",
            {channelXml("Gobo wheel (Shake mode)", "Gobo",
                        {cap(0, 9, "Open"), cap(10, 19, "Gobo 1"), cap(20, 29, "Gobo 2")})},
            trait::GoboWheel, 0);
        row("colourMacroWithWhiteBalance",
            {channelXml("Color Macro + White Balance", "Colour",
                        {cap(0, 9, "Red", "ColorMacro"), cap(10, 19, "Green", "ColorMacro")})},
            trait::ColorMacro, 0);
        row("strobeNamedAFunction",
            {channelXml("Speed/Strobe Function", "Effect",
                        {cap(0, 9, "No function"), cap(10, 255, "Strobe slow to fast", "StrobeSlowToFast")})},
            trait::ShutterStrobe, 0);
        row("modeWithoutAFunctionShownStaysGeneric",
            {channelXml("Dimmer mode", "Intensity", {cap(0, 127, "Linear"), cap(128, 255, "Square")})},
            trait::Generic, 0);
        row("stroboscopeRate", {channelXml("Stroboscope rate", "Effect")}, trait::ShutterStrobe, 0);
        // The name says just "Rate"; the flash and the Hz in the ranges are what make it a strobe.
        row("rateOfAStrobe",
            {channelXml("Rate", "Speed", {cap(0, 5, "Single flash"), cap(6, 255, "0.5 to 25/30Hz")})},
            trait::ShutterStrobe, 0);
        row("strobo", {channelXml("Strobo", "")}, trait::ShutterStrobe, 0);
        row("strobeSpeedsOfAnyGroup",
            {channelXml("Effect 2", "Maintenance",
                        {cap(0, 9, "Off"), cap(10, 255, "Strobe slow to fast", "StrobeSlowToFast")})},
            trait::ShutterStrobe, 0);
        row("dimmerThenStrobe",
            {channelXml("Dimmer / Strobe", "Shutter",
                        {cap(0, 127, "Dimmer[min-max]"),
                         cap(128, 255, "Strobe [1-7 flashes/sec]", "StrobeSlowToFast")})},
            trait::Dimmer, 255);
        // The fixture has a pan, so a Speed channel could become PanTiltSpeed, but this one sets
        // how fast a macro runs and not how fast the head moves.
        row("panTiltMacroSpeedIsNoSecondSpeed",
            {kPan,
             channelXml("Pan/Tilt macro speed", "Speed",
                        {cap(0, 0, "No macro generation"), cap(1, 255, "Macro generation fast to slow")})},
            trait::Generic, 0);
        // Group and ranges are those of a gobo wheel, slot for slot; the name alone makes it an
        // Effect. The same holds for the effect wheel in the next row.
        row("animationWheelIsNoGoboWheel",
            {channelXml("Animation wheel", "Gobo",
                        {cap(0, 9, "Open"), cap(10, 19, "Gobo 1"), cap(20, 29, "Gobo 2")})},
            trait::Effect, 0);
        row("effectWheelIsNoGoboWheel",
            {channelXml("Effect wheel", "Gobo",
                        {cap(0, 9, "Open"), cap(10, 19, "Gobo 1"), cap(20, 29, "Gobo 2")})},
            trait::Effect, 0);
        row("prismOfTheGoboGroup",
            {channelXml("Prism", "Gobo", {cap(0, 9, "Open"), cap(10, 255, "3-facet")})}, trait::Prism, 0);
        row("laserRollingOfThePrismGroup", {kLaser, channelXml("Z rolling", "Prism")}, trait::LaserRotate, 0);
        row("laserRotationOverXOfTheEffectGroup", {kLaser, channelXml("Width (rotation over X)", "Effect")},
            trait::LaserRotate, 0);
        // A laser obeys the desk only in its DMX mode, so the default is 192, the start of that
        // range. At 0 it would be off, and at 64 or 128 it would run by itself.
        row("laserModeRestsOnDmx",
            {kLaser, channelXml("Mode", "Shutter",
                                {cap(0, 63, "Laser off"), cap(64, 127, "Music mode"),
                                 cap(128, 191, "Automatic mode"), cap(192, 255, "DMX Mode")})},
            trait::Generic, 192);
        // The manual range begins at 1, since 0 is a range of its own: (1 + 167) / 2 is 84. The
        // next row does the same sum from 0 to 127 and gets 63, and its definition is not marked
        // as a laser's.
        row("laserPositionRestsInTheMiddleOfItsManualRange",
            {kLaser, channelXml("Horizontal movement", "Pan",
                                {cap(0, 0, "No effect"), cap(1, 167, "(fixed) Movement"),
                                 cap(168, 255, "Animated left to right")})},
            trait::Pan, 84);
        row("laserPositionRestsInItsManualRange",
            {channelXml("X position", "Pan",
                        {cap(0, 127, "Manual position"), cap(128, 255, "Auto movement")})},
            trait::Pan, 63);
    }

    void placesEachChannelByWhatItSays() {
        QFETCH(QList<QByteArray>, channels);
        QFETCH(int, trait);
        QFETCH(int, defaultValue);
        const ConvertedProfile converted = convert(definitionOf(channels), 0);
        // The last channel is the subject of the row; the ones before it are there for their
        // effect on it.
        const kd4::ProfileChannel& got = converted.profile.channels.back();
        QCOMPARE(got.trait, trait);
        QCOMPARE(got.defaultValue, defaultValue);
    }

    // A wheel's steps: each slot once, the open position first, text slots too, no split colours.
    void takesEachSlotOfAWheelOnce_data() {
        QTest::addColumn<QByteArray>("channel");
        // The expected start values in step order, which is the order of the ranges except that
        // the open slot moves to the front.
        QTest::addColumn<QList<int>>("steps");
        // "Red/Green" at 20 shows two colours at once and the rainbow at 50 moves, so neither
        // becomes a step. "Color 5" says nothing but a number and still counts as a slot.
        QTest::newRow("colourWheelInText")
            << channelXml(
                   "Colour wheel", "Colour",
                   {cap(0, 9, "Open"), cap(10, 19, "Red"), cap(20, 29, "Red/Green"),
                    cap(30, 39, "Light blue"), cap(40, 49, "Color 5"), cap(50, 255, "Rainbow slow to fast")})
            << QList<int>{0, 10, 30, 40};
        // The open slot at 10 comes first, then the others in channel order, 0 and 20. A shaking
        // range is left out even when no steady range shows the same gobo, as with Gobo 16.
        QTest::newRow("shakingRangesAreNoSlots")
            << channelXml("Gobo", "Gobo",
                          {cap(0, 9, "Gobo 2"), cap(10, 19, "Open"), cap(20, 29, "Gobo 1"),
                           cap(30, 39, "Gobo 1 shake"), cap(40, 49, "Gobo 2 shake slow to fast"),
                           cap(50, 59, "Gobo 16 Shake")})
            << QList<int>{10, 0, 20};
        // "White" at 128 names the position that "Open/white" at 0 already gave, so it's dropped
        // as a repeat.
        QTest::newRow("openWhiteIsTheOpenSlot")
            << channelXml("Colour Wheel", "Colour",
                          {cap(0, 0, "Open/white", "ColorMacro"), cap(11, 11, "Dark green", "ColorMacro"),
                           cap(23, 23, "Red", "ColorMacro"), cap(128, 128, "White", "ColorMacro")})
            << QList<int>{0, 11, 23};
        QTest::newRow("openListedTwiceIsOneSlot")
            << channelXml("Gobo wheel", "Gobo",
                          {cap(0, 7, "Open/hole", "GoboMacro"), cap(8, 15, "Gobo 1", "GoboMacro"),
                           cap(16, 23, "Gobo 2", "GoboMacro"), cap(200, 255, "Open", "GoboMacro")})
            << QList<int>{0, 8, 16};
        // A slash usually means a split between two colours. "White/Open" is two words for one
        // position and has to stay.
        QTest::newRow("whiteOpenTextOnly")
            << channelXml("Colour", "Colour",
                          {cap(0, 9, "White/Open"), cap(10, 19, "Red"), cap(20, 29, "Blue")})
            << QList<int>{0, 10, 20};
        // A space doesn't separate two colours, while a slash or a plus does: "Deep Red" at 16 is
        // a slot, "Deep Red/Lime Green" at 112 and "Red + Blue" at 128 are not.
        QTest::newRow("twoWordColoursAreOneSlot")
            << channelXml("Color wheel", "Colour",
                          {cap(0, 15, "White"), cap(16, 31, "Deep Red"), cap(80, 95, "Lime Green"),
                           cap(96, 111, "Congo Blue"), cap(112, 127, "Deep Red/Lime Green"),
                           cap(128, 143, "Red + Blue")})
            << QList<int>{0, 16, 80, 96};
        // Written out in full because cap() has no parameter for Res1, the picture. "Gobo 1 r" at
        // 24 and "Rotating gobo 2" at 32 carry the pictures of the slots at 8 and 16 and are
        // dropped as the same gobos; the range at 40 turns the whole wheel.
        QTest::newRow("rotatingAndRVariantsAreTheSameSlot")
            << channelXml(
                   "Gobo", "Gobo",
                   {"<Capability Min=\"0\" Max=\"7\" Preset=\"GoboMacro\">Open</Capability>",
                    "<Capability Min=\"8\" Max=\"15\" Preset=\"GoboMacro\" Res1=\"a.svg\">Gobo "
                    "1</Capability>",
                    "<Capability Min=\"16\" Max=\"23\" Preset=\"GoboMacro\" Res1=\"b.svg\">Gobo "
                    "2</Capability>",
                    "<Capability Min=\"24\" Max=\"31\" Preset=\"GoboMacro\" Res1=\"a.svg\">Gobo 1 "
                    "r</Capability>",
                    "<Capability Min=\"32\" Max=\"39\" Preset=\"GoboMacro\" Res1=\"b.svg\">Rotating gobo "
                    "2</Capability>",
                    "<Capability Min=\"40\" Max=\"255\" Preset=\"GoboMacro\">Gobo wheel "
                    "rotating</Capability>"})
            << QList<int>{0, 8, 16};
        // The opposite of shared gobo pictures: "Red" and "Red 2" have the same colour value but
        // are two places on the wheel, so an equal Res1 must not merge colour slots.
        QTest::newRow("slotsThatShareAColourStaySeparate")
            << channelXml(
                   "Colour", "Colour",
                   {"<Capability Min=\"0\" Max=\"9\" Preset=\"ColorMacro\" Res1=\"#ff0000\">Red</Capability>",
                    "<Capability Min=\"10\" Max=\"19\" Preset=\"ColorMacro\" Res1=\"#ff0000\">Red "
                    "2</Capability>",
                    "<Capability Min=\"20\" Max=\"29\" Preset=\"ColorMacro\" "
                    "Res1=\"#0000ff\">Blue</Capability>"})
            << QList<int>{0, 10, 20};
        // The wheel is listed twice, once per scrolling speed. The words in brackets don't make a
        // new slot, so 20 and 30 repeat 0 and 10.
        QTest::newRow("goboWheelThatScrollsFastOrSlow")
            << channelXml("Gobo", "Gobo",
                          {cap(0, 9, "Gobo 1 open (fast)"), cap(10, 19, "Gobo 2 (fast)"),
                           cap(20, 29, "Gobo 1 open (slow)"), cap(30, 39, "Gobo 2 (slow)"),
                           cap(40, 255, "Rotation CW slow to fast")})
            << QList<int>{0, 10};
        QTest::newRow("staticThenShakingGobos")
            << channelXml("Gobos", "Gobo",
                          {cap(0, 9, "Open/hole", "GoboMacro"), cap(10, 19, "Static 1"),
                           cap(20, 29, "Static 2"), cap(30, 39, "Shaking 1"), cap(40, 49, "Shaking 2")})
            << QList<int>{0, 10, 20};
        // Rotation in the text doesn't rule a slot out when its preset says it selects a gobo; the
        // shake preset of the last range does rule it out.
        QTest::newRow("rotatingGobosOfTheirPreset")
            << channelXml("Gobos", "Gobo",
                          {cap(0, 9, "Open", "GoboMacro"), cap(10, 19, "Rotating Gobo 1", "GoboMacro"),
                           cap(20, 29, "Rotating Gobo 1 Shake", "GoboShakeMacro")})
            << QList<int>{0, 10};
        QTest::newRow("goboWheelNamedByWords")
            << channelXml("Gobo wheel", "Gobo",
                          {cap(0, 9, "Open"), cap(10, 19, "Ring of spots"), cap(20, 29, "Flower"),
                           cap(30, 39, "Star"), cap(40, 49, "Star (shake slow to fast)"),
                           cap(50, 255, "Rotation, slow - fast")})
            << QList<int>{0, 10, 20, 30};
        // The range at 0 has "White" in it but scrolls, so the open slot is the one at 30 and
        // moves to the front. The last range has a preset that selects a gobo, yet its text says
        // it scrolls, and the text decides.
        QTest::newRow("colourWheelThatStepsAndScrolls")
            << channelXml("Colour wheel", "Colour",
                          {cap(0, 9, "White > Color 1 (Continuous scroll)"),
                           cap(10, 19, "Color 1 (Stepped scroll)"), cap(20, 29, "Color 2 (Stepped scroll)"),
                           cap(30, 39, "White (fast)"), cap(40, 255, "Color scroll fast-slow", "GoboMacro")})
            << QList<int>{30, 10, 20};
        // Red and Blue are offered a second time at 128 and 136, after the scrolling range. The
        // first place of a colour is the one kept.
        QTest::newRow("stepsAndContinuousPositions")
            << channelXml("Color", "Colour",
                          {cap(0, 4, "White", "ColorMacro"), cap(5, 9, "Red", "ColorMacro"),
                           cap(10, 14, "Red / Blue", "ColorDoubleMacro"), cap(15, 19, "Blue", "ColorMacro"),
                           cap(20, 127, "Continuous scroll"), cap(128, 135, "Red", "ColorMacro"),
                           cap(136, 143, "Blue", "ColorMacro")})
            << QList<int>{0, 5, 15};
    }

    void takesEachSlotOfAWheelOnce() {
        QFETCH(QByteArray, channel);
        QFETCH(QList<int>, steps);
        const Profile profile = convert(definitionOf({channel}), 0).profile;
        // The definition has a single channel, so at most one of the two tables belongs to it, and
        // its trait tells which.
        const auto& table =
            profile.channels.front().trait == kd4::trait::GoboWheel ? profile.gobo : profile.colour;
        // Stops here when no table was made, before the value is dereferenced below.
        QVERIFY(table);
        std::vector<int> values = column(*table, 0);
        QCOMPARE(QList<int>(values.begin(), values.end()), steps);
    }

    // On a CMY fixture with a colour wheel no step mixes the two: the wheel's slots with CMY at 0,
    // then the CMY presets with the wheel open.
    void keepsWheelSlotsApartFromCmyPresets() {
        const Profile profile =
            convert(definitionOf({channelXml("Cyan", "", {}, " Preset=\"IntensityCyan\""),
                                  channelXml("Magenta", "", {}, " Preset=\"IntensityMagenta\""),
                                  channelXml("Yellow", "", {}, " Preset=\"IntensityYellow\""),
                                  channelXml("Colour wheel", "Colour",
                                             {cap(0, 9, "White"), cap(10, 19, "Red"), cap(20, 29, "Blue")})}),
                    0)
                .profile;
        QVERIFY(profile.colour);
        // The table lists the fixture's channel numbers, counted from 1, and column() takes the
        // position in this list: position 3 is the wheel on channel 4.
        QCOMPARE(profile.colour->channels, (std::vector<int>{1, 2, 3, 4}));
        // Builds the expected CMY column: 0 during the three steps that belong to the wheel's
        // slots, then the first 21 values of the preset. That makes 3 + 21 = 24 steps, so the last
        // values of the preset are given up for the wheel.
        const auto after = [](const kd4::StepRun& preset) {
            std::vector<int> steps{0, 0, 0};
            steps.insert(steps.end(), preset.begin(), preset.begin() + 21);
            return steps;
        };
        QCOMPARE(column(*profile.colour, 0), after(kd4::kCmyCyan));
        QCOMPARE(column(*profile.colour, 1), after(kd4::kCmyMagenta));
        QCOMPARE(column(*profile.colour, 2), after(kd4::kCmyYellow));
        std::vector<int> wheel{0, 10, 20};
        // The other 21 steps are 0, the wheel's "White" position, so that the CMY presets are seen
        // unfiltered.
        wheel.resize(24, 0);
        QCOMPARE(column(*profile.colour, 3), wheel);
    }

    // A slot that cannot become a step is named among the looks, and so in the editor's notice.
    void namesTheSlotsLeftOut_data() {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<QString>("look");
        // Makes 28 slots: Open at 0 to 3 and 27 gobos of four values each, the last one ending at
        // 111. The 24 steps take Open and gobos 1 to 23, so gobos 24 to 27 are left out; the
        // message names three of these four and counts the rest.
        QList<QByteArray> gobos{cap(0, 3, "Open")};
        for (int i = 1; i <= 27; ++i)
            gobos.append(cap(i * 4, i * 4 + 3, QByteArray("Gobo " + QByteArray::number(i)).constData()));
        QTest::newRow("wheelCutAt24") << channelXml("Gobo", "Gobo", gobos)
                                      << QStringLiteral(
                                             "channel 1 \"Gobo\": 4 slots left out of the steps: \"Gobo 24\" "
                                             "(beyond 24 steps), \"Gobo 25\" (beyond 24 steps), \"Gobo 26\" "
                                             "(beyond 24 steps) and 1 more");
        // Both ranges start at 10, and a step is told by its start value, so the second one can't
        // be reached as a step of its own. The one listed first is kept.
        QTest::newRow("slotAtAnotherSlotsValue")
            << channelXml("Colour", "Colour", {cap(0, 9, "White"), cap(10, 19, "Red"), cap(10, 10, "Blue")})
            << QStringLiteral(
                   "channel 1 \"Colour\": one slot left out of the steps: \"Blue\" (at 10, another slot's "
                   "value)");
    }
    void namesTheSlotsLeftOut() {
        QFETCH(QByteArray, channel);
        QFETCH(QString, look);
        const ConvertedProfile converted = convert(definitionOf({channel}), 0);
        // Compares the whole list, so an extra look, for instance about a default, fails the test
        // too.
        QCOMPARE(converted.looks, std::vector<QString>{look});
        QCOMPARE(converted.channelsToLook, std::vector<int>{1});
        QVERIFY2(kd4::looksMessage(converted).contains(look), qPrintable(kd4::looksMessage(converted)));
    }

    // Every default read from a capability's text rather than given is a guess to look at.
    void namesEveryGuessedDefault_data() {
        // There is no column for an expected value: the rows differ in the kind of guess, and the
        // test asks the same of each.
        QTest::addColumn<QList<QByteArray>>("channels");
        QTest::newRow("shutterOpenByText") << QList<QByteArray>{
            channelXml("Strobe", "Shutter", {cap(0, 9, "Closed"), cap(10, 255, "Shutter open")})};
        QTest::newRow("shutterSteadyBeforeStrobing") << QList<QByteArray>{channelXml(
            "Strobe", "Shutter",
            {cap(0, 9, "Blackout"), cap(10, 99, "Strobe slow to fast"), cap(100, 255, "Dimmer 0-100%")})};
        QTest::newRow("positionInItsManualRange") << QList<QByteArray>{channelXml(
            "X position", "Pan", {cap(0, 127, "Manual position"), cap(128, 255, "Auto movement")})};
        QTest::newRow("modeOnDmx") << QList<QByteArray>{
            channelXml("Mode", "", {cap(0, 127, "Auto mode"), cap(128, 255, "DMX mode")})};
    }
    void namesEveryGuessedDefault() {
        QFETCH(QList<QByteArray>, channels);
        const ConvertedProfile converted = convert(definitionOf(channels), 0);
        // The channel to look at is the last one given, and numbers count from 1, so the size of
        // the list is its number.
        QCOMPARE(converted.channelsToLook, std::vector<int>{static_cast<int>(channels.size())});
        QCOMPARE(converted.looks.size(), 1u);
        QVERIFY2(converted.looks.front().contains(QStringLiteral(" guessed from ")),
                 qPrintable(converted.looks.front()));
    }

    // Each channel's line tells where its trait and default came from, with the words its name
    // said; what was guessed or changed is named among the looks.
    void explainsWhereEachChannelCameFrom() {
        const ConvertedProfile converted = convert(
            definitionOf(
                {kPan, channelXml("Gobo rotation", "Gobo"), channelXml("Fine Zoom", "Beam"),
                 channelXml("Strobe", "Shutter", {cap(0, 9, "Closed"), cap(10, 255, "Shutter open")})}),
            0);
        // The sentences are compared word for word, since they are shown to people. Three sources
        // of a trait or default appear among the four channels: the group, the name, and a
        // capability's text.
        QCOMPARE(
            converted.explanation,
            (std::vector<QString>{
                QStringLiteral("channel 1 \"Pan\": Pan from group \"Pan\"; default 128 from the trait"),
                QStringLiteral(
                    "channel 2 \"Gobo rotation\": Gobo Rotate from group \"Gobo\" (name says \"rot\"); "
                    "default 0 from the trait"),
                QStringLiteral(
                    "channel 3 \"Fine Zoom\": Generic Channel from name (name says \"zoom\"); default 0 "
                    "from the trait"),
                QStringLiteral("channel 4 \"Strobe\": Shutter/Strobe from group \"Shutter\"; default 10 from "
                               "capability \"Shutter open\"")}));
        // Channels 1 to 3 take their default from the trait, which is not a guess, so only channel
        // 4 is listed.
        QCOMPARE(converted.looks,
                 std::vector<QString>{QStringLiteral(
                     "channel 4 \"Strobe\": default 10 guessed from capability \"Shutter open\"")});
        QCOMPARE(converted.channelsToLook, std::vector<int>{4});
    }

    // No two labels alike, and a name that keeps the model number.
    void tellsChannelsAndModelsApart() {
        // The fine channels are made from ordinary ones by text replacement. The quotes in the
        // search text matter: they match the whole Name attribute and nothing else, and the new
        // name keeps the definition's channel names distinct.
        const Profile blades = convert(definitionOf({channelXml("Framing blade 1 angle", "Beam"),
                                                     channelXml("Framing blade 1 position", "Beam"),
                                                     channelXml("Dimmer", "Intensity"),
                                                     channelXml("Dimmer", "Intensity")
                                                         .replace("Byte=\"0\"", "Byte=\"1\"")
                                                         .replace("\"Dimmer\"", "\"Dimmer fine\""),
                                                     channelXml("Zoom", "Beam"),
                                                     channelXml("Zoom", "Beam")
                                                         .replace("\"Zoom\"", "\"Zoom fine\"")
                                                         .replace("Byte=\"0\"", "Byte=\"1\"")},
                                                    "Intimidator Spot 355 IRC"),
                                       0)
                                   .profile;
        std::vector<std::string> labels;
        for (const auto& channel : blades.channels)
            labels.push_back(channel.label);
        // The two blade labels have to differ within six bytes, so words are shortened and the
        // last letter, A or P, is kept: "Fra", "B", "1", "A". A plain cut would give "Framin" for
        // both.
        QCOMPARE(labels,
                 (std::vector<std::string>{"FraB1A", "FraB1P", "Dimmer", "DimFin", "Zoom", "ZoomFi"}));
        // Cutting at eight bytes would leave both of these models with the same name and no
        // number. Words are shortened instead to make room for it: 3 + 1 + 3 + 1 bytes here, and 4
        // + 1 + 3 for the other model.
        QCOMPARE(blades.name, std::string("IntS355I"));
        QCOMPARE(convert(definitionOf({kPan}, "Intimidator Spot 360"), 0).profile.name,
                 std::string("IntiS360"));
    }

    // Labels say what each channel is: a mode channel never takes a function's label, every word
    // counts, and a number is added only where the names are numbered.
    void labelsEachChannelForWhatItIs_data() {
        QTest::addColumn<QList<QByteArray>>("channels");
        QTest::addColumn<QList<QByteArray>>("labels");
        // The mode channel comes first, so it could claim "Dimmer" before the real dimmer gets
        // there. It must be labelled from its own words and leave that label free.
        QTest::newRow("modeChannelBesideTheDimmer")
            << QList<QByteArray>{channelXml("Dimmer Mode", "Intensity"), channelXml("Dimmer", "Intensity")}
            << QList<QByteArray>{"DmrMd", "Dimmer"};
        QTest::newRow("programSpeed")
            << QList<QByteArray>{channelXml("Program speed", ""), channelXml("Built-in programs", "")}
            << QList<QByteArray>{"PrgSpd", "BlInPr"};
        // The names have no numbers, so a label such as "Shape2" would suggest an order that isn't
        // there. "Shape!" is told apart by dropping vowels instead.
        QTest::newRow("unnumberedNamesToldApartByTheirWords")
            << QList<QByteArray>{channelXml("Shape", ""), channelXml("Shape!", ""), channelXml("Shapes", "")}
            << QList<QByteArray>{"Shape", "Shp", "Shapes"};
        QTest::newRow("numberedNamesKeepTheirNumbers")
            << QList<QByteArray>{channelXml("Shape 1", ""), channelXml("Shape 2", "")}
            << QList<QByteArray>{"Shape1", "Shape2"};
    }
    void labelsEachChannelForWhatItIs() {
        QFETCH(QList<QByteArray>, channels);
        QFETCH(QList<QByteArray>, labels);
        QList<QByteArray> got;
        // The loop runs over a member of a temporary, which stays alive for the whole loop because
        // the range refers directly to that member. Going through a function that returns a
        // reference would lose this guarantee before C++23.
        for (const auto& channel : convert(definitionOf(channels), 0).profile.channels)
            got.append(QByteArray::fromStdString(channel.label));
        QCOMPARE(got, labels);
    }

    void namesTheFixtureAfterItsModel_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << QStringLiteral("Spot") << QStringLiteral("Spot");
        // The first eight bytes end exactly after the number, so a plain cut is enough. In the
        // next two rows the eighth byte is a space or a dash, which is dropped and leaves seven.
        QTest::newRow("cutToEightBytes") << QStringLiteral("Wash 600 Pro") << QStringLiteral("Wash 600");
        QTest::newRow("noSpaceAtTheCut") << QStringLiteral("MAC 250 Krypton") << QStringLiteral("MAC 250");
        QTest::newRow("noJoiningMarkAtTheCut") << QStringLiteral("PARL 73-RGB") << QStringLiteral("PARL 73");
        QTest::newRow("spacesRunTogether") << QStringLiteral("  Big \t Beam ") << QStringLiteral("Big Beam");
        // A Chinese character takes two bytes in GBK, so four of them fill the eight bytes. In the
        // next row "abc" and two characters make seven, and a third would need a ninth byte.
        QTest::newRow("fourChineseCharacters") << QStringLiteral("摇头灯光束") << QStringLiteral("摇头灯光");
        QTest::newRow("cutAtAWholeCharacter") << QStringLiteral("abc摇头灯") << QStringLiteral("abc摇头");
        // GBK has a code for é, so it stays. The next row has both cases in one word: Ñ has no
        // code and is folded to N, while ú has one and is kept.
        QTest::newRow("accentsGbkHasStay") << QStringLiteral("Pé") << QStringLiteral("Pé");
        QTest::newRow("otherAccentsFolded") << QStringLiteral("Ñandú") << QStringLiteral("Nandú");
        // The character without a GBK form is dropped and the space after it stays, so the words
        // remain apart.
        QTest::newRow("noGbkFormDropped") << QStringLiteral("Beam\U0001F600 5") << QStringLiteral("Beam 5");
    }

    void namesTheFixtureAfterItsModel() {
        QFETCH(QString, model);
        QFETCH(QString, name);
        const kd4::Definition definition =
            definitionOf({channelXml("Dimmer", "", {}, " Preset=\"IntensityDimmer\"")}, model.toUtf8());
        // The expected name is turned into GBK first, because the profile holds GBK bytes while
        // the table is written in Unicode.
        QCOMPARE(convert(definition, 0).profile.name, kd4::toGbk(name).value());
    }

    // A label is cut to 6 GBK bytes at a whole character, never inside one.
    void cutsALabelAtAWholeCharacter_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("label");
        // "Farbe" takes five bytes. Neither the space nor half a Chinese character may fill the
        // sixth, so the label ends there.
        QTest::newRow("latinThenChinese") << QStringLiteral("Farbe 色轮") << QStringLiteral("Farbe");
        QTest::newRow("chineseFillsTheField") << QStringLiteral("Ab色轮灯") << QStringLiteral("Ab色轮");
        // "Abc" and one character make five bytes; the next one needs two and just one is left, so
        // it goes as a whole.
        QTest::newRow("oneByteLeftOver") << QStringLiteral("Abc色轮") << QStringLiteral("Abc色");
        QTest::newRow("chineseFirst") << QStringLiteral("色轮Farbe") << QStringLiteral("色轮Fa");
    }
    void cutsALabelAtAWholeCharacter() {
        QFETCH(QString, channel);
        QFETCH(QString, label);
        const kd4::Definition definition =
            definitionOf({channelXml(channel.toUtf8().constData(), "")}, "Spot");
        QCOMPARE(QByteArray::fromStdString(convert(definition, 0).profile.channels.at(0).label),
                 QByteArray::fromStdString(kd4::toGbk(label).value()));
    }

    void refusesAModelWithoutACharacterToKeep() {
        // The model is a single emoji, given as its UTF-8 bytes because definitionOf takes bytes.
        // GBK has no form for it, so nothing would be left of the name, and the conversion refuses
        // rather than write an empty one.
        const auto conversion =
            kd4::convertDefinition(definitionOf({channelXml("Dimmer", "")}, "\xF0\x9F\x98\x80"), 0);
        QVERIFY(!conversion.ok());
        QVERIFY(conversion.refusal().contains(QStringLiteral("no character")));
    }

    void refusesAModeThatDoesNotFit_data() {
        // The numbers are positions in the file's list of modes, counted from 0, so reordering the
        // modes in modes.qxf breaks these rows.
        QTest::addColumn<int>("mode");
        QTest::newRow("forty") << 1;
        QTest::newRow("empty") << 3;
        QTest::newRow("thirtySeven") << 5;
    }

    void refusesAModeThatDoesNotFit() {
        QFETCH(int, mode);
        const auto conversion = kd4::convertDefinition(definition_files::read(QStringLiteral("modes.qxf")),
                                                       static_cast<std::size_t>(mode));
        QVERIFY(!conversion.ok());
    }

    // The fixture page's limits: the channels that break one become Generic Channel, keep their
    // label and default, and are listed with the reason.
    void holdsTheFixturePageLimits_data() {
        // The generic column holds channel numbers counted from 1, in ascending order, and the
        // labels column runs parallel to it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("generic");
        QTest::addColumn<QList<QByteArray>>("labels");
        QTest::addColumn<QString>("reason");
        // Four channels may share a trait, except that gobo wheels may be five: the fifth pan goes
        // and, among the gobos, the sixth.
        QTest::newRow("fifthPan") << QStringLiteral("limits_traits.qxf") << QList<int>{5, 11}
                                  << QList<QByteArray>{"Pan5", "Gobo6"}
                                  << QString::fromUtf8(kd4::kTraitLimitMessage);
        QTest::newRow("twentyFifthColour")
            << QStringLiteral("limits_colours.qxf") << QList<int>{25} << QList<QByteArray>{"Wheel"}
            << QString::fromUtf8(kd4::kColourTotalMessage);
        // RGB and CMY can't both stay, and the kind that comes first in the channel order wins.
        // This row and the next hold both directions.
        QTest::newRow("rgbAfterCmy") << QStringLiteral("limits_cmy_first.qxf") << QList<int>{4}
                                     << QList<QByteArray>{"Red"}
                                     << QString::fromUtf8(kd4::kRgbWithCmyMessage);
        QTest::newRow("cmyAfterRgb") << QStringLiteral("limits_rgb_first.qxf") << QList<int>{4}
                                     << QList<QByteArray>{"Cyan"}
                                     << QString::fromUtf8(kd4::kRgbWithCmyMessage);
        // Five blades for four: the angles and the rotation go, the blades' positions stay.
        QTest::newRow("bladePositionsBeforeAngles")
            << QStringLiteral("limits_blades.qxf") << QList<int>{2, 4, 7}
            << QList<QByteArray>{"Blad1A", "Blad2A", "BldRtn"} << QString::fromUtf8(kd4::kTraitLimitMessage);
    }

    void holdsTheFixturePageLimits() {
        QFETCH(QString, file);
        QFETCH(QList<int>, generic);
        QFETCH(QList<QByteArray>, labels);
        QFETCH(QString, reason);
        const ConvertedProfile converted = convertFile(file);
        // Comes before the loop because the loop reads one change per expected channel without
        // checking the range.
        QCOMPARE(converted.changes.size(), static_cast<std::size_t>(generic.size()));
        for (qsizetype i = 0; i < generic.size(); ++i) {
            const kd4::ProfileChannel& channel =
                converted.profile.channels.at(static_cast<std::size_t>(generic[i] - 1));
            QCOMPARE(channel.trait, kd4::trait::Generic);
            QCOMPARE(QByteArray::fromStdString(channel.label), labels[i]);
            const QString line = kd4::changeLine(converted.changes[static_cast<std::size_t>(i)]);
            // The space after the number matters: without it, "channel 1" would also match channel
            // 11.
            QVERIFY2(line.startsWith(QStringLiteral("channel %1 ").arg(generic[i])), qPrintable(line));
            QVERIFY(line.endsWith(reason));
        }
        // What a technician should look at lists the same changes, in channel order.
        std::vector<QString> lines;
        for (const kd4::LimitChange& change : converted.changes)
            lines.push_back(kd4::changeLine(change));
        // Looks may hold other entries besides the changes, so the test searches for the change
        // lines as one unbroken run instead of comparing the lists.
        QVERIFY(std::search(converted.looks.begin(), converted.looks.end(), lines.begin(), lines.end()) !=
                converted.looks.end());
        // Every other channel kept its trait.
        for (std::size_t c = 0; c < converted.profile.channels.size(); ++c)
            if (!generic.contains(static_cast<int>(c + 1)))
                QVERIFY(converted.profile.channels[c].trait != kd4::trait::Generic);
    }

    // The message after an import is one line per limit broken, the traits counted, however many
    // channels changed.
    void changesMessageGroupsByLimitAndTrait_data() {
        QTest::addColumn<QList<int>>("traits");  // of the channels changed, in channel order
        QTest::addColumn<QList<int>>("limits");  // 0 trait limit, 1 colour total, 2 RGB beside CMY
        QTest::addColumn<QString>("message");
        using namespace kd4::trait;
        QTest::newRow("oneChannel") << QList<int>{Pan} << QList<int>{0}
                                    << "Pan \u00d71 over the limit of four per trait: made Generic Channel.";
        // Twelve changes, six of each trait mixed together, come out as one line with two counts.
        // QList<int>(12, 0) is twelve zeros, the trait limit for each of them.
        QTest::newRow("manyOfTwoTraits")
            << QList<int>{Red, Green, Red, Green, Red, Red, Green, Green, Red, Red, Green, Green}
            << QList<int>(12, 0)
            << "Red \u00d76, Green \u00d76 over the limit of four per trait: made Generic Channel.";
        // The limit for gobos is mentioned only when a gobo is among the changes; the rows above
        // and below do without it.
        QTest::newRow("goboSaysItsLimit") << QList<int>{Pan, GoboWheel} << QList<int>{0, 0}
                                          << "Pan \u00d71, Gobo \u00d71 over the limit of four per trait, "
                                             "five for Gobo: made Generic Channel.";
        // The order of the lines doesn't follow the channels: the first change is over the trait
        // limit, yet the line about RGB and CMY comes first. Within a line the traits stand in
        // order of first appearance.
        QTest::newRow("aLinePerLimit")
            << QList<int>{Red, Cyan, Cyan, Pan} << QList<int>{0, 2, 2, 0}
            << "Cyan \u00d72 of RGB beside CMY, or CMY beside RGB: made Generic Channel.\n"
               "Red \u00d71, Pan \u00d71 over the limit of four per trait: made Generic Channel.";
        QTest::newRow("colourTotal") << QList<int>{White} << QList<int>{1}
                                     << "White \u00d71 beyond 24 colour channels: made Generic Channel.";
    }
    void changesMessageGroupsByLimitAndTrait() {
        QFETCH(QList<int>, traits);
        QFETCH(QList<int>, limits);
        QFETCH(QString, message);
        // The order must match the numbers of the limits column, which are used as indexes here.
        const std::array<const char*, 3> reasons{kd4::kTraitLimitMessage, kd4::kColourTotalMessage,
                                                 kd4::kRgbWithCmyMessage};
        std::vector<kd4::LimitChange> changes;
        for (qsizetype i = 0; i < traits.size(); ++i)
            changes.push_back({static_cast<std::size_t>(i + 1), QStringLiteral("Ch %1").arg(i + 1), traits[i],
                               reasons[static_cast<std::size_t>(limits[i])]});
        QCOMPARE(kd4::changesMessage(changes), message);
    }

    void tellsNothingWhenNothingChanged() { QVERIFY(kd4::changesMessage({}).isEmpty()); }

    void proposesAModeThatFits_data() {
        QTest::addColumn<QString>("file");
        // An empty name stands for no proposal at all, as in the row where no mode fits.
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<int>("fitting");
        QTest::newRow("fewestGenericWhenNoModeHasATrait")
            << QStringLiteral("modes.qxf") << QStringLiteral("Tiny") << 3;
        QTest::newRow("theOneThatFits") << QStringLiteral("modes_one.qxf") << QStringLiteral("Tiny") << 1;
        QTest::newRow("noneFits") << QStringLiteral("modes_none.qxf") << QString() << 0;
        QTest::newRow("standardOverBasic")
            << QStringLiteral("import_demo.qxf") << QStringLiteral("Standard") << 2;
    }

    void proposesAModeThatFits() {
        QFETCH(QString, file);
        QFETCH(QString, proposed);
        QFETCH(int, fitting);
        const kd4::Definition definition = definition_files::read(file);
        const auto mode = kd4::proposedMode(definition);
        // The optional is tested before it's used as an index; without a mode the comparison is
        // with an empty string.
        QCOMPARE(mode ? definition.modes[*mode].name : QString(), proposed);
        QCOMPARE(kd4::fittingModes(definition), static_cast<std::size_t>(fitting));
    }

    // The proposal's order, one criterion a row: two modes that differ only in it.
    void proposesTheModeATechnicianWouldLoad_data() {
        // A mode is given as the list of its channel names, which must be among those the test
        // below defines. The number proposed is the position in this list.
        QTest::addColumn<QList<QByteArrayList>>("modes");
        QTest::addColumn<int>("proposed");
        const auto row = [](const char* name, const QList<QByteArrayList>& modes, int proposed) {
            QTest::newRow(name) << modes << proposed;
        };
        // The second mode has three channels with a real trait against two, and that outweighs the
        // first one's having both dimmer and shutter.
        row("mostRealTraitsBeforeDimmerAndShutter", {{"Dimmer", "Shutter"}, {"Pan 1", "Pan 2", "Tilt"}}, 1);
        row("genericChannelsCountNothing",
            {{"Pan 1", "Pan 2", "Other 1", "Other 2"}, {"Pan 1", "Pan 2", "Tilt"}}, 1);
        // Five channels each, but the fifth pan is over the limit and turns Generic, so the first
        // mode counts four real traits against five.
        row("channelsTheLimitsTurnGenericCountNothing",
            {{"Pan 1", "Pan 2", "Pan 3", "Pan 4", "Pan 5"}, {"Pan 1", "Pan 2", "Pan 3", "Pan 4", "Tilt"}}, 1);
        row("dimmerAndShutterOnATie", {{"Pan 1", "Dimmer", "Tilt"}, {"Pan 1", "Dimmer", "Shutter"}}, 1);
        // Two real traits in each of the three modes. Having one of dimmer and shutter earns
        // nothing, so the last mode wins although it comes last.
        row("aDimmerAloneIsNotEnough", {{"Dimmer", "Tilt"}, {"Pan 1", "Shutter"}, {"Dimmer", "Shutter"}}, 2);
        row("fewerGenericOnATie", {{"Pan 1", "Dimmer", "Shutter", "Other 1"}, {"Pan 1", "Dimmer", "Shutter"}},
            1);
        row("theFirstOnATie", {{"Pan 1", "Dimmer"}, {"Tilt", "Dimmer"}}, 0);
        // The first mode has no channels and can't be converted, so it's no candidate.
        row("aModeThatDoesNotFitIsNone", {{}, {"Tilt"}}, 1);
    }

    void proposesTheModeATechnicianWouldLoad() {
        QFETCH(QList<QByteArrayList>, modes);
        QFETCH(int, proposed);
        // The definition holds all ten channels whatever the row uses; a mode picks some of them
        // by name.
        QByteArray channels;
        for (const char* name : {"Pan 1", "Pan 2", "Pan 3", "Pan 4", "Pan 5"})
            channels += channelXml(name, "Pan");
        channels += channelXml("Tilt", "Tilt") + channelXml("Dimmer", "Intensity") +
                    channelXml("Shutter", "Shutter") + channelXml("Other 1", "") + channelXml("Other 2", "");
        QByteArray elements;
        for (qsizetype m = 0; m < modes.size(); ++m) {
            elements += "  <Mode Name=\"M" + QByteArray::number(m) + "\">\n";
            for (qsizetype i = 0; i < modes[m].size(); ++i)
                elements +=
                    "   <Channel Number=\"" + QByteArray::number(i) + "\">" + modes[m][i] + "</Channel>\n";
            elements += "  </Mode>\n";
        }
        // The helper puts its own mode, "Only", around the mode text it is given. The modes of the
        // row are slipped in behind the channels instead, and the empty "Only" is then taken out,
        // so that positions count from the row's first mode.
        QByteArray bytes = definition_files::withChannels("Mover", channels + elements, "");
        bytes.replace(" <Mode Name=\"Only\">\n </Mode>\n", "");
        const kd4::Definition definition = kd4::readDefinition(bytes).value();
        // Also guards the replacement above: if the helper's text changed, "Only" would stay in
        // and be counted here.
        QCOMPARE(definition.modes.size(), static_cast<std::size_t>(modes.size()));
        QCOMPARE(kd4::proposedMode(definition), std::optional<std::size_t>(proposed));
    }

    void choosesAModeByName() {
        const kd4::Definition definition = definition_files::read(QStringLiteral("modes.qxf"));
        // A name given picks the mode itself. Without one the proposal is used, a name the file
        // doesn't have is refused, and a file where no mode fits gives its own reason.
        QCOMPARE(kd4::chooseMode(definition, QStringLiteral("thirty-six a")).value(), 2u);
        QCOMPARE(kd4::chooseMode(definition, std::nullopt).value(), 0u);
        QVERIFY(!kd4::chooseMode(definition, QStringLiteral("Huge")).ok());
        QCOMPARE(
            kd4::chooseMode(definition_files::read(QStringLiteral("modes_none.qxf")), std::nullopt).refusal(),
            kd4::noFittingModeReason());
    }

    void takesTheSlotsOfTheTableChannels() {
        const ConvertedProfile converted = convertFile(QStringLiteral("slots.qxf"));
        const Profile& profile = converted.profile;

        // Gobos: the ranges that select a gobo, at most 24; an older file's pictures count too, and
        // a shorter wheel is 0 in the steps it lacks.
        QVERIFY(profile.gobo);
        QCOMPARE(profile.gobo->channels, (std::vector<int>{1, 2}));
        // The slots start five values apart, so the 24 steps run from 0 to 115.
        std::vector<int> stars;
        for (int i = 0; i < 24; ++i)
            stars.push_back(i * 5);
        QCOMPARE(column(*profile.gobo, 0), stars);
        // This wheel has three slots; its other 21 steps are filled with 0, because the channels
        // of a table share the same number of steps.
        std::vector<int> old{0, 10, 30};
        old.resize(24, 0);
        QCOMPARE(column(*profile.gobo, 1), old);

        // Shows: the built-in programs, at most 12, without the ranges that do nothing.
        QVERIFY(profile.show);
        QCOMPARE(profile.show->channels, (std::vector<int>{3}));
        // Twelve programs, ten values apart from 10 to 120. The first step isn't 0, because a
        // range that does nothing is no program.
        std::vector<int> programs;
        for (int i = 0; i < 12; ++i)
            programs.push_back(10 + i * 10);
        QCOMPARE(column(*profile.show, 0), programs);

        // The colour wheel: the colours, at most 24.
        QVERIFY(profile.colour);
        QCOMPARE(profile.colour->channels, (std::vector<int>{4}));
        // Steps ten values apart, from 0 to 230, and anything further along the wheel is cut.
        std::vector<int> colours;
        for (int i = 0; i < 24; ++i)
            colours.push_back(i * 10);
        QCOMPARE(column(*profile.colour, 0), colours);
    }

    void givesTheColourGroupsTheirPresets() {
        const Profile mix = convert(definition_files::read(QStringLiteral("import_demo.qxf")), 1).profile;
        QVERIFY(mix.colour);
        // Channels 2 to 4 are the colour mix and 9 is the wheel. Unlike on a CMY fixture, the two
        // share the steps: the presets run from the first step, with the wheel's slots beside
        // them.
        QCOMPARE(mix.colour->channels, (std::vector<int>{2, 3, 4, 9}));
        QCOMPARE(column(*mix.colour, 0), run(kd4::kThreeColourRed));
        QCOMPARE(column(*mix.colour, 1), run(kd4::kThreeColourGreen));
        QCOMPARE(column(*mix.colour, 2), run(kd4::kThreeColourBlue));
        std::vector<int> wheel{0, 10, 30};
        wheel.resize(24, 0);
        QCOMPARE(column(*mix.colour, 3), wheel);

        const Profile cmy = convertFile(QStringLiteral("mapping_cmy.qxf")).profile;
        QVERIFY(cmy.colour);
        // Channels 4 to 6 are the fine channels and get no column. Channels 7 to 9 are a second
        // CMY set, whose cyan column repeats the first set's.
        QCOMPARE(cmy.colour->channels, (std::vector<int>{1, 2, 3, 7, 8, 9}));
        QCOMPARE(column(*cmy.colour, 0), run(kd4::kCmyCyan));
        QCOMPARE(column(*cmy.colour, 1), run(kd4::kCmyMagenta));
        QCOMPARE(column(*cmy.colour, 2), run(kd4::kCmyYellow));
        QCOMPARE(column(*cmy.colour, 3), run(kd4::kCmyCyan));
    }

    void writesTheWholeFile() {
        const ConvertedProfile converted =
            convert(definition_files::read(QStringLiteral("import_demo.qxf")), 1);
        // Byte for byte against a stored file, so a deliberate change to the output format needs a
        // new expected file as well.
        QCOMPARE(QByteArray::fromStdString(converted.bytes), profile_states::expectedFile("import_demo.LDF"));
    }

    // The copy of the mapping table in the import's rules (docs/import.md) is the table the import
    // works by.
    void docsShowTheMappingTable() {
        // Text mode turns Windows line ends into plain ones while reading, so the comparison
        // doesn't depend on how the document was checked out.
        QFile rules(QStringLiteral(KD4_TEST_DATA "/../../docs/import.md"));
        QVERIFY(rules.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString table = kd4::mappingTableMarkdown();
        // On a mismatch the current table is printed, ready to be put into the document.
        QVERIFY2(QString::fromUtf8(rules.readAll()).contains(table), qPrintable(table));
    }

    // What an import makes passes Save's checks and opens back to the same bytes.
    void makesAProfileThatSavesAndOpensBack_data() {
        QTest::addColumn<QString>("file");
        // Only files with a mode that fits belong here, because the test takes the value of the
        // proposal without asking whether there is one.
        for (const char* file :
             {"import_demo.qxf", "mapping_presets.qxf", "mapping_groups.qxf", "mapping_cmy.qxf",
              "mapping_names.qxf", "limits_traits.qxf", "limits_colours.qxf", "limits_cmy_first.qxf",
              "limits_rgb_first.qxf", "limits_blades.qxf", "slots.qxf", "modes.qxf"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void makesAProfileThatSavesAndOpensBack() {
        QFETCH(QString, file);
        const kd4::Definition definition = definition_files::read(file);
        // Uses the proposed mode rather than the first, the one an import would suggest.
        const ConvertedProfile converted = convert(definition, kd4::proposedMode(definition).value());
        const auto parsed = kd4::parseProfile(converted.bytes);
        QVERIFY(parsed.ok());
        // The bytes and the profile in memory come out of the same conversion, so reading the
        // bytes back must give an equal profile.
        QCOMPARE(*parsed, converted.profile);
        kd4::EditingState state;
        // From here on the profile goes the way of the editor: into a fresh editing state, through
        // the checks made before saving, and out again as bytes. An empty result means that
        // nothing was reported while applying it.
        QVERIFY(kd4::applyProfile(state, *parsed).empty());
        QCOMPARE(kd4::validateProfile(state), std::nullopt);
        // Composed from the editing state and not from the parsed profile, so a field lost on the
        // way through the state shows up as a difference.
        QCOMPARE(kd4::composeProfile(kd4::profileOf(state).value()), converted.bytes);
    }
};

// Runs without a GUI application, so no display is needed. The .moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDefinitionConversion)
#include "tst_definition_conversion.moc"
