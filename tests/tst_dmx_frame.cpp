/*
 * Checks the DMX frame that kd4::dmxFrameOf computes from an editing state, the grid step shown
 * and a start address, and the step that kd4::shownOf derives from the focused field. Two states
 * are built by applying a profile and then filling a few cells: rig() has nine mixed channels,
 * thirtySix() has as many as a profile can list. slotsOf turns a frame into a map of its non-zero
 * slots by address, so one comparison also proves that the remaining slots are 0. Channel c
 * belongs at address + c - 1.
 */
#include <QtTest>

#include "channel_setup.h"
#include "core/live/dmx_frame.h"
#include "core/profile/profile_apply.h"

using kd4::DmxFrame;
using kd4::EditingState;
using kd4::Field;
using kd4::FieldRef;
using kd4::GridId;
using kd4::Shown;

// The grid shown, or none.
using Grid = std::optional<GridId>;
// QTest::addColumn and QFETCH pass values through QVariant, which needs these types declared as
// metatypes.
Q_DECLARE_METATYPE(Grid)
Q_DECLARE_METATYPE(Field)

namespace {

// Slots that are not 0, by address.
using Slots = QMap<int, int>;

using namespace kd4::trait;
constexpr int Wheel = Color, Gobo = GoboWheel;

// Cells lie column after column: with 24 steps, column 1 at step index 4 is cell 28. The steps
// argument must be the grid's own count, or a cell in a later column lands in the wrong place.
template <std::size_t N>
void setCell(kd4::CellGrid<N>& grid, int column, int step, const char* text, int steps = kd4::kSteps) {
    grid[static_cast<std::size_t>(column * steps + step)].text = text;
}

template <std::size_t N>
void clearGrid(kd4::CellGrid<N>& grid) {
    for (kd4::Cell& cell : grid)
        cell.text.clear();
}

// A rig opened from a file, so that every page is built: 1 Pan 128, 2 Red, 3 Green, 4 Blue,
// 5 Dimmer 255, 6 colour wheel, 7 gobo, 8 show, 9 Generic 7. Every cell is cleared, then a few
// steps are filled.
EditingState rig() {
    kd4::Profile profile;
    profile.name = "RIG";
    // Trait, default value and label of each channel. Its place in the list, counted from 1, is
    // the channel number that the tables below refer to.
    profile.channels = {{Pan, 128, "Pan"}, {Red, 0, "Red"},      {Green, 0, "Green"},
                        {Blue, 0, "Blue"}, {Dimmer, 255, "Dim"}, {Wheel, 0, "Color"},
                        {Gobo, 0, "Gobo"}, {Show, 0, "Show"},    {Generic, 7, "Gen"}};
    profile.colour = kd4::ProfileTable{{2, 3, 4, 6}, {}};
    profile.gobo = kd4::ProfileTable{{7}, {{1}}};
    profile.show = kd4::ProfileTable{{8}, {{1}}};
    EditingState state;
    kd4::applyProfile(state, profile);
    // The grids are cleared after applyProfile, so that no text it may have filled in can pass for
    // one set here.
    clearGrid(state.colourMixCells);
    clearGrid(state.cmyCells);
    clearGrid(state.wheelCells);
    clearGrid(state.goboCells);
    clearGrid(state.showCells);
    // Step 5 (index 4): red, green, blue empty, and the wheel; steps 4 and 6 hold other reds.
    setCell(state.colourMixCells, 0, 3, "1");
    // Columns 0 and 1 are red and green. The neighbouring steps hold 1 and 2, so reading one step
    // too early or too late cannot yield 255 by chance.
    setCell(state.colourMixCells, 0, 4, "255");
    setCell(state.colourMixCells, 1, 4, "191");
    setCell(state.colourMixCells, 0, 5, "2");
    setCell(state.wheelCells, 0, 4, "24");
    setCell(state.goboCells, 0, 2, "24");
    setCell(state.showCells, 0, 11, "200", kd4::kShowSteps);
    return state;
}

// 36 channels: Cyan, Magenta, Yellow, then 33 Generic channels whose default is their number.
EditingState thirtySix() {
    kd4::Profile profile;
    profile.name = "WIDE";
    profile.channels = {{Cyan, 0, "Cyan"}, {Magenta, 0, "Mag"}, {Yellow, 0, "Yel"}};
    // Each default equals its channel number, so a value in the wrong slot gives itself away. The
    // first three channels default to 0 and leave no entry in a Slots map.
    for (int channel = 4; channel <= kd4::kChannelCount; ++channel)
        profile.channels.push_back({Generic, channel, "Gen"});
    profile.colour = kd4::ProfileTable{{1, 2, 3}, {}};
    EditingState state;
    kd4::applyProfile(state, profile);
    clearGrid(state.cmyCells);
    setCell(state.cmyCells, 0, 0, "10");
    setCell(state.cmyCells, 1, 0, "20");
    setCell(state.cmyCells, 2, 0, "30");
    return state;
}

// The frame is indexed from 0 while addresses count from 1, hence i + 1.
Slots slotsOf(const DmxFrame& frame) {
    Slots nonZero;
    for (int i = 0; i < kd4::kDmxSlots; ++i)
        if (frame[static_cast<std::size_t>(i)] != 0) nonZero[i + 1] = frame[static_cast<std::size_t>(i)];
    return nonZero;
}

// At address 477, channel 4 goes to slot 480 and channel 36 to slot 512, the last one.
Slots thirtySixDefaults(int address) {
    Slots nonZero;
    for (int channel = 4; channel <= kd4::kChannelCount; ++channel)
        nonZero[address + channel - 1] = channel;
    return nonZero;
}

}  // namespace

