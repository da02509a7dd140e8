/*
 * Checks the functions that turn the bytes of RDM answers into values, and the choice of a trait
 * for each slot, with no olad and no network. The trait tests build a SLOT_INFO answer with
 * slotInfo, read it with parseSlotInfo and pass each slot together with the whole list to
 * traitOfSlot, since a secondary slot gets its trait through the slot it serves. The other tests
 * feed short byte lists straight to one parser and check both the value read and the cases that
 * give nothing.
 */
#include <QtTest>

#include "core/fixture/trait_catalogue.h"
#include "core/rdm/e120.h"
#include "core/rdm/rdm_answers.h"
#include "core/rdm/rdm_slot_traits.h"

using namespace kd4;
using Bytes = std::vector<std::uint8_t>;

// Lets QTest::addColumn and QFETCH carry Bytes. The macro has to stand at global scope, outside
// the namespace below.
Q_DECLARE_METATYPE(Bytes)

namespace {

// SLOT_INFO's data: five bytes a slot.
Bytes slotInfo(std::initializer_list<std::tuple<int, std::uint8_t, int>> slotList) {
    Bytes data;
    for (const auto& [offset, type, id] : slotList) {
        // Offset and id go out high byte first: offset 512 becomes 2, 0. For a primary slot the id
        // is its slot definition, for a secondary one the offset of the slot it serves.
        const std::uint8_t bytes[] = {std::uint8_t(offset >> 8), std::uint8_t(offset), type,
                                      std::uint8_t(id >> 8), std::uint8_t(id)};
        data.insert(data.end(), std::begin(bytes), std::end(bytes));
    }
    return data;
}

constexpr std::uint8_t kPrimary = e120::slot_type::Primary;
constexpr std::uint8_t kFine = e120::slot_type::Fine;

}  // namespace

class TestRdmSlots : public QObject {
    Q_OBJECT
private slots:
    // Each slot's trait from its slot definition, or from the primary slot it serves.
    void traitOfEachSlot_data() {
        QTest::addColumn<Bytes>("info");
        QTest::addColumn<QList<int>>("traits");
        using namespace e120::slot;
        using namespace e120::slot_type;
        namespace t = trait;
        QTest::newRow("intensityAndItsFine")
            << slotInfo({{0, kPrimary, Intensity}, {1, kFine, 0}}) << QList<int>{t::Dimmer, t::DimmerFine};
        QTest::newRow("panTiltWithFinesAndSpeed")
            << slotInfo(
                   {{0, kPrimary, Pan}, {1, kFine, 0}, {2, kPrimary, Tilt}, {3, kFine, 2}, {4, Speed, 0}})
            << QList<int>{t::Pan, t::PanFine, t::Tilt, t::TiltFine, t::PanTiltSpeed};
        QTest::newRow("colourMixers") << slotInfo({{0, kPrimary, ColorAddRed},
                                                   {1, kPrimary, ColorAddGreen},
                                                   {2, kPrimary, ColorAddBlue},
                                                   {3, kPrimary, ColorAddWhite},
                                                   {4, kPrimary, ColorAddAmber},
                                                   {5, kPrimary, ColorSubUv}})
                                      << QList<int>{t::Red, t::Green, t::Blue, t::White, t::Amber, t::UV};
        QTest::newRow("cmyAndWheel") << slotInfo({{0, kPrimary, ColorSubCyan},
                                                  {1, kPrimary, ColorSubMagenta},
                                                  {2, kPrimary, ColorSubYellow},
                                                  {3, kPrimary, ColorWheel}})
                                     << QList<int>{t::Cyan, t::Magenta, t::Yellow, t::Color};
        // Slot 2 serves slot 1, which is itself a secondary of slot 0, and still comes out as
        // GoboRotate.
        QTest::newRow("goboWheelAndItsRotation")
            << slotInfo({{0, kPrimary, StaticGoboWheel}, {1, Index, 0}, {2, Rotation, 1}})
            << QList<int>{t::GoboWheel, t::GoboRotate, t::GoboRotate};
        QTest::newRow("beam") << slotInfo({{0, kPrimary, Strobe},
                                           {1, kPrimary, BeamSizeIris},
                                           {2, kPrimary, Frost},
                                           {3, kPrimary, Edge},
                                           {4, kPrimary, PrismWheel},
                                           {5, kPrimary, FramingShutter}})
                              << QList<int>{t::ShutterStrobe, t::Iris,  t::Frost,
                                            t::Focus,         t::Prism, t::Blade};
        QTest::newRow("noTraitOfItsOwn") << slotInfo({{0, kPrimary, Zoom},
                                                      {1, kPrimary, e120::slot::Undefined},
                                                      {2, kPrimary, 0x7777},
                                                      {3, Timing, 0}})
                                         << QList<int>{t::Generic, t::Generic, t::Generic, t::Generic};
        QTest::newRow("fineOfATraitWithoutFine")
            << slotInfo({{0, kPrimary, ColorWheel}, {1, kFine, 0}}) << QList<int>{t::Color, t::Generic};
        // Slot 0 serves offset 9, which is not in the list; slots 1 and 2 serve each other.
        // Looking up the served slot must end for such a loop and give Generic.
        QTest::newRow("secondaryOfNothing") << slotInfo({{0, kFine, 9}, {1, kFine, 2}, {2, kFine, 1}})
                                            << QList<int>{t::Generic, t::Generic, t::Generic};
    }
    void traitOfEachSlot() {
        QFETCH(Bytes, info);
        QFETCH(QList<int>, traits);
        const std::optional<std::vector<RdmSlot>> read = parseSlotInfo(info);
        QVERIFY(read);
        QList<int> got;
        for (const RdmSlot& slot : *read)
            got << traitOfSlot(slot, *read).trait;
        QCOMPARE(got, traits);
    }

