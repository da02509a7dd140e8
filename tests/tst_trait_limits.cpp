/*
 * Checks the search for broken trait limits, where firstLimitBreak returns the first break and
 * limitBreaks the whole list, against tables of channel lists. QTest runs a _data slot first and
 * then calls the slot of the same name once per row; that slot fetches the columns, copies the
 * QList into the std::vector the search takes and compares what comes back. Expected positions are
 * zero-based, so the first channel is index 0.
 */
#include <QtTest>

#include "channel_setup.h"
#include "core/fixture/trait_catalogue.h"
#include "core/fixture/trait_limits.h"

namespace trait = kd4::trait;
using kd4::OtherKindSeen;
// QTest can only hold column values of a known metatype, so the enum is registered before
// addColumn and QFETCH use it. The macro specialises a Qt template and so stands outside every
// namespace.
Q_DECLARE_METATYPE(OtherKindSeen)

namespace {

const QString kLimit = QString::fromLatin1(kd4::kTraitLimitMessage);
const QString kRgbCmy = QString::fromLatin1(kd4::kRgbWithCmyMessage);
const QString kColourTotal = QString::fromLatin1(kd4::kColourTotalMessage);

}  // namespace

// The limit rule that the trait handler, Save and the import share: which channel breaks which
// limit first, and how its callers' ways of seeing RGB beside CMY differ.
class TestTraitLimits : public QObject {
    Q_OBJECT
private slots:
    void firstBreak_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<OtherKindSeen>("otherKind");
        QTest::addColumn<int>("unseen");  // -1: every channel is seen
        QTest::addColumn<int>("index");   // -1: no limit broken
        QTest::addColumn<QString>("message");
        const auto anywhere = OtherKindSeen::Anywhere;
        const auto before = OtherKindSeen::Before;

        QTest::newRow("nothing") << QList<int>{} << anywhere << -1 << -1 << "";
        QTest::newRow("fourPan") << repeated(trait::Pan, 4) << anywhere << -1 << -1 << "";
        QTest::newRow("fifthPan") << repeated(trait::Pan, 5) << anywhere << -1 << 4 << kLimit;
        // Gobo wheels have a limit of their own: five pass here where a fifth Pan is refused, and
        // the sixth, at index 5, breaks it.
        QTest::newRow("fifthGobo") << repeated(trait::GoboWheel, 5) << anywhere << -1 << -1 << "";
        QTest::newRow("sixthGobo") << repeated(trait::GoboWheel, 6) << anywhere << -1 << 5 << kLimit;
        QTest::newRow("manyGeneric") << repeated(trait::Generic, 36) << anywhere << -1 << -1 << "";
        QTest::newRow("manyNone") << repeated(trait::None, 36) << anywhere << -1 << -1 << "";
        QTest::newRow("noItemShownIsGeneric")
            << repeated(trait::NoItemShown, 36) << anywhere << -1 << -1 << "";
        QTest::newRow("twentyFourColours") << fourOfEachMixColour() << anywhere << -1 << -1 << "";
        QTest::newRow("twentyFifthColour")
            << fourOfEachMixColour() + QList<int>{trait::Color} << anywhere << -1 << 24 << kColourTotal;
        // The added Red at index 24 is both the 25th colour and a fifth Red. Only one break is
        // returned, and the colour total is the one told.
        QTest::newRow("colourTotalBeforeTraitLimit")
            << fourOfEachMixColour() + QList<int>{trait::Red} << anywhere << -1 << 24 << kColourTotal;
        QTest::newRow("fineTraitsAreNotRgbOrCmy")
            << QList<int>{trait::RedFine, trait::CyanFine} << anywhere << -1 << -1 << "";
        QTest::newRow("wheelBesideRgb") << QList<int>{trait::Red, trait::Color} << anywhere << -1 << -1 << "";

