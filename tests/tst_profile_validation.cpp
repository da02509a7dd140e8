/*
 * Tests which message a save shows, which box or page it points to and which faults the full list
 * holds. Each data row carries a Change, a function that sets up an EditingState; the test
 * function runs it and hands the state to kd4::validateProfile. The tests message and
 * everyProblemIsListed start from a blank state, so their rows assign a whole one first, while
 * onTheWorkedExample and faultPlace start from the demo profile. Many rows break two rules at
 * once, because which message wins is part of the behaviour under test. Maps hold channel numbers
 * from 1, but traits, labels and defaults are indexed from 0.
 */
#include <functional>

#include <QtTest>

#include "core/fixture/trait_rules.h"
#include "core/profile/profile_validation.h"
#include "profile_states.h"

using kd4::EditingState;
using profile_states::fixture;
namespace trait = kd4::trait;

using Change = std::function<void(EditingState&)>;
// Test tables find the type of a column through Qt's meta-type system, so the types used as
// columns are declared here, outside any namespace and before their first use.
Q_DECLARE_METATYPE(Change)
using kd4::Field;
using kd4::PageKind;
// The page a refusal asks to be built, or none.
using PageToBuild = std::optional<PageKind>;
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(PageToBuild)
using Refusals = std::vector<kd4::SaveRefusal>;
Q_DECLARE_METATYPE(Refusals)

