/*
 * Checks how the channel rows of an EditingState follow the count box, the spinner and edits of
 * defaults, names and labels. Typing a count sets shownCount alone; applyChannelCount then brings
 * walkCount and rowsShown into line with it, clears removed rows and marks stale pages, while
 * stepChannelCount does both in one call. Each test builds its own state with withRows, makes its
 * calls and compares the fields. Channels are numbered from 1 in the calls and from 0 in the
 * arrays.
 */
#include <QtTest>

#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"

using kd4::EditingState;
namespace trait = kd4::trait;

namespace {

using trait::Pan, trait::RedFine;

// Rows 1 ... traits.size() shown with `traits`, every label and default filled, as the user left them.
EditingState withRows(const QList<int>& traits) {
    EditingState state;
    // The three counts start out equal, as they are after a count has been applied; tests then
    // change shownCount to create a difference.
    state.shownCount = state.walkCount = state.rowsShown = static_cast<int>(traits.size());
    for (int i = 0; i < traits.size(); ++i) {
        state.traits[i] = traits[i];
        state.labels[i] = "lbl" + std::to_string(i + 1);
        // Table traits get a locked box with "0", others an open box with "77", so the tests can
        // tell a lock that was kept from one that was never set.
        state.defaults[i] = {kd4::isTableTrait(traits[i]) ? "0" : "77", kd4::isTableTrait(traits[i])};
        state.pendingPages[i] = static_cast<std::uint8_t>(kd4::pendingCodeOf(traits[i]));
    }
    return state;
}

// Takes a channel number from 1. The lock is left out on purpose of the check, since a removed
// table channel stays locked while hidden.
bool isEmptyRow(const EditingState& state, int channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    return state.traits[i] == trait::None && state.labels[i].empty() && state.defaults[i].text.empty();
}

}  // namespace