        // Save: RGB beside CMY in either order, found at the first channel of either kind.
        QTest::newRow("anywhereCmyFirst")
            << QList<int>{trait::Pan, trait::Cyan, trait::Red} << anywhere << -1 << 1 << kRgbCmy;
        QTest::newRow("anywhereRgbFirst")
            << QList<int>{trait::Red, trait::Pan, trait::Yellow} << anywhere << -1 << 0 << kRgbCmy;
        // The import: the kind that comes first stays, the other breaks the rule.
        QTest::newRow("beforeCmyFirst")
            << QList<int>{trait::Pan, trait::Cyan, trait::Red} << before << -1 << 2 << kRgbCmy;
        QTest::newRow("beforeRgbFirst")
            << QList<int>{trait::Red, trait::Pan, trait::Yellow} << before << -1 << 2 << kRgbCmy;
        // The trait handler: the changed channel meets the other kind when the walk reaches it, so
        // that a limit broken between the two is told first.
        QTest::newRow("unseenChannelMetWhenReached")
            << QList<int>{trait::Red, trait::Pan, trait::Cyan} << anywhere << 2 << 2 << kRgbCmy;
        // Red is at 0, the Pans at 1 to 5 and the unseen Cyan at 6. Red does not see the Cyan
        // ahead, so the walk goes on to the fifth Pan at index 5 and reports that; with nothing
        // unseen, as in the next row, it stops at 0.
        QTest::newRow("unseenChannelLetsEarlierLimitWin")
            << QList<int>{trait::Red} + repeated(trait::Pan, 5) + QList<int>{trait::Cyan} << anywhere << 6
            << 5 << kLimit;
        QTest::newRow("seenChannelBreaksAtTheFirstKind")
            << QList<int>{trait::Red} + repeated(trait::Pan, 5) + QList<int>{trait::Cyan} << anywhere << -1
            << 0 << kRgbCmy;
        QTest::newRow("unseenChannelStillMeetsOthers")
            << QList<int>{trait::Pan, trait::Cyan, trait::Red} << anywhere << 0 << 1 << kRgbCmy;
    }
    void firstBreak() {
        QFETCH(QList<int>, traits);
        QFETCH(OtherKindSeen, otherKind);
        QFETCH(int, unseen);
        QFETCH(int, index);
        QFETCH(QString, message);
        kd4::LimitWalk walk{otherKind, std::nullopt};
        if (unseen >= 0) walk.unseen = static_cast<std::size_t>(unseen);
        const std::vector<int> walked(traits.begin(), traits.end());
        const std::optional<kd4::LimitBreak> broken = kd4::firstLimitBreak(walked, walk);
        QCOMPARE(broken.has_value(), index >= 0);
        // Rows that expect no break end here, since an empty optional must not be dereferenced;
        // their message column is not compared.
        if (!broken) return;
        QCOMPARE(static_cast<int>(broken->index), index);
        QCOMPARE(QString::fromLatin1(broken->message), message);
    }

    // Save lists every limit broken: each once, at its first break, in channel order.
    void everyBreak_data() {
        QTest::addColumn<QList<int>>("traits");
        QTest::addColumn<QStringList>("breaks");  // "index message"
        const auto at = [](int index, const QString& message) {
            return QString::number(index) + ' ' + message;
        };

        QTest::newRow("none") << repeated(trait::Pan, 4) << QStringList{};
        QTest::newRow("oneLimitOnce") << repeated(trait::Pan, 7) << QStringList{at(4, kLimit)};
        QTest::newRow("eachTraitItsOwn") << repeated(trait::Pan, 5) + repeated(trait::Tilt, 5)
                                         << QStringList{at(4, kLimit), at(9, kLimit)};
        QTest::newRow("rgbBesideCmyOnce") << QList<int>{trait::Cyan, trait::Red, trait::Green, trait::Magenta}
                                          << QStringList{at(0, kRgbCmy)};
        // The one added Cyan causes both breaks, but they are listed apart: RGB beside CMY at the
        // first channel of either kind, index 0, and the colour total at the 25th colour, index
        // 24.
        QTest::newRow("twoLimitsAtOneChannel") << fourOfEachMixColour() + QList<int>{trait::Cyan}
                                               << QStringList{at(0, kRgbCmy), at(24, kColourTotal)};
        // The Pans take indices 0 to 4, the 24 mix colours 5 to 28 and Yellow 29, so the fifth
        // Pan, the first RGB channel and the 25th colour give the three breaks in that order.
        QTest::newRow("everyKindInChannelOrder")
            << repeated(trait::Pan, 5) + fourOfEachMixColour() + QList<int>{trait::Yellow}
            << QStringList{at(4, kLimit), at(5, kRgbCmy), at(29, kColourTotal)};
    }
    void everyBreak() {
        QFETCH(QList<int>, traits);
        QFETCH(QStringList, breaks);
        const std::vector<int> walked(traits.begin(), traits.end());
        QStringList found;
        for (const kd4::LimitBreak& broken : kd4::limitBreaks(walked))
            found << QString::number(broken.index) + ' ' + QString::fromLatin1(broken.message);
        QCOMPARE(found, breaks);
    }
};

// The rule works on plain numbers, so a QCoreApplication without a display is enough. The moc
// include has to follow because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestTraitLimits)
#include "tst_trait_limits.moc"
