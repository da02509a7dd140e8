/*
 * Checks changeTrait, which puts a chosen trait on one channel of an EditingState and returns a
 * message when a limit refuses it, and chooseTrait, which does the same but takes a refused change
 * back. One table serves both: change compares the changed channel with the row's columns, while
 * choice builds its expectation by running changeTrait on a copy. The walk covers as many channels
 * as the count box shows and fills the changed channel as it passes it, so a limit found later
 * leaves part of the fill behind. Channels count from 1 in the calls and from 0 in the state's
 * arrays.
 */
#include <QtTest>

#include "channel_setup.h"
#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_rules.h"
#include "state_difference.h"

using kd4::EditingState;
namespace trait = kd4::trait;

namespace {

using trait::CyanFine, trait::Dimmer, trait::Focus, trait::Pan, trait::RedFine;

// Written out here, not taken from the rule's constants, so that a change of wording fails the
// refusal rows.
const QString kLimit = QStringLiteral("This property exceeded the maximum number of");
const QString kRgbCmy = QStringLiteral("RGB and CMY can not occur simultaneously");
const QString kColourTotal = QStringLiteral("Color attributes beyond 24");

// Channels 1, 2, ... carry `traits` with rows 1 ... rows shown and the count box at `count`. Every
// channel's label reads "before" and its pending code is 0, so that a test sees what the rule wrote.
EditingState withTraits(const QList<int>& traits, int rows, int count) {
    // The list must not be longer than kChannelCount, the number of channels the state holds.
    // Channels past its end keep their initial trait but still get the "before" label.
    EditingState state;
    state.rowsShown = rows;
    state.shownCount = count;
    for (int i = 0; i < traits.size(); ++i)
        state.traits[i] = traits[i];
    for (std::string& label : state.labels)
        label = "before";
    return state;
}

}  // namespace

