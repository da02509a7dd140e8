#include <functional>
#include <vector>

#include <QtTest>

#include "core/profile/profile_of.h"
#include "core/profile/profile_source.h"
#include "core/profile/profile_template.h"
#include "core/profile/profile_writer.h"
#include "profile_difference.h"
#include "profile_states.h"

using kd4::EditingState;
using profile_states::fillColumn;
using profile_states::fixture;
namespace trait = kd4::trait;

using StateMaker = std::function<EditingState()>;
Q_DECLARE_METATYPE(StateMaker)
Q_DECLARE_METATYPE(kd4::ProfileTableKind)

namespace {

// No colour, gobo or show channel; a GBK name and label; a second Pan; two Generic Channels, one of
// them a selector that shows no item.
EditingState withoutTables() {
    EditingState state = fixture(
        "\xB5\xC6\xBE\xDF"
        "1",
        {{trait::Pan, "Pan   ", "128"},
         {trait::Pan, "Pan2", "50"},
         {trait::Generic, "Genric", "0"},
         {trait::Generic, "\xBA\xEC\xB9\xE2", "7"},
         {trait::Dimmer, "Dimmer", "255"},
         {trait::Effect, "Effect", "0"}});
    state.traits[3] = trait::NoItemShown;
    return state;
}

// Channels 9 and 10, six-character labels, one-digit trait numbers after two-digit ones, and a
// default typed with a leading zero.
EditingState tenChannels() {
    return fixture("TENCH", {{trait::Dimmer, "Dimmer", "255"},
                             {trait::Pan, "Pan   ", "128"},
                             {trait::ShutterStrobe, "Shuttr", "0"},
                             {trait::GoboRotate, "GoboRt", "0"},
                             {trait::EffectRotate, "EffRot", "0"},
                             {trait::Prism, "Prism", "0"},
                             {trait::Iris, "Iris", "0"},
                             {trait::Frost, "Frost", "0"},
                             {trait::Focus, "Focus", "012"},
                             {trait::Tilt, "Tilt  ", "128"}});
}

EditingState colourOnlyInStep7() {
    EditingState state = fixture("STEP7", {{trait::Red, "Red", "0"},
                                           {trait::Green, "Green", "0"},
                                           {trait::Blue, "Blue", "0"},
                                           {trait::Dimmer, "Dimmer", "255"}});
    fillColumn(state.colourMixCells, 0, {"", "", "", "", "", "", "10"});
    fillColumn(state.colourMixCells, 1, {"", "", "", "", "", "", "20"});
    fillColumn(state.colourMixCells, 2, {"", "", "", "", "", "", "255"});
    return state;
}

EditingState cmySource() {
    EditingState state = fixture("CMYW", {{trait::Cyan, "Cyan", "0"},
                                          {trait::Magenta, "Magnta", "0"},
                                          {trait::Yellow, "Yellow", "0"},
                                          {trait::Color, "Color", "0"},
                                          {trait::Dimmer, "Dimmer", "255"}});
    fillColumn(state.cmyCells, 0, {"255", "0"});
    fillColumn(state.cmyCells, 1, {"0", "128"});
    fillColumn(state.cmyCells, 2, {"0", "64"});
    fillColumn(state.wheelCells, 0, {"10", "20", "30", "40"});
    return state;
}

// A colour wheel beside the colour-mix channels: the wheel's steps after the last colour-mix step
// must be written.
EditingState wheelBesideRgb() {
    EditingState state = fixture("WHEEL", {{trait::Red, "Red", "0"},
                                           {trait::Green, "Green", "0"},
                                           {trait::Blue, "Blue", "0"},
                                           {trait::Color, "Color", "0"}});
    fillColumn(state.colourMixCells, 0, {"255", "0", "0"});
    fillColumn(state.colourMixCells, 1, {"0", "255", "0"});
    fillColumn(state.colourMixCells, 2, {"0", "0", "255"});
    fillColumn(state.wheelCells, 0, {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    return state;
}

// Two colour-mix groups (Amber before White in channel order), five gobos and four shows, so that
// every field of the three tables is used, with two-digit counts and channel numbers.
EditingState wideTables() {
    using namespace trait;
    EditingState state =
        fixture("WIDE", {{Dimmer, "Dimmer", "255"}, {Red, "Red", "0"},         {Green, "Green", "0"},
                         {Blue, "Blue", "0"},       {Amber, "Amber", "0"},     {White, "White", "0"},
                         {UV, "UV", "0"},           {Red, "Red2", "0"},        {Green, "Green2", "0"},
                         {Blue, "Blue2", "0"},      {Amber, "Amber2", "0"},    {White, "White2", "0"},
                         {UV, "UV2", "0"},          {GoboWheel, "Gobo1", "0"}, {GoboWheel, "Gobo2", "0"},
                         {GoboWheel, "Gobo3", "0"}, {GoboWheel, "Gobo4", "0"}, {GoboWheel, "Gobo5", "0"},
                         {Show, "Show1", "0"},      {Show, "Show2", "0"},      {Show, "Show3", "0"},
                         {Show, "Show4", "0"}});
    // Columns of the colour-mix grid: group * 6 + colour (R G B W A U); Amber feeds channels 5 and 11,
    // White channels 6 and 12.
    fillColumn(state.colourMixCells, 0, {"255", "0"});
    fillColumn(state.colourMixCells, 1, {"128", "0"});
    fillColumn(state.colourMixCells, 2, {"64", "0"});
    fillColumn(state.colourMixCells, 3, {"32", "0"});
    fillColumn(state.colourMixCells, 4, {"16", "0"});
    fillColumn(state.colourMixCells, 5, {"8", "0"});
    fillColumn(state.colourMixCells, 6, {"", "1", "250"});
    fillColumn(state.colourMixCells, 7, {"", "2", "251"});
    fillColumn(state.colourMixCells, 8, {"", "3", "252"});
    fillColumn(state.colourMixCells, 9, {"", "5", "254"});
    fillColumn(state.colourMixCells, 10, {"", "4", "253"});
    fillColumn(state.colourMixCells, 11, {"", "6", "255"});
    const char* gobo1[5] = {"255", "128", "0", "7", "99"};
    const char* gobo24[5] = {"10", "20", "30", "40", "50"};
    for (int column = 0; column < 5; ++column) {
        state.goboCells[column * 24 + 0] = {gobo1[column], true};
        state.goboCells[column * 24 + 11] = {"0", true};
        state.goboCells[column * 24 + 23] = {gobo24[column], true};
    }
    for (int column = 0; column < 4; ++column) {
        state.showCells[column * 12 + 0] = {std::to_string(column + 1), true};
        state.showCells[column * 12 + 11] = {"255", true};
    }
    return state;
}

// The colour wheel alone makes the CMY page the colour source; without values every line is blank.
EditingState colourWithoutValues() {
    return fixture("NOVAL", {{trait::Color, "Color", "0"}, {trait::Dimmer, "Dimmer", "255"}});
}

// Labels longer than their six-byte field, which only filling in from code puts into a label box:
// Pan chosen on a row above the applied count keeps the "----------" of an earlier choice, and a
// label shortened from it can still hold more than six bytes, a GBK character across the sixth.
EditingState labelsBeyondTheirField() {
    return fixture("LONG", {{trait::Pan, "----------", "128"},
                            {trait::Generic,
                             "-----\xBA\xEC"
                             "--",
                             "0"}});
}

}  // namespace

// The bytes of whole profiles, compared with files written by hand from the format.
class TestProfileWriter : public QObject {
    Q_OBJECT
private slots:
    void wholeFile_data() {
        QTest::addColumn<StateMaker>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("workedExample") << StateMaker(profile_states::demo) << "demo.LDF";
        QTest::newRow("noTableChannels") << StateMaker(withoutTables) << "no_tables.LDF";
        QTest::newRow("channels9And10") << StateMaker(tenChannels) << "channels_9_10.LDF";
        QTest::newRow("colourOnlyInStep7") << StateMaker(colourOnlyInStep7) << "colour_step7.LDF";
        QTest::newRow("cmySourceWithWheel") << StateMaker(cmySource) << "cmy_source.LDF";
        QTest::newRow("wheelStepsBeyondMix") << StateMaker(wheelBesideRgb) << "wheel_beside_rgb.LDF";
        QTest::newRow("everyTableField") << StateMaker(wideTables) << "wide_tables.LDF";
        QTest::newRow("colourSourceWithoutValues")
            << StateMaker(colourWithoutValues) << "colour_no_values.LDF";
        QTest::newRow("labelsBeyondTheirField")
            << StateMaker(labelsBeyondTheirField) << "label_beyond_field.LDF";
    }
    void wholeFile() {
        QFETCH(StateMaker, state);
        QFETCH(QString, expected);
        const QByteArray written =
            QByteArray::fromStdString(kd4::composeProfile(kd4::profileOf(state()).value()));
        const QByteArray want = profile_states::expectedFile(qPrintable(expected));
        if (written != want) {
            const QList<QByteArray> got = written.split('\n'), lines = want.split('\n');
            for (qsizetype i = 0; i < std::min(got.size(), lines.size()); ++i)
                QCOMPARE(got[i], lines[i]);
            QCOMPARE(got.size(), lines.size());
        }
        QCOMPARE(written, want);
    }

    // The text is composed afresh from the template each time; nothing of one save stays behind.
    void composingLeavesTheTemplate() {
        const std::string before(kd4::profileTemplate());
        const std::string first = kd4::composeProfile(kd4::profileOf(profile_states::demo()).value());
        kd4::composeProfile(kd4::profileOf(wideTables()).value());
        QCOMPARE(kd4::composeProfile(kd4::profileOf(profile_states::demo()).value()), first);
        QCOMPARE(std::string(kd4::profileTemplate()), before);
    }

    // The profile value of the worked example, written out from its state: what each table carries
    // of the grids, the gobo table without the step that holds no value.
    void profileOfTheWorkedExample() {
        kd4::Profile expected;
        expected.name = "DEMO";
        expected.channels = {{trait::Dimmer, 255, "Dimmer"}, {trait::Red, 0, "Red"},
                             {trait::Green, 0, "Green"},     {trait::Blue, 0, "Blue"},
                             {trait::GoboWheel, 0, "Gobo"},  {trait::Show, 0, "Show"},
                             {trait::Effect, 0, "Effect"},   {trait::Pan, 128, "Pan   "}};
        expected.colour = kd4::ProfileTable{{2, 3, 4}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
        expected.gobo = kd4::ProfileTable{{5}, {{10}, {30}}};
        expected.show = kd4::ProfileTable{{6}, {{20}}};
        const QString difference =
            profile_difference::firstDifference(kd4::profileOf(profile_states::demo()).value(), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A table's columns read a step of the grid, which is also what a live frame of that step shows:
    // a step without a value reads as 0 in every column, though the file leaves it out.
    void tableColumnsReadGridSteps_data() {
        QTest::addColumn<kd4::ProfileTableKind>("table");
        QTest::addColumn<int>("step");
        QTest::addColumn<std::vector<int>>("channels");
        QTest::addColumn<std::vector<int>>("values");
        QTest::newRow("colourFirstStep")
            << kd4::ProfileTableKind::Colour << 0 << std::vector<int>{2, 3, 4} << std::vector<int>{255, 0, 0};
        QTest::newRow("colourAfterTheLastValue")
            << kd4::ProfileTableKind::Colour << 23 << std::vector<int>{2, 3, 4} << std::vector<int>{0, 0, 0};
        QTest::newRow("goboStepWithoutValue")
            << kd4::ProfileTableKind::Gobo << 1 << std::vector<int>{5} << std::vector<int>{0};
        QTest::newRow("goboStepAfterTheGap")
            << kd4::ProfileTableKind::Gobo << 2 << std::vector<int>{5} << std::vector<int>{30};
        QTest::newRow("showLastStep") << kd4::ProfileTableKind::Show << kd4::kShowSteps - 1
                                      << std::vector<int>{6} << std::vector<int>{0};
    }
    void tableColumnsReadGridSteps() {
        QFETCH(kd4::ProfileTableKind, table);
        QFETCH(int, step);
        QFETCH(std::vector<int>, channels);
        QFETCH(std::vector<int>, values);
        const EditingState state = profile_states::demo();
        const std::vector<kd4::TableColumn> columns = kd4::tableColumns(state, table);
        std::vector<int> carried;
        for (const kd4::TableColumn& column : columns)
            carried.push_back(column.channel);
        QCOMPARE(carried, channels);
        QCOMPARE(kd4::valuesAt(columns, step).value(), values);
    }

    // A table channel beyond its grid's columns has no column, rather than one read past the grid.
    void tableChannelBeyondItsGrid() {
        EditingState state = fixture("GOBOS", {{trait::GoboWheel, "Gobo", "0"},
                                               {trait::GoboWheel, "Gobo", "0"},
                                               {trait::GoboWheel, "Gobo", "0"},
                                               {trait::GoboWheel, "Gobo", "0"},
                                               {trait::GoboWheel, "Gobo", "0"},
                                               {trait::GoboWheel, "Gobo", "0"}});
        std::vector<int> carried;
        for (const kd4::TableColumn& column : kd4::tableColumns(state, kd4::ProfileTableKind::Gobo))
            carried.push_back(column.channel);
        QCOMPARE(carried, (std::vector<int>{1, 2, 3, 4, 5}));
    }

    // Only pasting brings such a text into a box; it is refused instead of being written.
    void defaultThatIsNotANumber() {
        EditingState state = tenChannels();
        state.defaults[2].text = "1x";
        const kd4::Result<kd4::Profile> profile = kd4::profileOf(state);
        QVERIFY(!profile);
        QCOMPARE(profile.message(), std::string("\"1x\" is not a number."));
    }
};

QTEST_GUILESS_MAIN(TestProfileWriter)
#include "tst_profile_writer.moc"