class TestDmxFrame : public QObject {
    Q_OBJECT

private slots:
    void frame_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<Grid>("grid");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("address");
        QTest::addColumn<Slots>("nonZero");
        const Slots defaults{{1, 128}, {5, 255}, {9, 7}};
        // Takes the map by value, so the shared defaults stay unchanged from row to row; an
        // address already present is overwritten.
        const auto with = [](Slots nonZero, std::initializer_list<std::pair<const int, int>> more) {
            for (const auto& [address, value] : more)
                nonZero[address] = value;
            return nonZero;
        };
        QTest::newRow("defaultsAtAddress1") << false << Grid() << 0 << 1 << defaults;
        QTest::newRow("defaultsAtAddress100")
            << false << Grid() << 0 << 100 << Slots{{100, 128}, {104, 255}, {108, 7}};
        QTest::newRow("defaultsEndingAt512")
            << false << Grid() << 0 << 504 << Slots{{504, 128}, {508, 255}, {512, 7}};
        // Blue is empty at this step and sends 0. The wheel's 24 at the same step must not appear,
        // because the wheel is not on this page.
        QTest::newRow("colourMixStep5OnRedGreenBlue")
            << false << Grid(GridId::ColourMix) << 4 << 1 << with(defaults, {{2, 255}, {3, 191}});
        QTest::newRow("colourMixStep4")
            << false << Grid(GridId::ColourMix) << 3 << 1 << with(defaults, {{2, 1}});
        QTest::newRow("colourMixEmptyStepSendsZero")
            << false << Grid(GridId::ColourMix) << 10 << 1 << defaults;
        // The rig has no cyan, magenta or yellow, so this page changes only the wheel in slot 6;
        // the red and green of step 5 stay out.
        QTest::newRow("cmyPageStep5OnTheWheelOnly")
            << false << Grid(GridId::Cmy) << 4 << 1 << with(defaults, {{6, 24}});
        QTest::newRow("goboStep3") << false << Grid(GridId::Gobo) << 2 << 1 << with(defaults, {{7, 24}});
        QTest::newRow("goboStep3AtAddress200")
            << false << Grid(GridId::Gobo) << 2 << 200 << Slots{{200, 128}, {204, 255}, {206, 24}, {208, 7}};
        QTest::newRow("showStep12") << false << Grid(GridId::Show) << 11 << 1 << with(defaults, {{8, 200}});
        // The valid indices are 0 to 11. Index 12 has to fall back to the defaults instead of
        // running on into the cells of the next column.
        QTest::newRow("showStepBeyondItsTwelveIsDefaults")
            << false << Grid(GridId::Show) << 12 << 1 << defaults;
        QTest::newRow("thirtySixChannelsDefaultsAt477")
            << true << Grid() << 0 << 477 << thirtySixDefaults(477);
        QTest::newRow("thirtySixChannelsCmyStep1At477")
            << true << Grid(GridId::Cmy) << 0 << 477
            << with(thirtySixDefaults(477), {{477, 10}, {478, 20}, {479, 30}});
        QTest::newRow("thirtySixChannelsColourMixPageHasNone")
            << true << Grid(GridId::ColourMix) << 0 << 1 << thirtySixDefaults(1);
        // Channel 13 lands on slot 512, and channels 14 to 36 have no slot. Slots 500 to 502
        // belong to the first three channels and are 0.
        QTest::newRow("thirtySixChannelsPast512AreLeftOut")
            << true << Grid() << 0 << 500 << Slots{{503, 4}, {504, 5},  {505, 6},  {506, 7},  {507, 8},
                                                   {508, 9}, {509, 10}, {510, 11}, {511, 12}, {512, 13}};
    }
    void frame() {
        QFETCH(bool, wide);
        QFETCH(Grid, grid);
        QFETCH(int, step);
        QFETCH(int, address);
        QFETCH(Slots, nonZero);
        const EditingState state = wide ? thirtySix() : rig();
        QCOMPARE(slotsOf(kd4::dmxFrameOf(state, {grid, step}, address)), nonZero);
    }

    // A profile beyond the limits (six gobos, which only a file brings and Save refuses): the gobos
    // that have a column send their step, the sixth its default.
    void channelBeyondItsGridSendsItsDefault() {
        EditingState state = withChannels(QList<int>(6, Gobo));
        state.walkCount = 6;
        for (int i = 0; i < 6; ++i)
            state.defaults[static_cast<std::size_t>(i)].text = "9";
        // Cells hold 50 and defaults 9, so each slot shows which of the two it was taken from. The
        // expected map has five slots from columns and the sixth from its default.
        for (int column = 0; column < kd4::kGoboColumns; ++column)
            setCell(state.goboCells, column, 0, "50");
        QCOMPARE(slotsOf(kd4::dmxFrameOf(state, {GridId::Gobo, 0}, 1)),
                 (Slots{{1, 50}, {2, 50}, {3, 50}, {4, 50}, {5, 50}, {6, 9}}));
    }

    // What a box holds as the user may leave it: a default typed, a pasted text, a value too large.
    void valuesAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("typed") << "42" << 42;
        QTest::newRow("leadingZero") << "007" << 7;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("notANumber") << "x1" << 0;
        QTest::newRow("above255") << "300" << 255;
    }
    void valuesAsTyped() {
        QFETCH(QString, text);
        QFETCH(int, value);
        EditingState state = rig();
        // The same text goes into the default of channel 1 and into the red cell of step 5, since
        // both must be read by the same rules. The first check shows no grid and looks at slot 1;
        // the second shows that step and looks at slot 2, where red is.
        state.defaults[0].text = text.toStdString();
        state.colourMixCells[4].text = text.toStdString();
        QCOMPARE(kd4::dmxFrameOf(state, {}, 1)[0], value);
        QCOMPARE(kd4::dmxFrameOf(state, {Grid(GridId::ColourMix), 4}, 1)[1], value);
    }

    void shownOfFocus_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<Grid>("grid");
        QTest::addColumn<int>("step");
        // The step is the remainder of the cell index by the grid's step count, and the column
        // drops out: 127 is column 5, step 7. Wheel cells count as part of the Cmy page. A show
        // cell divides by 12, so 13 gives step 1, where 24 would give 13.
        QTest::newRow("colourMixCell") << Field::ColourMixCell << 24 * 5 + 7 << Grid(GridId::ColourMix) << 7;
        QTest::newRow("cmyCell") << Field::CmyCell << 30 << Grid(GridId::Cmy) << 6;
        QTest::newRow("wheelCell") << Field::WheelCell << 47 << Grid(GridId::Cmy) << 23;
        QTest::newRow("goboCell") << Field::GoboCell << 24 * 4 << Grid(GridId::Gobo) << 0;
        QTest::newRow("showCellTwelveSteps") << Field::ShowCell << 13 << Grid(GridId::Show) << 1;
        QTest::newRow("defaultBox") << Field::DefaultValue << 3 << Grid() << 0;
        QTest::newRow("nothing") << Field::None << 0 << Grid() << 0;
    }
    void shownOfFocus() {
        QFETCH(Field, field);
        QFETCH(int, index);
        QFETCH(Grid, grid);
        QFETCH(int, step);
        // The parentheses keep the comma inside the braces from being taken as a separator of
        // macro arguments.
        QCOMPARE(kd4::shownOf({field, index}), (Shown{grid, step}));
    }
};

QTEST_GUILESS_MAIN(TestDmxFrame)
#include "tst_dmx_frame.moc"