// The trait change rule: the walk over the channels, its refusals and its fills.
class TestTraitRules : public QObject {
    Q_OBJECT
private slots:
    void change_data() {
        QTest::addColumn<QList<int>>("traits");  // channels 1, 2, ... before the change
        QTest::addColumn<int>("count");          // the count box; the rows shown are traits.size()
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<int>("trait");        // the changed channel's trait afterwards
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<bool>("locked");
        // In the accepted rows that fill the channel, Red expects 1, GoboWheel and Show 2, and
        // Color and Magenta 3, each with a box locked at "0"; the other traits there expect 0 and
        // an open box.
        QTest::addColumn<int>("pendingCode");

        // Refusals: the selector goes back to "----------" and the default box is opened empty.
        QTest::newRow("limitFoundAtLaterChannelKeepsFilledLabel")
            << (QList<int>{trait::None} + repeated(Pan, 4)) << 5 << 1 << Pan << kLimit << int(trait::None)
            << "Pan   "
            << "" << false << 0;
        // This row and the one above differ in where the fifth Pan stands. There channel 1 is
        // filled before the walk meets the fifth Pan at channel 5, so "Pan   " stays; here channel
        // 5 is itself the fifth and is refused before its fill, so "before" stays.
        QTest::newRow("limitFoundAtChangedChannelKeepsOldLabel")
            << (repeated(Pan, 4) + QList<int>{trait::None}) << 5 << 5 << Pan << kLimit << int(trait::None)
            << "before"
            << "" << false << 0;
        // A refusal resets the trait and the default box but not the code: Red's 1, filled at
        // channel 1, outlives the refusal at channel 5.
        QTest::newRow("tableTraitRefusedLaterKeepsFilledCode")
            << (QList<int>{trait::None} + repeated(trait::Red, 4)) << 5 << 1 << int(trait::Red) << kLimit
            << int(trait::None) << "Red"
            << "" << false << 1;
        QTest::newRow("sixthGoboRefused")
            << (repeated(trait::GoboWheel, 5) + QList<int>{trait::None}) << 6 << 6 << int(trait::GoboWheel)
            << kLimit << int(trait::None) << "before"
            << "" << false << 0;
        QTest::newRow("cyanWithRedRefused") << QList<int>{trait::Red, trait::None} << 2 << 2
                                            << int(trait::Cyan) << kRgbCmy << int(trait::None) << "before"
                                            << "" << false << 0;
        QTest::newRow("redWithCyanRefused") << QList<int>{trait::Cyan, trait::None} << 2 << 2
                                            << int(trait::Red) << kRgbCmy << int(trait::None) << "before"
                                            << "" << false << 0;
        // Only a loaded file can hold Cyan beside Red; the walk fills channel 1 and then fails at 2.
        QTest::newRow("rgbCmyFoundAfterFillKeepsLabel")
            << QList<int>{trait::None, trait::Cyan, trait::Red} << 3 << 1 << Pan << kRgbCmy
            << int(trait::None) << "Pan   "
            << "" << false << 0;
        QTest::newRow("twentyFifthColourRefused")
            << (fourOfEachMixColour() + QList<int>{trait::None}) << 25 << 25 << int(trait::Color)
            << kColourTotal << int(trait::None) << "before"
            << "" << false << 0;
        // The 24 mix colours stand at channels 2 to 25, so with Color at channel 1 the 25th colour
        // is met at the last channel, after channel 1 got its label and its code 3.
        QTest::newRow("colourTotalFoundAtLastChannelKeepsFill")
            << (QList<int>{trait::None} + fourOfEachMixColour()) << 25 << 1 << int(trait::Color)
            << kColourTotal << int(trait::None) << "Color"
            << "" << false << 3;

        // Acceptances and their fills.
        QTest::newRow("fifthGoboAccepted")
            << (repeated(trait::GoboWheel, 4) + QList<int>{trait::None}) << 5 << 5 << int(trait::GoboWheel)
            << "" << int(trait::GoboWheel) << "Gobo"
            << "0" << true << 2;
        QTest::newRow("manyGenericAccepted")
            << (repeated(trait::Generic, 10) + QList<int>{trait::None}) << 11 << 11 << int(trait::Generic)
            << "" << int(trait::Generic) << "Genric"
            << "0" << false << 0;
        QTest::newRow("manyNoneAccepted") << (repeated(trait::None, 10) + QList<int>{Pan}) << 11 << 11
                                          << int(trait::None) << "" << int(trait::None) << "----------"
                                          << "0" << false << 0;
        QTest::newRow("redFineWithCyanAccepted")
            << QList<int>{trait::Cyan, trait::None} << 2 << 2 << RedFine << "" << RedFine << "RedFin"
            << "0" << false << 0;
        QTest::newRow("cyanFineWithRedAccepted")
            << QList<int>{trait::Red, trait::None} << 2 << 2 << CyanFine << "" << CyanFine << "CynFin"
            << "0" << false << 0;
        // The first 23 mix colours and the new Color make exactly 24, which still passes.
        QTest::newRow("twentyFourthColourAccepted")
            << (fourOfEachMixColour().mid(0, 23) + QList<int>{trait::None}) << 24 << 24 << int(trait::Color)
            << "" << int(trait::Color) << "Color"
            << "0" << true << 3;
        QTest::newRow("magentaLabelShortened") << QList<int>{trait::None} << 1 << 1 << int(trait::Magenta)
                                               << "" << int(trait::Magenta) << "Magnta"
                                               << "0" << true << 3;
        QTest::newRow("showLocksWithGoboShowCode")
            << QList<int>{trait::None} << 1 << 1 << int(trait::Show) << "" << int(trait::Show) << "Show"
            << "0" << true << 2;
        QTest::newRow("dimmerFill") << QList<int>{trait::None} << 1 << 1 << Dimmer << "" << Dimmer << "Dimmer"
                                    << "255" << false << 0;
        QTest::newRow("focusFill") << QList<int>{trait::None} << 1 << 1 << Focus << "" << Focus << "Focus"
                                   << "0" << false << 0;
        // The trailing spaces belong to the label, which is compared exactly; "Red" and "Gobo" are
        // expected without any.
        QTest::newRow("panFillPadded") << QList<int>{trait::None} << 1 << 1 << Pan << "" << Pan << "Pan   "
                                       << "128" << false << 0;
        QTest::newRow("noTraitFill") << QList<int>{Pan} << 1 << 1 << int(trait::None) << ""
                                     << int(trait::None) << "----------"
                                     << "0" << false << 0;

        // A count typed without Enter: the walk covers the channels the box shows, not the rows.
        QTest::newRow("changeAboveTypedCountNeitherTestedNorFilled")
            << (repeated(Pan, 4) + QList<int>{trait::None}) << 3 << 5 << Pan << "" << Pan << "before"
            << "" << false << 0;
        // The count stops the walk at channel 2, so the Cyan at channel 3 does not clash with the
        // new Red. In the row above, the changed channel itself lies past the count of 3: its
        // trait is set, but its label and default are not filled.
        QTest::newRow("cmyAboveTypedCountIgnored") << QList<int>{trait::None, Pan, trait::Cyan} << 2 << 1
                                                   << int(trait::Red) << "" << int(trait::Red) << "Red"
                                                   << "0" << true << 1;
    }
    void change() {
        QFETCH(QList<int>, traits);
        QFETCH(int, count);
        QFETCH(int, channel);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        QFETCH(int, trait);
        QFETCH(QString, label);
        QFETCH(QString, defaultText);
        QFETCH(bool, locked);
        QFETCH(int, pendingCode);

        EditingState state = withTraits(traits, static_cast<int>(traits.size()), count);
        const EditingState before = state;
        const std::optional<std::string> told = kd4::changeTrait(state, channel, chosen);

        // An accepted change returns no message, which becomes the empty text that the column
        // holds for acceptance.
        QCOMPARE(QString::fromStdString(told.value_or("")), message);
        const auto i = static_cast<std::size_t>(channel - 1);
        QCOMPARE(state.traits[i], trait);
        QCOMPARE(QString::fromStdString(state.labels[i]), label);
        QCOMPARE(QString::fromStdString(state.defaults[i].text), defaultText);
        QCOMPARE(state.defaults[i].locked, locked);
        QCOMPARE(int(state.pendingPages[i]), pendingCode);
        // walkCount takes the count box's number whether the change was accepted or refused.
        QCOMPARE(state.walkCount, count);
        // No other channel is touched.
        for (std::size_t other = 0; other < kd4::kChannelCount; ++other) {
            if (other == i) continue;
            QCOMPARE(state.traits[other], before.traits[other]);
            QCOMPARE(state.labels[other], before.labels[other]);
            QCOMPARE(state.defaults[other], before.defaults[other]);
            QCOMPARE(state.pendingPages[other], before.pendingPages[other]);
        }
    }