    void sourceNamesTheDefinition() {
        const auto read = parseSlotInfo(slotInfo({{0, kPrimary, e120::slot::Pan}, {1, kFine, 0}}));
        QCOMPARE(traitOfSlot(read->at(1), *read).source, std::string("fine slot of SD_PAN"));
        QCOMPARE(traitOfSlot(read->at(0), *read).source, std::string("SD_PAN"));
    }

    // Answers of a wrong length or content give nothing, so that no half-read answer is used.
    void refusesMalformedAnswers_data() {
        QTest::addColumn<Bytes>("info");
        QTest::addColumn<bool>("read");
        // An empty answer is valid and holds no slots; 4 bytes are refused because a slot takes 5.
        QTest::newRow("empty") << Bytes{} << true;
        QTest::newRow("partSlot") << Bytes{0, 0, 0, 0} << false;
        QTest::newRow("offsetTwice") << slotInfo({{3, kPrimary, 1}, {3, kPrimary, 2}}) << false;
        QTest::newRow("offsetPastTheUniverse") << slotInfo({{512, kPrimary, 1}}) << false;
        Bytes many;
        for (int offset = 0; offset < 513; ++offset) {
            // The remainder keeps the offsets within 0 to 511, so none is refused for its size.
            // The 513th slot wraps to offset 0 and so also repeats the first one.
            const Bytes one = slotInfo({{offset % 512, kPrimary, 1}});
            many.insert(many.end(), one.begin(), one.end());
        }
        QTest::newRow("513Slots") << many << false;
    }
    void refusesMalformedAnswers() {
        QFETCH(Bytes, info);
        QFETCH(bool, read);
        QCOMPARE(parseSlotInfo(info).has_value(), read);
    }

    void readsTexts_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");  // "-" for none
        QTest::newRow("plain") << QByteArray("Intensity Coarse") << "Intensity Coarse";
        // The length is given because a QByteArray made from a plain literal would stop at the
        // first NUL and hold no padding.
        QTest::newRow("paddedWithNuls") << QByteArray("Full\0\0\0", 7) << "Full";
        QTest::newRow("trailingSpaces") << QByteArray("Pan   ") << "Pan";
        QTest::newRow("notAscii") << QByteArray("Gr\xfcn") << "-";
        QTest::newRow("control") << QByteArray("A\nB") << "-";
        QTest::newRow("longerThan32") << QByteArray(33, 'x') << "-";
    }
    void readsTexts() {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
        const std::optional<std::string> got = parseText({bytes, static_cast<std::size_t>(data.size())});
        QCOMPARE(got ? QString::fromStdString(*got) : QStringLiteral("-"), text);
    }

    void readsDeviceInfo() {
        // 19 bytes. Bytes 10 and 11 are the footprint, 0 * 256 + 17; byte 12 is the personality,
        // 13 the number of personalities, and 14 and 15 the start address, 100. With byte 10 set
        // to 2 the footprint is 2 * 256 + 17 = 529, more than the 512 channels of a universe.
        const Bytes data{1, 0, 0, 5, 1, 1, 0, 0, 0, 2, 0, 17, 2, 4, 0, 100, 0, 0, 0};
        QCOMPARE(parseDeviceInfo(data), (RdmDeviceInfo{17, 2, 4, 100}));
        QVERIFY(!parseDeviceInfo(Bytes(18, 0)));
        Bytes tooLarge = data;
        tooLarge[10] = 2;  // footprint 529
        QVERIFY(!parseDeviceInfo(tooLarge));
    }

    void appliesDefaultValuesByOffset() {
        std::vector<RdmSlot> read = *parseSlotInfo(slotInfo({{0, kPrimary, 1}, {1, kPrimary, 0x101}}));
        // Three bytes an entry: offset 1 gets 127, and the entry for offset 9 is ignored because
        // the list has no such slot. Slot 0 has no entry and keeps no default. Two bytes are no
        // whole entry, so the later call returns false.
        QVERIFY(applyDefaultSlotValues(Bytes{0, 1, 127, 0, 9, 5}, read));
        QCOMPARE(read[0].defaultValue, std::nullopt);
        QCOMPARE(read[1].defaultValue, std::optional<int>(127));
        QVERIFY(!applyDefaultSlotValues(Bytes{0, 1}, read));
    }

    void readsPersonalityAndAddress() {
        QCOMPARE(parsePersonalityDescription(Bytes{2, 0, 5, 'B', 'a', 's', 'i', 'c'}),
                 (RdmPersonality{2, 5, "Basic"}));
        QVERIFY(!parsePersonalityDescription(Bytes{0, 0, 5}));
        // 1, 0 is 1 * 256 + 0 = 256. An address of 0 and one of 2 * 256 + 1 = 513 are refused:
        // addresses run from 1 to 512.
        QCOMPARE(parseStartAddress(Bytes{1, 0}), std::optional<int>(256));
        QVERIFY(!parseStartAddress(Bytes{0, 0}));
        QVERIFY(!parseStartAddress(Bytes{2, 1}));
        // The answer opens with the slot's offset, which must equal the one asked for: text for
        // slot 4 is not taken as that of slot 3.
        QCOMPARE(parseSlotDescription(Bytes{0, 3, 'P', 'a', 'n'}, 3), std::optional<std::string>("Pan"));
        QVERIFY(!parseSlotDescription(Bytes{0, 4, 'P', 'a', 'n'}, 3));
    }
};

QTEST_GUILESS_MAIN(TestRdmSlots)
#include "tst_rdm_slots.moc"