namespace {

// Channels 1 ... n all with trait t (labels and defaults filled, maps as a build leaves them).
EditingState allOf(int n, int t) {
    EditingState state = fixture("MANY", {});
    for (int i = 0; i < n; ++i) {
        // Trait, label and default are all filled because an empty one is a fault of its own and
        // could hide the one a row is after.
        state.traits[i] = t;
        state.labels[i] = "L";
        state.defaults[i].text = "0";
    }
    // The three counts are set alike, as a shownCount that differs from the rows on screen is a
    // case of its own, tried by the rows on a count typed without Enter.
    state.shownCount = state.walkCount = state.rowsShown = n;
    return state;
}

// Channels 1 ... 24 with four of each colour-mix trait, then channel 25 with trait t.
EditingState twentyFourColoursAnd(int t) {
    // The Red given to all 25 channels is only a start: the lines below overwrite each trait, and
    // what stays is the labels, defaults and counts.
    EditingState state = allOf(25, trait::Red);
    const int colours[6] = {trait::Red, trait::Green, trait::Blue, trait::White, trait::Amber, trait::UV};
    // i / 4 gives channels 1 to 4 Red, 5 to 8 Green and so on up to 21 to 24 UV. Four of a kind is
    // still within the limit per trait, so only the total of colours is at its edge.
    for (int i = 0; i < 24; ++i)
        state.traits[i] = colours[i / 4];
    // Index 24 is channel 25, which decides the case: a Dimmer leaves the total at 24 colours, a
    // Color raises it to 25.
    state.traits[24] = t;
    return state;
}

// Four complete groups of Cyan, Magenta and Yellow on channels 1 to 12, with the map filled in by
// hand to match.
EditingState cmyGroups() {
    EditingState state = allOf(12, trait::Cyan);
    const int kinds[3] = {trait::Cyan, trait::Magenta, trait::Yellow};
    for (int i = 0; i < 12; ++i)
        state.traits[i] = kinds[i % 3];  // C M Y C M Y ...
    // The first index of the map is the colour, the second the group, and the value is the channel
    // number from 1. For i = 7, channel 8, this sets cmyGroups[1][2] = 8, the Magenta of the third
    // group.
    for (int i = 0; i < 12; ++i)
        state.cmyGroups[i % 3][i / 3] = i + 1;
    return state;
}

// Two channels of each kind give both tables two columns, the fewest with which a step can be
// filled in one column and empty in another.
EditingState twoGobosAndTwoShows() {
    return fixture("GS", {{trait::GoboWheel, "Gobo", "0"},
                          {trait::GoboWheel, "Gobo", "0"},
                          {trait::Show, "Show", "0"},
                          {trait::Show, "Show", "0"}});
}

// Five gobos, as many as the gobo table has columns.
EditingState fiveGobos() {
    return fixture("G5", {{trait::GoboWheel, "Gobo1", "0"},
                          {trait::GoboWheel, "Gobo2", "0"},
                          {trait::GoboWheel, "Gobo3", "0"},
                          {trait::GoboWheel, "Gobo4", "0"},
                          {trait::GoboWheel, "Gobo5", "0"}});
}

// Step 3 of the first `columns` gobo columns holds a value.
Change goboStep3In(int columns) {
    // The count is captured by value because the Change runs later, when the test function calls
    // it, and by then the parameter is gone.
    return [columns](EditingState& s) {
        s = fiveGobos();
        // A gobo column takes 24 cells, so column c has its step 3 at c * 24 + 2: cells 2, 26, 50,
        // 74 and 98 for all five.
        for (int c = 0; c < columns; ++c)
            s.goboCells[c * 24 + 2].text = "9";
    };
}

// The tables: a colour group or a gobo or show step holds values in all of its columns or in none.
void addColourAndStepTableRows() {
    QTest::newRow("cmyGroup2Partial") << Change([](EditingState& s) {
        s = cmyGroups();
        // The cell index is (group * 3 + colour) * 24 + step, all from 0: here the Cyan of group 2
        // in step 5, cell 148. Magenta and Yellow of that group stay empty in the step, which
        // makes it incomplete.
        s.cmyCells[(2 * 3 + 0) * 24 + 4].text = "9";
    }) << "Color input error";
    QTest::newRow("cmyGroup3NotLookedAt") << Change([](EditingState& s) {
        s = cmyGroups();
        // Magenta of group 3 alone holds a value in step 5, the same kind of gap as in the row
        // above, yet no message is expected for this last group.
        s.cmyCells[(3 * 3 + 1) * 24 + 4].text = "9";
    }) << "";
    QTest::newRow("cmyWheelNotLookedAt") << Change([](EditingState& s) {
        s = cmyGroups();
        // Channel 12 turns from the last Yellow into a colour wheel, and the map has to follow:
        // its Yellow entry is cleared and row 3 of the map, which is for the wheel, names 12.
        // Without these two lines the row would also test a map that no longer fits.
        s.traits[11] = trait::Color;
        s.cmyGroups[2][3] = 0;
        s.cmyGroups[3][0] = 12;
        s.wheelCells[7].text = "9";
    }) << "";
    QTest::newRow("singleColourGroup") << Change([](EditingState& s) {
        s = fixture("ONE", {{trait::UV, "UV", "0"}});
        // Column 5 of the first group is UV. It is the only colour channel here, so a value in it
        // alone already fills the step.
        s.colourMixCells[5 * 24 + 3].text = "9";
    }) << "";
    QTest::newRow("goboOnlyFirstColumn") << Change([](EditingState& s) {
        s = twoGobosAndTwoShows();
        s.goboCells[4].text = "9";
    }) << "GoBo input error";
    QTest::newRow("goboBothColumns") << Change([](EditingState& s) {
        s = twoGobosAndTwoShows();
        s.goboCells[4].text = "9";
        // The text "0" counts as a value; only an empty cell is missing. The step is therefore
        // complete with 9 and 0.
        s.goboCells[24 + 4].text = "0";
    }) << "";
    // The fifth gobo column counts like the others: a step it lacks, or holds alone, is refused.
    QTest::newRow("goboAllFiveColumns") << goboStep3In(5) << "";
    QTest::newRow("goboFifthColumnEmpty") << goboStep3In(4) << "GoBo input error";
    QTest::newRow("goboOnlyFifthColumn") << Change([](EditingState& s) {
        s = fiveGobos();
        // Cell 98 is step 3 of the last column. The gap is now in the columns before it, so a
        // check that looked only for gaps after a filled first column would miss it.
        s.goboCells[4 * 24 + 2].text = "9";
    }) << "GoBo input error";
    QTest::newRow("showOnlySecondColumn") << Change([](EditingState& s) {
        s = twoGobosAndTwoShows();
        // Cell 23 is step 12 of the second column, the last cell in use, as show columns have 12
        // steps and not 24.
        s.showCells[12 + 11].text = "9";
    }) << "Show input error";
    QTest::newRow("showAfterGobo") << Change([](EditingState& s) {
        s = twoGobosAndTwoShows();
        // Both tables are incomplete in step 1, the show table in its second column and the gobo
        // table in its first. The show message is the one that remains.
        s.showCells[0].text = "9";
        s.goboCells[24].text = "9";
    }) << "Show input error";
}

// A build's map names the channels that had its page's traits then. A table channel that took a
// trait of no table page since, or lies above a count typed since, sets no pending code, yet the
// map would write the values of its column for the next channel of its kind: Save asks for the
// page as after lowering the count.
void addMapRows() {
    QTest::newRow("redChannelNowPan") << Change([](EditingState& s) {
        s = profile_states::demo();
        // Channel 2 is the Red of the worked example, and the map still names it after the change
        // to Pan.
        s.traits[1] = trait::Pan;
    }) << "Please enter RGBWAU value of";
    QTest::newRow("firstOfTwoRedGroupsNowRedFine") << Change([](EditingState& s) {
        s = fixture("TWO", {{trait::Red, "Red", "0"}, {trait::Red, "Red2", "0"}});
        // RedFine is not a trait of the colour page, so the map's first Red entry is out of date
        // although channel 2 is still Red. Finding some Red channel is not enough; the named
        // channel itself has to fit.
        s.traits[0] = trait::RedFine;
    }) << "Please enter RGBWAU value of";
    QTest::newRow("wheelNowGeneric") << Change([](EditingState& s) {
        s = cmyGroups();
        // The map names channel 13 as the wheel, while the trait set below shows no item and so
        // counts as Generic. The count is raised to 13 and the label and default are filled, so
        // that the outdated map is the only fault.
        s.cmyGroups[3][0] = 13;
        s.shownCount = 13;
        s.traits[12] = trait::NoItemShown;
        s.labels[12] = "L";
        s.defaults[12].text = "0";
    }) << "Please enter CMY-Color_W value of";
    QTest::newRow("showNowDimmer") << Change([](EditingState& s) {
        s = twoGobosAndTwoShows();
        s.traits[2] = trait::Dimmer;
    }) << "Please enter GoBo_Show value of";
    QTest::newRow("countTypedBelowTheGobo") << Change([](EditingState& s) {
        s = profile_states::demo();
        // The gobo is on channel 5 and the show on channel 6, both above a count of 4, while the
        // colours on channels 2 to 4 still fit their map.
        s.shownCount = 4;
    }) << "Please enter GoBo_Show value of";
    QTest::newRow("laterPageWins") << Change([](EditingState& s) {
        s = profile_states::demo();
        // Two maps are out of date, the colour one through channel 2 and the gobo one through
        // channel 5. The request for the gobo and show page replaces the one for the colour page.
        s.traits[1] = trait::Pan;
        s.traits[4] = trait::Pan;
    }) << "Please enter GoBo_Show value of";
    QTest::newRow("mapsAsBuilt") << Change([](EditingState& s) { s = profile_states::demo(); }) << "";
    QTest::newRow("tableChannelNotYetBuilt") << Change([](EditingState& s) {
        s = profile_states::demo();
        // The reverse case: channel 8 has a table trait but no map names it. The map check goes
        // from the map to the channels, so this alone is not refused.
        s.traits[7] = trait::Blue;
    }) << "";
}

// A profile opened from a file is not held to the trait handler's limits; Save holds it to them,
// whatever else fails, so that the tables always fit the grids and the file's columns.
void addLimitRows() {
    QTest::newRow("fourPan") << Change([](EditingState& s) { s = allOf(4, trait::Pan); }) << "";
    QTest::newRow("fivePan") << Change([](EditingState& s) { s = allOf(5, trait::Pan); })
                             << "This property exceeded the maximum number of";
    // Five of one trait pass for gobos, though five Pan or five Show are refused; the gobo limit
    // is one higher.
    QTest::newRow("fiveGobo") << Change([](EditingState& s) { s = allOf(5, trait::GoboWheel); }) << "";
    QTest::newRow("sixGobo") << Change([](EditingState& s) { s = allOf(6, trait::GoboWheel); })
                             << "This property exceeded the maximum number of";
    QTest::newRow("fiveShow") << Change([](EditingState& s) { s = allOf(5, trait::Show); })
                              << "This property exceeded the maximum number of";
    QTest::newRow("thirtySixGeneric") << Change([](EditingState& s) { s = allOf(36, trait::Generic); }) << "";
    QTest::newRow("twentyFourColours")
        << Change([](EditingState& s) { s = twentyFourColoursAnd(trait::Dimmer); }) << "";
    // The colour wheel counts towards the 24 as well. It is the only one of its trait, so the
    // total is what refuses it and not the limit per trait.
    QTest::newRow("twentyFiveColours")
        << Change([](EditingState& s) { s = twentyFourColoursAnd(trait::Color); })
        << "Color attributes beyond 24";
    QTest::newRow("cmyAfterRgb") << Change([](EditingState& s) {
        s = allOf(2, trait::Blue);
        s.traits[1] = trait::Yellow;
    }) << "RGB and CMY can not occur simultaneously";
    // The fine traits belong to neither colour system, so RedFine beside CyanFine does not count
    // as mixing RGB with CMY.
    QTest::newRow("fineTraitsAreNotRgbOrCmy") << Change([](EditingState& s) {
        s = allOf(2, trait::RedFine);
        s.traits[1] = trait::CyanFine;
    }) << "";
    QTest::newRow("limitBeatsPendingCode") << Change([](EditingState& s) {
        s = allOf(5, trait::Pan);
        // A pending code alone would ask for the colour page, as code 1 does in the rows on
        // pending pages; the fifth Pan takes precedence.
        s.pendingPages[4] = 1;
    }) << "This property exceeded the maximum number of";
}

}  // namespace

