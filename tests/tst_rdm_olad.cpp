/*
 * Runs the RDM reader, the conversion to a profile and the command line tool against an olad
 * started for this test, and compares what comes back with known fixtures. The test functions
 * share one olad and one reader, so what is set on a fixture outlives the function that set it. Qt
 * Test calls the functions in the order they are declared, and two things rest on that: the start
 * address is back at 1 before the tool's list expects it, and olad is stopped in the last
 * function.
 */
#include <QtTest>

#include "core/fixture/trait_catalogue.h"
#include "import/definition_conversion.h"
#include "import/rdm_definition.h"
#include "olad/olad_server.h"
#include "tool_run.h"

using kd4::test::OladServer;
using namespace kd4;

namespace {

constexpr char kMovingLight[] = "7a70:ffffff02";
constexpr char kE137Dimmer[] = "7a70:ffffff03";

// Gives an empty text for success and the message for a failure, so one comparison checks both the
// outcome and its wording, and a failed check prints the reason.
template <typename T>
QString problemText(const Result<T>& result) {
    return result ? QString() : QString::fromStdString(result.message());
}

}  // namespace

// RDM through a private olad whose Dummy port answers as six fixtures do.
class TestRdmOlad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the test functions too, so a machine without olad reports a
        // skip and not a row of failures.
        if (const std::optional<QString> reason = OladServer::missing())
            QSKIP(qPrintable(QStringLiteral("RDM against olad not tested: ") + *reason));
        const std::optional<QString> failure = olad_.start(1, true);
        QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    }

    void listsEveryFixtureOfTheUniverse() {
        const auto listed = reader_.list(olad_.target());
        QVERIFY2(problemText(listed).isEmpty(), qPrintable(problemText(listed)));
        const auto& fixtures = listed.value();
        QCOMPARE(fixtures.size(), std::size_t(6));
        const auto light = std::find_if(fixtures.begin(), fixtures.end(),
                                        [](const RdmListedFixture& f) { return f.uid == kMovingLight; });
        QVERIFY(light != fixtures.end());
        QCOMPARE(light->model, std::string("OLA Moving Light"));
        QCOMPARE(light->manufacturer, std::string("Open Lighting Project"));
        QCOMPARE(light->personality, (RdmPersonality{1, 17, "Full"}));
        QCOMPARE(light->info.personalityCount, 4);
    }

    // The moving light's profile: each slot's trait from its slot info, its default as reported.
    void makesTheProfileOfTheMovingLight() {
        const auto read = reader_.read(olad_.target(), kMovingLight, 0);
        QVERIFY2(problemText(read).isEmpty(), qPrintable(problemText(read)));
        const RdmFixture& fixture = read.value();
        QCOMPARE(fixture.personalitySlots.size(), std::size_t(17));
        QCOMPARE(fixture.personalitySlots[0].description, std::string("Intensity Coarse"));
        const auto converted = convertFixture(fixture);
        QVERIFY(converted.ok());
        const Profile& profile = converted.value().profile;
        using namespace trait;
        // One entry a slot, in slot order: 6 + 6 + 5 = 17, the footprint of personality 1. Entry 3
        // is Pan, which the check of channel 3 further down relies on.
        const QList<int> traits{Dimmer,     DimmerFine,   Generic,    Pan,     PanTiltSpeed, Tilt,
                                Generic,    GoboWheel,    GoboRotate, Prism,   GoboRotate,   Effect,
                                GoboRotate, PanTiltSpeed, Generic,    Generic, Generic};
        QList<int> gotTraits;
        for (const ProfileChannel& channel : profile.channels)
            gotTraits << channel.trait;
        QCOMPARE(gotTraits, traits);
        // Channel i is compared with slot i, so the conversion has to keep one channel per slot in
        // the same order. The index stays in range because both sizes have been checked as 17 by
        // now. A slot without a reported default is passed over.
        for (std::size_t i = 0; i < profile.channels.size(); ++i) {
            const std::optional<int> reported = fixture.personalitySlots[i].defaultValue;
            if (reported) QCOMPARE(profile.channels[i].defaultValue, *reported);
        }
        // The loop would also pass if no slot reported a default; this line needs a real value to
        // arrive.
        QCOMPARE(profile.channels[3].defaultValue, 127);
    }

    // A fixture that refuses slot info still gives its footprint.
    void aFixtureWithoutSlotInfoGivesItsFootprint() {
        const auto read = reader_.read(olad_.target(), kE137Dimmer, 0);
        QVERIFY2(problemText(read).isEmpty(), qPrintable(problemText(read)));
        const RdmFixture& fixture = read.value();
        QVERIFY(!fixture.slotInfoGiven);
        QCOMPARE(fixture.personality.footprint, 12);
    }

    // Another personality is set for the read and set back after it.
    void readsAnotherPersonalityAndSetsItBack() {
        // The last argument picks the personality to read, and 0 takes the one the fixture is in.
        // The second read uses 0, so its number 1 shows that the first read has set the fixture
        // back from 2.
        const auto read = reader_.read(olad_.target(), kMovingLight, 2);
        QVERIFY2(problemText(read).isEmpty(), qPrintable(problemText(read)));
        QCOMPARE(read->personality.description, std::string("Basic"));
        QCOMPARE(read->personalitySlots.size(), std::size_t(5));
        const auto again = reader_.read(olad_.target(), kMovingLight, 0);
        QCOMPARE(again->personality.number, 1);
        QCOMPARE(problemText(reader_.read(olad_.target(), kMovingLight, 9)),
                 QStringLiteral("the fixture has personalities 1 to 4, not 9"));
    }

    void setsTheStartAddress_data() {
        // With 17 channels the last start is 512 - 17 + 1 = 496, which ends on channel 512. A
        // start of 497 would end on 513, so it is refused, as is 0, since addresses count from 1.
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fits") << 100 << QString();
        QTest::newRow("lastThatFits") << 496 << QString();
        QTest::newRow("pastTheUniverse") << 497 << "a fixture of 17 channels starts at 1 to 496, not 497";
        QTest::newRow("zero") << 0 << "a fixture of 17 channels starts at 1 to 496, not 0";
    }
    void setsTheStartAddress() {
        QFETCH(int, address);
        QFETCH(QString, problem);
        const auto set = reader_.setStartAddress(olad_.target(), kMovingLight, address);
        QCOMPARE(problemText(set), problem);
        if (problem.isEmpty()) QCOMPARE(set.value(), address);
        // Puts the address back to 1 for the functions that follow; toolListsAndImports expects
        // "address 1" in the list.
        QCOMPARE(problemText(reader_.setStartAddress(olad_.target(), kMovingLight, 1)), QString());
    }

    // The tool: one line per fixture, a profile written as the editor makes it, exit 0, 1 or 2.
    void toolListsAndImports() {
        const QString server = QStringLiteral("127.0.0.1:%1").arg(olad_.port());
        const ToolRun listed = tool({"rdm", "list", "--universe", "1", "--server", server});
        QCOMPARE(listed.status, 0);
        QVERIFY2(listed.out.contains(QStringLiteral(
                     "7a70:ffffff02: Open Lighting Project OLA Moving Light (address 1, 17 channels, "
                     "personality 1 of 4: Full)\n")),
                 qPrintable(listed.out));
        QCOMPARE(listed.out.count(u'\n'), 6);

        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("light.LDF"));
        // Kept in a variable because the same command runs twice: first to write the file, then to
        // meet the file it wrote. The second run still ends with 0 and names --force on the error
        // output.
        const QStringList import{"rdm",      "import", kE137Dimmer, "--universe", "1",
                                 "--server", server,   "-o",        out};
        const ToolRun made = tool(import);
        QCOMPARE(made.status, 0);
        QCOMPARE(made.err,
                 QStringLiteral("%1: the fixture gives no slot info: its 12 channels are Generic Channels\n")
                     .arg(kE137Dimmer));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("CHANNEL  12\r\n"));
        const ToolRun kept = tool(import);
        QCOMPARE(kept.status, 0);
        QCOMPARE(kept.err, out + QStringLiteral(" exists; --force replaces it\n"));
    }

    // Wrong arguments end with status 2 and a hint to --help; a server that cannot be reached ends
    // with 1 and no hint.
    void toolRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("noAction")
            << QStringList{"rdm"} << 2
            << "kd4-profile-tool: rdm takes list or import\nTry 'kd4-profile-tool --help'.\n";
        QTest::newRow("importWithoutOutput")
            << QStringList{"rdm", "import", kMovingLight} << 2
            << "kd4-profile-tool: rdm import needs -o OUT.LDF\nTry 'kd4-profile-tool --help'.\n";
        QTest::newRow("listWithAddress")
            << QStringList{"rdm", "list", "--address", "1"} << 2
            << "kd4-profile-tool: rdm takes --universe, --server, --personality, -o and --force\nTry "
               "'kd4-profile-tool --help'.\n";
        QTest::newRow("noOlad") << QStringList{"rdm", "list", "--server", "127.0.0.1:1"} << 1
                                << "cannot reach olad at 127.0.0.1:1\n";
    }
    void toolRefuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, err);
        const ToolRun run = tool(arguments);
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
    }

    void refusesWhatIsNoUid() {
        QCOMPARE(problemText(reader_.read(olad_.target(), "moving light", 0)),
                 QStringLiteral("\"moving light\" is no RDM UID (it looks like 7a70:ffffff02)"));
    }

    // olad that stops answering: the read ends with a message, never half applied.
    void oladGoneEndsTheRead() {
        // olad is resumed before the result is compared, because a failed QCOMPARE leaves the
        // function at once and would leave olad paused. Stopping it afterwards gives the other
        // error: no connection instead of no answer. Later functions would have no server, so this
        // one stays last.
        olad_.pause();
        const auto read = reader_.read(olad_.target(), kMovingLight, 0);
        olad_.resume();
        QCOMPARE(problemText(read), QStringLiteral("DEVICE_INFO: no answer in time"));
        olad_.stop();
        QVERIFY(problemText(reader_.list(olad_.target()))
                    .startsWith(QStringLiteral("cannot reach olad at 127.0.0.1:")));
    }

private:
    // Members are initialised in the order of declaration: readerObject_ has to stand before
    // reader_, which refers to the object it owns.
    OladServer olad_;
    std::unique_ptr<kd4::RdmReader> readerObject_ = kd4::test::olaRdmReader();
    kd4::RdmReader& reader_ = *readerObject_;
};

QTEST_GUILESS_MAIN(TestRdmOlad)
#include "tst_rdm_olad.moc"