// The rules of the fixture page's channel rows: the count box, the spinner, showing and removing
// rows, the default value, the name and the labels.
class TestChannelRows : public QObject {
    Q_OBJECT
private slots:
    // Text that is no whole number from 0 to 36 falls back to the spinner's last reading, 12,
    // rather than to the nearest limit: 37 gives 12, not 36.
    void countBoxText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");  // the spinner read 12 last
        QTest::newRow("number") << "5" << 5;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("maximum") << "36" << 36;
        QTest::newRow("leadingZero") << "07" << 7;
        QTest::newRow("aboveMaximum") << "37" << 12;
        // On the way to 40 the box held "4", a valid count. The fallback has to be the 12 passed
        // in, not the 4 left in shownCount.
        QTest::newRow("fortyLeavesLastReadNotFour") << "40" << 12;
        QTest::newRow("empty") << "" << 12;
        QTest::newRow("letters") << "1a" << 12;
        QTest::newRow("negative") << "-1" << 12;
        QTest::newRow("space") << " 5" << 12;
        // Too large for a 64-bit integer; it must be treated like 37 and not wrap round to some
        // valid count.
        QTest::newRow("hugeNumber") << "99999999999999999999" << 12;
    }
    void countBoxText() {
        QFETCH(QString, text);
        QFETCH(int, position);
        EditingState state = withRows(QList<int>(12, Pan));
        state.shownCount = 4;  // the box passed "4" on its way
        kd4::setCountBoxText(state, text.toStdString(), 12);
        QCOMPARE(state.shownCount, position);
        // Typing alone shows or removes no row.
        QCOMPARE(state.rowsShown, 12);
    }

    void applyCount_data() {
        QTest::addColumn<QList<int>>("traits");  // rows shown before
        QTest::addColumn<int>("count");
        // One flag per page. In these rows, removing Red or UV sets the first, Cyan, Magenta or
        // Color the second, and GoboWheel or Show the third.
        QTest::addColumn<QList<int>>("stale");  // stalePages afterwards
        QTest::newRow("showThreeFromNone") << QList<int>{} << 3 << QList<int>{0, 0, 0};
        QTest::newRow("removeTwoOfThree") << QList<int>{Pan, Pan, Pan} << 1 << QList<int>{0, 0, 0};
        // Channels 4 and 5 go, Red and GoboWheel, which marks the first and third page and leaves
        // the second alone.
        QTest::newRow("removeGoboAndRed")
            << QList<int>{Pan, Pan, Pan, int(trait::Red), int(trait::GoboWheel)} << 3 << QList<int>{1, 0, 1};
        QTest::newRow("removeUv") << QList<int>{Pan, int(trait::UV)} << 1 << QList<int>{1, 0, 0};
        QTest::newRow("removeColourWheel") << QList<int>{Pan, int(trait::Color)} << 1 << QList<int>{0, 1, 0};
        QTest::newRow("removeMagenta") << QList<int>{Pan, int(trait::Magenta)} << 1 << QList<int>{0, 1, 0};
        QTest::newRow("removeShow") << QList<int>{Pan, int(trait::Show)} << 1 << QList<int>{0, 0, 1};
        // RedFine marks no page, although Red does.
        QTest::newRow("removeFineTraitMarksNothing") << QList<int>{Pan, RedFine} << 1 << QList<int>{0, 0, 0};
        QTest::newRow("removeAll") << QList<int>{int(trait::Cyan), int(trait::Show)} << 0
                                   << QList<int>{0, 1, 1};
        // The Red row stays, so nothing is marked: a page goes stale through a removal, not
        // through the mere presence of its trait.
        QTest::newRow("sameCountChangesNothing")
            << QList<int>{Pan, int(trait::Red)} << 2 << QList<int>{0, 0, 0};
    }
    void applyCount() {
        QFETCH(QList<int>, traits);
        QFETCH(int, count);
        QFETCH(QList<int>, stale);
        EditingState state = withRows(traits);
        // A full copy taken before the change, against which the kept rows and the pending codes
        // are compared.
        const EditingState before = state;
        state.shownCount = count;
        kd4::applyChannelCount(state);

        QCOMPARE(state.walkCount, count);
        QCOMPARE(state.rowsShown, count);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(state.stalePages[i]), stale[i]);
        // Rows that existed before and still do. Going from 5 rows to 3 keeps 3; going from none
        // to 3 keeps 0, so channels 1 to 3 must be new, empty rows.
        const int kept = std::min<int>(count, static_cast<int>(traits.size()));
        for (int n = 1; n <= kd4::kChannelCount; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            if (n <= kept) {
                QCOMPARE(state.traits[i], before.traits[i]);
                QCOMPARE(state.labels[i], before.labels[i]);
                QCOMPARE(state.defaults[i], before.defaults[i]);
            } else {
                QVERIFY2(isEmptyRow(state, n), qPrintable(QStringLiteral("channel %1").arg(n)));
                // Checked for rows now on show. Hidden rows may still be locked, as
                // removedRowShownAgain demonstrates.
                if (n <= count) QVERIFY(!state.defaults[i].locked);
            }
            // Pending codes are never touched by the count.
            QCOMPARE(state.pendingPages[i], before.pendingPages[i]);
        }
    }

    // A removed table channel keeps its lock and pending code while hidden; shown again, its box
    // is open and its selector at "----------", and its pending code counts again.
    void removedRowShownAgain() {
        EditingState state = withRows({Pan, int(trait::Red)});
        state.shownCount = 1;
        kd4::applyChannelCount(state);
        // Removal clears the text "0" but not the lock.
        QCOMPARE(state.defaults[1], (kd4::DefaultBox{"", true}));
        QCOMPARE(int(state.pendingPages[1]), 1);
        state.shownCount = 2;
        kd4::applyChannelCount(state);
        // The lock is released when the row comes back, not when it goes.
        QCOMPARE(state.defaults[1], (kd4::DefaultBox{"", false}));
        QCOMPARE(state.traits[1], trait::None);
        QCOMPARE(int(state.pendingPages[1]), 1);
    }

    // The step stops at both ends: 0 minus 1 stays 0 and 36 plus 1 stays 36.
    void step_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("rows");
        QTest::newRow("up") << 3 << +1 << 4;
        QTest::newRow("down") << 3 << -1 << 2;
        QTest::newRow("noWrapBelowZero") << 0 << -1 << 0;
        QTest::newRow("noWrapAboveMaximum") << 36 << +1 << 36;
    }
    // Unlike typing, a step takes effect at once: shownCount and rowsShown both change without a
    // call to applyChannelCount.
    void step() {
        QFETCH(int, from);
        QFETCH(int, delta);
        QFETCH(int, rows);
        EditingState state = withRows(QList<int>(from, Pan));
        kd4::stepChannelCount(state, delta);
        QCOMPARE(state.shownCount, rows);
        QCOMPARE(state.rowsShown, rows);
    }

    // A count typed without Enter is where the spinner steps from.
    void stepFromTypedCount() {
        EditingState state = withRows({Pan});
        // One row is shown and 1 is the last reading, yet the step must start from the typed 12
        // and give 13, not 2.
        kd4::setCountBoxText(state, "12", 1);
        kd4::stepChannelCount(state, +1);
        QCOMPARE(state.rowsShown, 13);
    }

    // Same limit of 255 as for the value cells, with leading zeros kept. An emptied default stays
    // empty even with other rows around it; the "0" rule for cells does not apply here.
    void defaultValue_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("aboveMaximum") << "300"
                                      << "255";
        QTest::newRow("justAbove") << "256"
                                   << "255";
        QTest::newRow("maximum") << "255"
                                 << "255";
        QTest::newRow("leadingZerosKept") << "007"
                                          << "007";
        QTest::newRow("emptied") << ""
                                 << "";
    }
    void defaultValue() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        EditingState state = withRows({Pan, Pan});
        // Channel 2 is defaults[1]; the first row must keep its "77".
        kd4::editDefaultValue(state, 2, typed.toStdString());
        QCOMPARE(QString::fromStdString(state.defaults[1].text), kept);
        QCOMPARE(state.defaults[0].text, std::string("77"));
    }

    // The limits count bytes of the code page: a GBK character takes two.
    void nameAndLabelBytes_data() {
        // Raw bytes rather than QString: converting through QString would give UTF-8, where a
        // Chinese character takes three bytes instead of two, and the lengths would no longer
        // match.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("nameTaken");
        QTest::addColumn<bool>("labelTaken");
        // With these four bytes, adding "AB" makes 6, which still fits a label, and adding "ABC"
        // makes 7, which does not.
        const QByteArray twoChinese("\xC4\xE3\xBA\xC3");  // two characters, four bytes
        QTest::newRow("empty") << QByteArray() << true << true;
        QTest::newRow("sixLetters") << QByteArray("Spot 1") << true << true;
        QTest::newRow("sevenLetters") << QByteArray("Spot 12") << true << false;
        QTest::newRow("twoChinesePlusTwo") << (twoChinese + "AB") << true << true;
        QTest::newRow("twoChinesePlusThree") << (twoChinese + "ABC") << true << false;
        // Eight bytes are the most a name takes, and six the most a label takes; nine letters
        // below fail both.
        QTest::newRow("fourChinese") << (twoChinese + twoChinese) << true << false;
        QTest::newRow("nineLetters") << QByteArray("ABCDEFGHI") << false << false;
    }
    void nameAndLabelBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, nameTaken);
        QFETCH(bool, labelTaken);
        EditingState state = withRows({Pan});
        state.fixtureName = "old";
        // A refused edit returns false and leaves the old text whole; it is not cut to fit.
        QCOMPARE(kd4::editFixtureName(state, bytes.toStdString()), nameTaken);
        QCOMPARE(state.fixtureName, nameTaken ? bytes.toStdString() : std::string("old"));
        QCOMPARE(kd4::editLabel(state, 1, bytes.toStdString()), labelTaken);
        QCOMPARE(state.labels[0], labelTaken ? bytes.toStdString() : std::string("lbl1"));
    }

    // "----------" is filled in longer than a label may be typed; it can be shortened step by step,
    // never lengthened.
    void longFilledLabel_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("taken");
        // Nine characters are still over the limit of six, but fewer than the ten there now, so
        // the edit is taken. Without this, a user could not delete the filled text one character
        // at a time.
        QTest::newRow("oneDeleted") << "---------" << true;
        QTest::newRow("allButSixDeleted") << "------" << true;
        // Ten characters replace ten: over the limit and no shorter, so it is refused even though
        // the length does not grow.
        QTest::newRow("sameLengthChanged") << "-----x----" << false;
        QTest::newRow("oneAdded") << "----------x" << false;
        QTest::newRow("replacedByShortText") << "Spot" << true;
    }
    void longFilledLabel() {
        QFETCH(QString, edited);
        QFETCH(bool, taken);
        EditingState state = withRows({0});
        // Set directly, because editLabel would refuse a text of this length over the short label
        // from withRows.
        state.labels[0] = "----------";
        QCOMPARE(kd4::editLabel(state, 1, edited.toStdString()), taken);
        QCOMPARE(QString::fromStdString(state.labels[0]), taken ? edited : QStringLiteral("----------"));
    }
};

QTEST_GUILESS_MAIN(TestChannelRows)
#include "tst_channel_rows.moc"