// The checks of Save and Save Fixture As: the message shown, or none when the profile may be written.
class TestProfileValidation : public QObject {
    Q_OBJECT
private slots:
    // The tool's check lists every fault the checks of a save find, where Save says one of them.
    void everyProblemIsListed_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Refusals>("problems");
        QTest::addColumn<QString>("saveSays");
        QTest::newRow("everyEmptyBoxOfEveryChannel")
            << Change([](EditingState& s) {
                   // The three channels have one empty box each. The list keeps all three in
                   // channel order, while Save names only the last, the default of channel 3.
                   s = allOf(3, trait::Pan);
                   s.labels[0].clear();
                   s.traits[1] = trait::None;
                   s.defaults[2].text.clear();
               })
            << Refusals{{"There name is empty", {Field::Label, 0}},
                        {"There attribute is empty", {Field::Trait, 1}},
                        {"There default value is empty", {Field::DefaultValue, 2}}}
            << "There default value is empty";
        QTest::newRow("eachLimitOnceAtTheFirstChannelThatBreaksIt")
            << Change([](EditingState& s) {
                   // Channels 1 to 6 are Pan and 7 to 12 Dimmer. The fifth of each breaks the
                   // limit, at index 4 and index 10; the sixth, at index 5 and 11, adds no second
                   // entry.
                   s = allOf(12, trait::Pan);
                   for (int i = 6; i < 12; ++i)
                       s.traits[i] = trait::Dimmer;
               })
            << Refusals{{kd4::kTraitLimitMessage, {Field::Trait, 4}},
                        {kd4::kTraitLimitMessage, {Field::Trait, 10}}}
            << kd4::kTraitLimitMessage;
        QTest::newRow("anEmptyNameAlone") << Change([](EditingState& s) {
            // Six Pan and an empty label are faults too, but an empty fixture name ends the list
            // before they are reached.
            s = allOf(6, trait::Pan);
            s.fixtureName.clear();
            s.labels[0].clear();
        }) << Refusals{{"Please enter the fixtyre name ", {Field::FixtureName}}}
                                          << "Please enter the fixtyre name ";
    }
    void everyProblemIsListed() {
        QFETCH(Change, change);
        QFETCH(Refusals, problems);
        QFETCH(QString, saveSays);
        EditingState state;
        change(state);
        // Both sides are vectors, so the order of the faults is compared as well as their messages
        // and places.
        QVERIFY(kd4::profileProblems(state) == problems);
        QCOMPARE(QString::fromStdString(kd4::validateProfile(state).value_or(kd4::SaveRefusal{}).message),
                 saveSays);
    }

    void onTheWorkedExample_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << Change([](EditingState&) {}) << "";
        QTest::newRow("emptyName") << Change([](EditingState& s) { s.fixtureName.clear(); })
                                   << "Please enter the fixtyre name ";
        QTest::newRow("nameBeforeCount") << Change([](EditingState& s) {
            s.fixtureName.clear();
            s.shownCount = 0;
        }) << "Please enter the fixtyre name ";
        QTest::newRow("countZero") << Change([](EditingState& s) { s.shownCount = 0; })
                                   << "The number of channels can not be 0";
        QTest::newRow("countZeroStopsBeforeChecks") << Change([](EditingState& s) {
            // The stale page would ask for the gobo and show page if the checks went on past a
            // count of 0.
            s.shownCount = 0;
            s.stalePages[kd4::stale::GoboShow] = 1;
        }) << "The number of channels can not be 0";
        QTest::newRow("noTrait") << Change([](EditingState& s) { s.traits[6] = trait::None; })
                                 << "There attribute is empty";
        QTest::newRow("emptyDefault")
            << Change([](EditingState& s) { s.defaults[0].text.clear(); }) << "There default value is empty";
        QTest::newRow("emptyLabel") << Change([](EditingState& s) { s.labels[7].clear(); })
                                    << "There name is empty";
        QTest::newRow("laterChannelWins") << Change([](EditingState& s) {
            s.defaults[1].text.clear();
            // Channel 5 is the gobo named in the map, so removing its trait could also count as an
            // outdated map; the empty trait is what the user is told. It also replaces the empty
            // default of channel 2.
            s.traits[4] = trait::None;
        }) << "There attribute is empty";
        QTest::newRow("labelAfterTraitInOneChannel") << Change([](EditingState& s) {
            s.traits[6] = trait::None;
            s.labels[6].clear();
        }) << "There name is empty";
        QTest::newRow("selectorWithoutItemIsGeneric")
            << Change([](EditingState& s) { s.traits[6] = trait::NoItemShown; }) << "";
        // The count as the spinner shows it, not the rows shown: channel 9 is empty.
        QTest::newRow("countTypedWithoutEnter")
            << Change([](EditingState& s) { s.shownCount = 9; }) << "There name is empty";
        // Cell 26 is Green in step 3. Red holds 0 in that step and Blue 255, so a Red of 0 must
        // still count as filled.
        QTest::newRow("colourRedZeroGreenEmpty")
            << Change([](EditingState& s) { s.colourMixCells[24 + 2].text.clear(); }) << "Color input error";
        QTest::newRow("colourStepAllEmpty") << Change([](EditingState& s) {
            for (int c = 0; c < 3; ++c)
                s.colourMixCells[c * 24 + 2].text.clear();
        }) << "";
        QTest::newRow("colourStepAllZero") << Change([](EditingState& s) {
            for (int c = 0; c < 3; ++c)
                s.colourMixCells[c * 24 + 5].text = "0";
        }) << "";
        QTest::newRow("goboBeforeColour") << Change([](EditingState& s) {
            s.colourMixCells[24 + 2].text.clear();
            s.traits[6] = trait::GoboWheel;
            // Channel 7 becomes the second gobo column, which is empty where the first has values.
            // Row 0 of this map is for gobos and row 1 for shows, each entry a channel number.
            s.goboShowColumns[0][1] = 7;
        }) << "GoBo input error";
        QTest::newRow("pendingCodeBeatsLabel") << Change([](EditingState& s) {
            // Pending codes 1, 2 and 3 ask for the colour, the gobo and show, and the CMY page.
            // Code 1 on channel 3 outranks the empty label of channel 1.
            s.labels[0].clear();
            s.pendingPages[2] = 1;
        }) << "Please enter RGBWAU value of";
        QTest::newRow("pendingGoboShow")
            << Change([](EditingState& s) { s.pendingPages[4] = 2; }) << "Please enter GoBo_Show value of";
        QTest::newRow("pendingCmy") << Change([](EditingState& s) { s.pendingPages[7] = 3; })
                                    << "Please enter CMY-Color_W value of";
        QTest::newRow("laterPendingChannelWins") << Change([](EditingState& s) {
            // The later channel decides, not the higher code: code 1 on channel 5 replaces code 3
            // on channel 2.
            s.pendingPages[1] = 3;
            s.pendingPages[4] = 1;
        }) << "Please enter RGBWAU value of";
        // The worked example has 8 channels, so index 8 belongs to channel 9 and is not looked at.
        QTest::newRow("pendingBeyondCountIgnored")
            << Change([](EditingState& s) { s.pendingPages[8] = 1; }) << "";
        QTest::newRow("staleColourMix")
            << Change([](EditingState& s) { s.stalePages[kd4::stale::ColourMix] = 1; })
            << "Please enter RGBWAU value of";
        QTest::newRow("staleCmy") << Change([](EditingState& s) { s.stalePages[kd4::stale::Cmy] = 1; })
                                  << "Please enter CMY-Color_W value of";
        QTest::newRow("staleGoboShow")
            << Change([](EditingState& s) { s.stalePages[kd4::stale::GoboShow] = 1; })
            << "Please enter GoBo_Show value of";
        QTest::newRow("staleCmyAfterColourMix") << Change([](EditingState& s) {
            s.stalePages[kd4::stale::ColourMix] = 1;
            s.stalePages[kd4::stale::Cmy] = 1;
        }) << "Please enter CMY-Color_W value of";
        QTest::newRow("staleBeatsPending") << Change([](EditingState& s) {
            s.pendingPages[0] = 2;
            s.stalePages[kd4::stale::ColourMix] = 1;
        }) << "Please enter RGBWAU value of";
        QTest::newRow("limitBeatsStale") << Change([](EditingState& s) {
            // Channel 2 is Red already, so these four make five, one more than the limit.
            for (int i : {0, 4, 6, 7})
                s.traits[i] = trait::Red;
            s.stalePages[kd4::stale::GoboShow] = 1;
        }) << "This property exceeded the maximum number of";
        QTest::newRow("rgbWithCmy") << Change([](EditingState& s) { s.traits[6] = trait::Magenta; })
                                    << "RGB and CMY can not occur simultaneously";
    }
    void onTheWorkedExample() {
        QFETCH(Change, change);
        QFETCH(QString, message);
        EditingState state = profile_states::demo();
        // Cleared so that the last comparison proves something: validateProfile has to set
        // walkCount to the count shown, even when it refuses the profile. That is also why the
        // state is passed without being const.
        state.walkCount = 0;
        change(state);
        QCOMPARE(QString::fromStdString(profile_states::messageOf(kd4::validateProfile(state)).value_or("")),
                 message);
        QCOMPARE(state.walkCount, state.shownCount);
    }

    // Where a refusal points the user: the box or cell its message is about, or the page to build.
    void faultPlace_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<PageToBuild>("page");
        // A typed constant is needed because a value streamed into a row must have exactly the
        // type of its column; a bare std::nullopt would not match PageToBuild. The rows with a
        // page spell out PageToBuild(...) for the same reason.
        const PageToBuild none;
        QTest::newRow("emptyName") << Change([](EditingState& s) { s.fixtureName.clear(); })
                                   << Field::FixtureName << 0 << none;
        QTest::newRow("countZero") << Change([](EditingState& s) { s.shownCount = 0; }) << Field::ChannelCount
                                   << 0 << none;
        QTest::newRow("noTrait") << Change([](EditingState& s) { s.traits[6] = trait::None; }) << Field::Trait
                                 << 6 << none;
        QTest::newRow("emptyDefault") << Change([](EditingState& s) { s.defaults[0].text.clear(); })
                                      << Field::DefaultValue << 0 << none;
        QTest::newRow("emptyLabel") << Change([](EditingState& s) { s.labels[7].clear(); }) << Field::Label
                                    << 7 << none;
        QTest::newRow("laterChannelWins") << Change([](EditingState& s) {
            s.defaults[1].text.clear();
            s.traits[4] = trait::None;
        }) << Field::Trait << 4 << none;
        QTest::newRow("labelAfterTraitInOneChannel") << Change([](EditingState& s) {
            s.traits[6] = trait::None;
            s.labels[6].clear();
        }) << Field::Label << 6 << none;
        // Channel 9 has no row yet: Enter in the count box brings it up.
        QTest::newRow("rowOfACountTypedWithoutEnter")
            << Change([](EditingState& s) { s.shownCount = 9; }) << Field::ChannelCount << 0 << none;
        QTest::newRow("colourMissingInAStep")
            << Change([](EditingState& s) { s.colourMixCells[24 + 2].text.clear(); }) << Field::ColourMixCell
            << 24 + 2 << none;
        QTest::newRow("colourFirstIncompleteStep") << Change([](EditingState& s) {
            // Green is missing in step 3 and Blue in step 1. The fault is at cell 48, Blue in step
            // 1, so steps are searched before columns; a search by column would have stopped at
            // cell 26.
            s.colourMixCells[24 + 2].text.clear();
            s.colourMixCells[48 + 0].text.clear();
        }) << Field::ColourMixCell << 48 << none;
        QTest::newRow("colourFirstMissingColourOfTheGroup") << Change([](EditingState& s) {
            // Red and Blue are both missing in step 2, while Green holds 255. Within one step the
            // first empty column is reported, so the place is cell 1 and not cell 49.
            s.colourMixCells[0 + 1].text.clear();
            s.colourMixCells[48 + 1].text.clear();
        }) << Field::ColourMixCell << 1 << none;
        QTest::newRow("cmyMissingInAStep") << Change([](EditingState& s) {
            s = cmyGroups();
            // Only Cyan has a value in step 4, so Magenta and Yellow are both missing. The place
            // is the first empty cell, 24 + 3, not the cell that was filled.
            s.cmyCells[3].text = "5";
        }) << Field::CmyCell << 24 + 3 << none;
        QTest::newRow("goboMissingInAStep") << Change([](EditingState& s) {
            s.traits[6] = trait::GoboWheel;
            s.goboShowColumns[0][1] = 7;
        }) << Field::GoboCell << 24 << none;
        QTest::newRow("showMissingInAStep") << Change([](EditingState& s) {
            // The new second show column is empty while the first has a value in step 1, so the
            // place is cell 12, where the second column begins.
            s.traits[6] = trait::Show;
            s.goboShowColumns[1][1] = 7;
        }) << Field::ShowCell << 12 << none;
        // A page to build has no single box to point to, so the field is None with index 0 and the
        // page is given instead.
        QTest::newRow("pendingColourMix") << Change([](EditingState& s) { s.pendingPages[2] = 1; })
                                          << Field::None << 0 << PageToBuild(PageKind::ColourMix);
        QTest::newRow("pendingGoboShow") << Change([](EditingState& s) { s.pendingPages[4] = 2; })
                                         << Field::None << 0 << PageToBuild(PageKind::GoboShow);
        QTest::newRow("laterPendingChannelWins") << Change([](EditingState& s) {
            s.pendingPages[1] = 1;
            s.pendingPages[4] = 3;
        }) << Field::None << 0 << PageToBuild(PageKind::Cmy);
        QTest::newRow("staleCmyAfterColourMix") << Change([](EditingState& s) {
            s.stalePages[kd4::stale::ColourMix] = 1;
            s.stalePages[kd4::stale::Cmy] = 1;
        }) << Field::None << 0 << PageToBuild(PageKind::Cmy);
        QTest::newRow("staleGoboShow")
            << Change([](EditingState& s) { s.stalePages[kd4::stale::GoboShow] = 1; }) << Field::None << 0
            << PageToBuild(PageKind::GoboShow);
        QTest::newRow("limitAtTheChannelOverIt") << Change([](EditingState& s) {
            // The Red channels are now 1, 2, 5, 7 and 8. The fifth is channel 8, so the fault is
            // at index 7.
            for (int i : {0, 4, 6, 7})
                s.traits[i] = trait::Red;
        }) << Field::Trait << 7 << none;
        // The Magenta just added is on channel 7, but the place is index 1, the Red of channel 2,
        // which is the first channel of either colour system.
        QTest::newRow("rgbWithCmyAtTheFirstChannelOfEither")
            << Change([](EditingState& s) { s.traits[6] = trait::Magenta; }) << Field::Trait << 1 << none;
    }
    void faultPlace() {
        QFETCH(Change, change);
        QFETCH(Field, field);
        QFETCH(int, index);
        QFETCH(PageToBuild, page);
        EditingState state = profile_states::demo();
        change(state);
        const std::optional<kd4::SaveRefusal> refusal = kd4::validateProfile(state);
        // This must come before the comparisons, as reading through an empty optional is
        // undefined; QVERIFY leaves the function when it fails.
        QVERIFY(refusal);
        QCOMPARE(refusal->fault.field, field);
        QCOMPARE(refusal->fault.index, index);
        QCOMPARE(refusal->pageToBuild, page);
    }

    // The message of a save, or "" when the profile may be written, one row per table, map and limit
    // case.
    void message_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        // The helpers add their rows to the table of the running data function, so the two columns
        // must exist before they are called, in the order in which the rows fill them.
        addColourAndStepTableRows();
        addMapRows();
        addLimitRows();
    }
    void message() {
        QFETCH(Change, change);
        QFETCH(QString, message);
        // The blank state is only a place to assign to: each row's Change replaces it whole before
        // it edits anything, and a new row has to do the same.
        EditingState state;
        change(state);
        QCOMPARE(QString::fromStdString(profile_states::messageOf(kd4::validateProfile(state)).value_or("")),
                 message);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc include has to follow the class,
// since Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestProfileValidation)
#include "tst_profile_validation.moc"
