#include <QtTest>

#include "core/fixture/trait_catalogue.h"
#include "core/rdm/e120.h"
#include "import/definition_conversion.h"
#include "import/rdm_definition.h"

using namespace kd4;

namespace {

RdmSlot primary(int offset, std::uint16_t definition, const char* description, std::optional<int> value) {
    return {offset, e120::slot_type::Primary, definition, description, value};
}
RdmSlot secondary(int offset, std::uint8_t type, int of, const char* description, std::optional<int> value) {
    return {offset, type, static_cast<std::uint16_t>(of), description, value};
}

// A moving light as a fixture reports it: intensity with its fine and mode slots, pan with its
// speed, tilt with its timing, a gobo wheel with index and rotation, prism and effects wheels.
RdmFixture movingLight() {
    using namespace e120::slot;
    using namespace e120::slot_type;
    RdmFixture fixture;
    fixture.uid = "7a70:ffffff02";
    fixture.manufacturer = "Open Lighting Project";
    fixture.model = "OLA Moving Light";
    fixture.info = {13, 1, 4, 1};
    fixture.personality = {1, 13, "Full"};
    fixture.slotInfoGiven = true;
    fixture.personalitySlots = {
        primary(0, Intensity, "Intensity Coarse", 0),
        secondary(1, Fine, 0, "Intensity Fine", 0),
        secondary(2, Control, 0, "Intensity Mode", 0),
        primary(3, Pan, "Pan", 127),
        secondary(4, Speed, 3, "Pan Speed", 0),
        primary(5, Tilt, "Tilt", 127),
        secondary(6, Timing, 5, "Tilt Timing", 0),
        primary(7, StaticGoboWheel, "Gobo Wheel", 0),
        secondary(8, Index, 7, "Gobo Wheel Index", 0),
        primary(9, PrismWheel, "Prism Wheel", 0),
        secondary(10, Rotation, 8, "Prism Wheel Speed", 0),
        primary(11, EffectsWheel, "Effects Wheel", 0),
        primary(12, e120::slot::Undefined, "", std::nullopt),
    };
    return fixture;
}

}  // namespace

class TestRdmProfile : public QObject {
    Q_OBJECT
private slots:
    // The profile of a moving light: each slot's trait from its slot definition, its default from
    // the fixture, its label from its description, unique.
    void makesTheProfileOfAMovingLight() {
        const auto converted = convertFixture(movingLight());
        QVERIFY(converted.ok());
        const Profile& profile = converted.value().profile;
        using namespace trait;
        const QList<int> traits{Dimmer,    DimmerFine, Generic, Pan,        PanTiltSpeed, Tilt,   Generic,
                                GoboWheel, GoboRotate, Prism,   GoboRotate, Effect,       Generic};
        const QList<int> defaults{0, 0, 0, 127, 0, 127, 0, 0, 0, 0, 0, 0, 0};
        QList<int> gotTraits, gotDefaults;
        QStringList labels;
        for (const ProfileChannel& channel : profile.channels) {
            gotTraits << channel.trait;
            gotDefaults << channel.defaultValue;
            labels << QString::fromStdString(channel.label);
        }
        QCOMPARE(gotTraits, traits);
        QCOMPARE(gotDefaults, defaults);
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        for (const QString& label : labels)
            QVERIFY2(label.toLatin1().size() <= 6, qPrintable(label));
        QCOMPARE(QString::fromStdString(profile.name), QStringLiteral("OLA Movi"));
    }

    // A fixture that gives no slot info still gives its footprint: as many Generic Channels.
    void aFixtureWithoutSlotInfoGivesGenericChannels() {
        RdmFixture fixture = movingLight();
        fixture.slotInfoGiven = false;
        fixture.personalitySlots.clear();
        fixture.personality.footprint = 5;
        const auto converted = convertFixture(fixture);
        QVERIFY(converted.ok());
        const Profile& profile = converted.value().profile;
        QCOMPARE(profile.channels.size(), std::size_t(5));
        for (const ProfileChannel& channel : profile.channels)
            QCOMPARE(channel.trait, int(trait::Generic));
    }

    // Slots past the limits are fitted as an import's channels are: five red mixers, one Generic.
    void theLimitsApplyAsToADefinition() {
        RdmFixture fixture = movingLight();
        fixture.personalitySlots.clear();
        for (int offset = 0; offset < 5; ++offset)
            fixture.personalitySlots.push_back(primary(offset, e120::slot::ColorAddRed, "Red", 0));
        fixture.personality.footprint = 5;
        const auto converted = convertFixture(fixture);
        QVERIFY(converted.ok());
        const ConvertedProfile& profile = converted.value();
        QCOMPARE(profile.changes.size(), std::size_t(1));
        QCOMPARE(profile.profile.channels.back().trait, int(trait::Generic));
    }
};

QTEST_GUILESS_MAIN(TestRdmProfile)
#include "tst_rdm_profile.moc"
