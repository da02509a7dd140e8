/*
 * Checks two functions of the output settings: the one that turns four typed texts into a target
 * and start address or a refusal, and the one that words the status line. Each test is a pair of
 * slots, where Qt Test runs the `_data` slot first to fill a table and then calls the test slot
 * once per row. Both tests pass the first entry of `kd4::outputKinds()`, so the expected texts are
 * those of that kind. Messages are compared whole, so any change of wording must be made here too.
 */
#include <QtTest>

#include "core/live/output_settings.h"

using kd4::OutputFields;
using kd4::OutputSettings;
using kd4::OutputStatus;
using Kind = OutputStatus::Kind;

// Lets `Kind` be a column type of the test table, where cells are kept as metatype values. The
// macro has to stand outside any namespace and ahead of the first `addColumn<Kind>`.
Q_DECLARE_METATYPE(Kind)

namespace {

// The inner braces fill the target (host, port, universe) and the outer ones add the start
// address, so the order of the arguments here follows the order of the members.
OutputSettings settings(std::string host, std::uint16_t port, std::uint32_t universe, int address) {
    return {{std::move(host), port, universe}, address};
}

}  // namespace

class TestOutputSettings : public QObject {
    Q_OBJECT

private slots:
    // The first four columns hold raw text as typed, while `channels` is the size of the fixture
    // to be placed. Refused rows spoil one field each and keep the others valid, so the expected
    // message can come from one rule only.
    void readsFields_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("universe");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("refusal");  // empty: taken
        const QString none;
        QTest::newRow("defaults") << "localhost"
                                  << "9010"
                                  << "1"
                                  << "1" << 17 << none;
        // Blanks before or after a field are expected to be dropped, in all four fields. Universe
        // 0 is also the lowest one taken.
        QTest::newRow("spacesAroundFields") << " 10.0.0.2 "
                                            << " 9010"
                                            << "0 "
                                            << " 12 " << 17 << none;
        // Zeros in front do not switch to octal: "0012" must give 12, not 10.
        QTest::newRow("leadingZeros") << "localhost"
                                      << "09010"
                                      << "007"
                                      << "0012" << 17 << none;
        // 4294967295 is the largest value of the 32-bit universe, and port 1 is the lowest port
        // taken.
        QTest::newRow("lastUniverse") << "localhost"
                                      << "1"
                                      << "4294967295"
                                      << "1" << 1 << none;
        QTest::newRow("lastPort") << "localhost"
                                  << "65535"
                                  << "1"
                                  << "1" << 1 << none;
        // The last channel lands exactly on the end: 496 + 17 - 1 = 512.
        QTest::newRow("fixtureEndsAt512") << "localhost"
                                          << "9010"
                                          << "1"
                                          << "496" << 17 << none;
        // With no channels there is nothing to fit, so even the highest start address is taken.
        QTest::newRow("noChannelsAt512") << "localhost"
                                         << "9010"
                                         << "1"
                                         << "512" << 0 << none;
        // A larger fixture moves the limit down: 477 + 36 - 1 = 512. The row `36ChannelsAt478`
        // tests the step beyond it.
        QTest::newRow("36ChannelsAt477") << "localhost"
                                         << "9010"
                                         << "1"
                                         << "477" << 36 << none;
        // The tab shows that other white space than blanks is dropped too.
        QTest::newRow("hostWithSpacesAround") << "  localhost\t"
                                              << "9010"
                                              << "1"
                                              << "1" << 17 << none;
        QTest::newRow("hostAddressWithSpacesAround") << " 192.168.1.20  "
                                                     << "9010"
                                                     << "1"
                                                     << "1" << 17 << none;
        // One text serves every refused host, whatever is wrong with it.
        const QString hostRefusal =
            QStringLiteral("The OLA server must be an IPv4 address (such as 192.168.1.20) or localhost.");
        // The host consists of blanks only, so it counts as empty once they are dropped.
        QTest::newRow("emptyHost") << "  "
                                   << "9010"
                                   << "1"
                                   << "1" << 17 << hostRefusal;
        // A well-formed name other than localhost is refused from its text alone.
        QTest::newRow("hostNameLookedUpNever") << "olad.example"
                                               << "9010"
                                               << "1"
                                               << "1" << 17 << hostRefusal;
        // Some address parsers, such as `inet_aton`, read three parts as a short form of 10.0.0.2.
        // Here exactly four parts are required.
        QTest::newRow("hostThreeParts") << "10.0.2"
                                        << "9010"
                                        << "1"
                                        << "1" << 17 << hostRefusal;
        QTest::newRow("hostFiveParts") << "10.0.0.2.1"
                                       << "9010"
                                       << "1"
                                       << "1" << 17 << hostRefusal;
        QTest::newRow("hostPartAbove255") << "10.0.256.1"
                                          << "9010"
                                          << "1"
                                          << "1" << 17 << hostRefusal;
        QTest::newRow("hostEmptyPart") << "10..0.1"
                                       << "9010"
                                       << "1"
                                       << "1" << 17 << hostRefusal;
        QTest::newRow("hostTrailingDot") << "10.0.0.1."
                                         << "9010"
                                         << "1"
                                         << "1" << 17 << hostRefusal;
        // The expected refusal is the fixed text, so nothing of the typed markup is repeated in
        // the message.
        QTest::newRow("hostMarkup") << "<b>10.0.0.1</b>"
                                    << "9010"
                                    << "1"
                                    << "1" << 17 << hostRefusal;
        QTest::newRow("emptyPort") << "localhost"
                                   << ""
                                   << "1"
                                   << "1" << 17 << "The port must be a number from 1 to 65535.";
        QTest::newRow("portZero") << "localhost"
                                  << "0"
                                  << "1"
                                  << "1" << 17 << "The port must be a number from 1 to 65535.";
        // One above the 16-bit maximum. Cut down to 16 bits it would become 0, so the range has to
        // be judged on the wider number.
        QTest::newRow("portTooLarge") << "localhost"
                                      << "65536"
                                      << "1"
                                      << "1" << 17 << "The port must be a number from 1 to 65535.";
        QTest::newRow("universeNegative")
            << "localhost"
            << "9010"
            << "-1"
            << "1" << 17 << "The universe must be a number from 0 to 4294967295.";
        // This is 2 to the power 32. Narrowed to 32 bits it would turn into 0, which is a valid
        // universe, and the mistake would go unnoticed.
        QTest::newRow("universeTooLarge")
            << "localhost"
            << "9010"
            << "4294967296"
            << "1" << 17 << "The universe must be a number from 0 to 4294967295.";
        // Too long even for a 64-bit integer, so a conversion that overflows must end in the same
        // refusal as a number just out of range.
        QTest::newRow("universeHuge") << "localhost"
                                      << "9010"
                                      << "99999999999999999999999"
                                      << "1" << 17 << "The universe must be a number from 0 to 4294967295.";
        QTest::newRow("universeNotANumber")
            << "localhost"
            << "9010"
            << "one"
            << "1" << 17 << "The universe must be a number from 0 to 4294967295.";
        QTest::newRow("addressEmpty") << "localhost"
                                      << "9010"
                                      << "1"
                                      << "" << 17 << "The start address must be a number from 1 to 512.";
        QTest::newRow("addressZero") << "localhost"
                                     << "9010"
                                     << "1"
                                     << "0" << 17 << "The start address must be a number from 1 to 512.";
        // With 0 channels the rule about fitting has nothing to object to, so this row tests the
        // upper bound of the address by itself.
        QTest::newRow("address513") << "localhost"
                                    << "9010"
                                    << "1"
                                    << "513" << 0 << "The start address must be a number from 1 to 512.";
        // Qt's `toInt` would accept "+5" as 5, but a field may hold digits only, apart from the
        // blanks around them.
        QTest::newRow("addressWithSign") << "localhost"
                                         << "9010"
                                         << "1"
                                         << "+5" << 17 << "The start address must be a number from 1 to 512.";
        // The address itself is in range, but 497 + 17 - 1 = 513 runs one past the end. The
        // message names the last start that works: 512 - 17 + 1 = 496.
        QTest::newRow("fixtureOneTooFar")
            << "localhost"
            << "9010"
            << "1"
            << "497" << 17
            << "The fixture's 17 channels do not fit at address 497: the last start address for them is 496.";
        QTest::newRow("36ChannelsAt478")
            << "localhost"
            << "9010"
            << "1"
            << "478" << 36
            << "The fixture's 36 channels do not fit at address 478: the last start address for them is 477.";
    }
    // The expected values are derived from the typed texts with Qt's own trimming and base 10
    // conversion, so rows that are taken need no separate columns for the results.
    void readsFields() {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, universe);
        QFETCH(QString, address);
        QFETCH(int, channels);
        QFETCH(QString, refusal);
        const auto read = kd4::readOutputFields(
            kd4::outputKinds().front(),
            {host.toStdString(), port.toStdString(), universe.toStdString(), address.toStdString()},
            channels);
        // `ok()` is verified before the value or the message is read, since a failed `QVERIFY`
        // leaves the slot at once.
        if (refusal.isEmpty()) {
            QVERIFY(read.ok());
            const OutputSettings& taken = read.value();
            QCOMPARE(QString::fromStdString(taken.target.host), host.trimmed());
            QCOMPARE(taken.target.port, port.trimmed().toUShort());
            QCOMPARE(taken.target.universe, universe.trimmed().toUInt());
            QCOMPARE(taken.address, address.trimmed().toInt());
        } else {
            QVERIFY(!read.ok());
            QCOMPARE(QString::fromStdString(read.message()), refusal);
        }
    }

    // Host, port and universe are not columns: `statusLine` fixes them at localhost, 9010 and 1,
    // which is where those parts of the expected texts come from.
    void statusLine_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mergeSwitched");
        QTest::newRow("off") << Kind::Off << "" << 1 << 17 << "Not sending" << false;
        QTest::newRow("connecting") << Kind::Connecting << "" << 1 << 17
                                    << "Connecting to olad at localhost:9010" << false;
        // The range includes both ends, so the last address is 1 + 17 - 1 = 17. The dash in the
        // text is an en dash, not a hyphen.
        QTest::newRow("sendingRange")
            << Kind::Sending << "" << 1 << 17 << "Sending to universe 1, addresses 1–17" << false;
        QTest::newRow("sendingToTheEnd")
            << Kind::Sending << "" << 477 << 36 << "Sending to universe 1, addresses 477–512" << false;
        // A single channel gets the singular wording without a range, instead of "addresses 9–9".
        QTest::newRow("sendingOneChannel")
            << Kind::Sending << "" << 9 << 1 << "Sending to universe 1, address 9" << false;
        // The range formula would give 9–8 for an empty fixture, so this case needs its own
        // sentence.
        QTest::newRow("sendingNoChannels")
            << Kind::Sending << "" << 9 << 0 << "Sending to universe 1: the fixture has no channels" << false;
        QTest::newRow("unreachable") << Kind::Unreachable << "connection refused" << 1 << 17
                                     << "Cannot reach olad at localhost:9010: connection refused" << false;
        QTest::newRow("notAnswering")
            << Kind::NotAnswering << "" << 1 << 17 << "olad at localhost:9010 does not answer" << false;
        QTest::newRow("refused") << Kind::Refused << "no such universe" << 1 << 17
                                 << "olad refused the frame: no such universe" << false;
        // The note on the merge follows the usual range, here 100 + 16 - 1 = 115. The next two
        // rows raise the same flag in other states and expect no note.
        QTest::newRow("sendingMergeSwitched")
            << Kind::Sending << "" << 100 << 16
            << "Sending to universe 1, addresses 100–115 (universe switched to HTP merge until Send is off)"
            << true;
        QTest::newRow("unreachableSaysNothingOfTheMerge")
            << Kind::Unreachable << "connection refused" << 1 << 17
            << "Cannot reach olad at localhost:9010: connection refused" << true;
        QTest::newRow("offMergeSwitchedSaysNothingOfIt")
            << Kind::Off << "" << 1 << 17 << "Not sending" << true;
    }
    // The start address travels inside the settings, while the channel count is a separate
    // argument. The braced status is filled by position: kind, reason, merge flag.
    void statusLine() {
        QFETCH(Kind, kind);
        QFETCH(QString, reason);
        QFETCH(int, address);
        QFETCH(int, channels);
        QFETCH(QString, text);
        QFETCH(bool, mergeSwitched);
        QCOMPARE(QString::fromStdString(kd4::statusText(kd4::outputKinds().front(),
                                                        {kind, reason.toStdString(), mergeSwitched},
                                                        settings("localhost", 9010, 1, address), channels)),
                 text);
    }
};

// Runs the tests under a `QCoreApplication`, so no display is needed. The include after it brings
// in the moc output, which a `Q_OBJECT` class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestOutputSettings)
#include "tst_output_settings.moc"