    // A refusal leaves the pending code that the channel held before the change.
    void refusalKeepsEarlierPendingCode() {
        // Choosing Pan at channel 5 makes it the fifth Pan, refused at the changed channel itself,
        // so no fill overwrites the old code.
        EditingState state = withTraits(repeated(Pan, 4) + QList<int>{trait::Red}, 5, 5);
        // Code 1 and a box locked at "0" are what an accepted Red leaves; withTraits sets only the
        // trait and the label.
        state.pendingPages[4] = 1;
        state.defaults[4] = {"0", true};
        QVERIFY(kd4::changeTrait(state, 5, Pan).has_value());
        QCOMPARE(int(state.pendingPages[4]), 1);
        QCOMPARE(state.defaults[4], (kd4::DefaultBox{"", false}));
        // changeTrait leaves no trait here, not the earlier Red; getting Red back is what
        // chooseTrait adds.
        QCOMPARE(state.traits[4], trait::None);
    }

    // The user's choice is the trait change on every row of the change's table, except that a
    // refused one leaves the channel as it was (only the walk's count moves on).
    void choice_data() { change_data(); }
    void choice() {
        QFETCH(QList<int>, traits);
        QFETCH(int, count);
        QFETCH(int, channel);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        EditingState state = withTraits(traits, static_cast<int>(traits.size()), count);
        // A default and a pending code that no refusal would leave.
        state.defaults[static_cast<std::size_t>(channel - 1)] = {"77", true};
        state.pendingPages[static_cast<std::size_t>(channel - 1)] = 3;
        EditingState expected = state;
        // Running changeTrait on a copy works out the expected state, so the row's columns for the
        // fill are not fetched here.
        const std::optional<std::string> toldByChange = kd4::changeTrait(expected, channel, chosen);
        if (toldByChange) {
            // A refused choice has to equal the starting state except in walkCount, so the walked
            // count is saved before the copy is reset and then put back.
            const int walked = expected.walkCount;
            expected = state;
            expected.walkCount = walked;
        }

        const std::optional<std::string> told = kd4::chooseTrait(state, channel, chosen);

        QCOMPARE(QString::fromStdString(told.value_or("")), message);
        COMPARE_STATES(state, expected);
    }

    // Leaving a table trait opens the locked box again and clears the pending code.
    void tableTraitThenOtherTrait() {
        EditingState state = withTraits({trait::None}, 1, 1);
        QVERIFY(!kd4::changeTrait(state, 1, trait::Red));
        QCOMPARE(state.defaults[0], (kd4::DefaultBox{"0", true}));
        QCOMPARE(int(state.pendingPages[0]), 1);
        // This change starts from the locked box and code 1, which a fill that wrote only the
        // label and the text would leave behind.
        QVERIFY(!kd4::changeTrait(state, 1, Pan));
        QCOMPARE(state.defaults[0], (kd4::DefaultBox{"128", false}));
        QCOMPARE(int(state.pendingPages[0]), 0);
        QCOMPARE(state.labels[0], std::string("Pan   "));
    }
};

// The rule changes a plain state and touches no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTraitRules)
#include "tst_trait_rules.moc"
