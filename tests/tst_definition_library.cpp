#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "core/fixture/trait_catalogue.h"
#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "core/state/result.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"

namespace {

// Where Debian's qlcplus-data package puts its fixture library.
constexpr char kLibrary[] = "/usr/share/qlcplus/fixtures";

// The import of a definition in the mode the tool takes, or why it is refused.
struct Imported {
    kd4::Definition definition;
    std::size_t mode;
    kd4::ConvertedProfile converted;
};
kd4::Result<Imported, QString> importOf(const QByteArray& bytes) {
    const auto parsed = kd4::readDefinition(bytes);
    if (!parsed) return QStringLiteral("line %1: %2").arg(parsed.refusal().line).arg(parsed.refusal().what);
    const kd4::Definition& definition = parsed.value();
    const auto mode = kd4::chooseMode(definition, std::nullopt);
    if (!mode) return mode.refusal();
    auto conversion = kd4::convertDefinition(definition, mode.value());
    if (!conversion) return conversion.refusal();
    return Imported{definition, mode.value(), std::move(conversion).value()};
}

// Whether a capability's text names a wheel's slot as a technician reads it ("Open", "Gobo 5",
// "Color 3", "Red").
bool namesASlot(const kd4::DefinitionCapability& capability) {
    static const QRegularExpression slot(
        QStringLiteral("^(open|gobo \\d+|pattern \\d+|colou?r \\d+|red|green|blue|yellow|cyan|magenta|"
                       "orange|amber|pink|purple|uv|lime|light blue|dark blue|light green)$"),
        QRegularExpression::CaseInsensitiveOption);
    return slot.match(capability.text).hasMatch();
}

bool hasPanOrTilt(const kd4::Definition& definition) {
    return std::any_of(definition.channels.begin(), definition.channels.end(), [](const auto& channel) {
        return channel.group == u"Pan" || channel.group == u"Tilt" || channel.preset.startsWith(u"Position");
    });
}

// Whether a DMX value falls in a range that keeps the shutter closed.
bool closedAt(const kd4::DefinitionChannel& channel, int value) {
    static const QRegularExpression closed(QStringLiteral("^(shutter )?(closed?|blackout)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const auto& capability : channel.capabilities)
        if (capability.min <= value && value <= capability.max)
            return capability.preset == u"ShutterClose" || closed.match(capability.text).hasMatch();
    return false;
}

std::vector<int> columnOf(const std::optional<kd4::ProfileTable>& table, int channel) {
    std::vector<int> values;
    if (!table) return values;
    const auto at = std::find(table->channels.begin(), table->channels.end(), channel);
    if (at == table->channels.end()) return values;
    for (const auto& row : table->rows)
        values.push_back(row.at(static_cast<std::size_t>(at - table->channels.begin())));
    return values;
}

// What a technician finds wrong in one converted profile, counted over the library.
struct Faults {
    int panTiltSpeedWithoutPan = 0;
    int closedShutters = 0;
    int wheelsWithoutSteps = 0;  // of those that list their slots in text
    int profilesWithALabelTwice = 0;
    int wheels = 0, emptyWheels = 0;  // every gobo and colour wheel, and those without a step
    int wheelsWithoutTheirOpenSlot = 0;
    int wheelsWithAMovingOrRepeatedStep = 0;  // a shake, or one picture twice
    int modesWithFewerRealTraits = 0;         // than another mode of the definition that fits
};

// Whether a capability is a wheel's open position as a technician reads it: "Open", "Open/white",
// "White/Open", "Open/hole".
bool isOpenSlot(const kd4::DefinitionCapability& capability) {
    static const QRegularExpression open(QStringLiteral("^(open|open ?/ ?(white|hole)|white ?/ ?open)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return open.match(capability.text).hasMatch();
}

const kd4::DefinitionCapability* capabilityAt(const kd4::DefinitionChannel& channel, int value) {
    for (const auto& capability : channel.capabilities)
        if (capability.min <= value && value <= capability.max) return &capability;
    return nullptr;
}

// A wheel's steps as a technician checks them: its open slot is there, and no step shakes the
// slot or gives a gobo's picture again as the gobo turning.
void countWheelFaults(const kd4::DefinitionChannel& source, const std::vector<int>& steps, Faults& faults) {
    const bool listsOpen = std::any_of(source.capabilities.begin(), source.capabilities.end(), isOpenSlot);
    const bool keepsOpen = std::any_of(steps.begin(), steps.end(), [&](int value) {
        const auto* capability = capabilityAt(source, value);
        return capability && isOpenSlot(*capability);
    });
    if (listsOpen && !keepsOpen) ++faults.wheelsWithoutTheirOpenSlot;
    static const QRegularExpression moving(QStringLiteral("shak|\\bshk\\b|wobbl"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A variant of a gobo: its picture again, turning.
    static const QRegularExpression variant(QStringLiteral("rotat|spin|\\br$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::set<QString> pictures;
    std::set<int> values;
    bool fault = false;
    for (const int value : steps) {
        if (!values.insert(value).second) continue;  // the steps a shorter wheel leaves at a value
        const auto* capability = capabilityAt(source, value);
        if (!capability) continue;
        const bool again = !capability->picture.isEmpty() && !pictures.insert(capability->picture).second;
        fault = fault || moving.match(capability->text).hasMatch() ||
                (again && variant.match(capability->text).hasMatch());
    }
    if (fault) ++faults.wheelsWithAMovingOrRepeatedStep;
}

// Whether another mode that fits keeps more channels with a real trait after the limits.
bool anotherModeKeepsMore(const kd4::Definition& definition, std::size_t mode) {
    const std::vector<kd4::ModeTraits> modes = kd4::traitsOfModes(definition);
    const auto real = [](const kd4::ModeTraits& traits) {
        return std::count_if(traits.traits.begin(), traits.traits.end(),
                             [](int t) { return t != kd4::trait::Generic; });
    };
    for (std::size_t m = 0; m < modes.size(); ++m)
        if (kd4::modeFits(definition.modes[m]) && real(modes[m]) > real(modes[mode])) return true;
    return false;
}

void countFaults(const kd4::Definition& definition, std::size_t mode, const kd4::Profile& profile,
                 Faults& faults) {
    const bool moves = hasPanOrTilt(definition);
    std::set<std::string> labels;
    bool twice = false;
    for (std::size_t i = 0; i < profile.channels.size(); ++i) {
        const kd4::ProfileChannel& channel = profile.channels[i];
        const auto& source =
            definition.channels.at(static_cast<std::size_t>(definition.modes.at(mode).channels.at(i)));
        if (channel.trait == kd4::trait::PanTiltSpeed && !moves) ++faults.panTiltSpeedWithoutPan;
        if (channel.trait == kd4::trait::ShutterStrobe && !source.defaultValue &&
            closedAt(source, channel.defaultValue))
            ++faults.closedShutters;
        if (channel.trait == kd4::trait::Color || channel.trait == kd4::trait::GoboWheel) {
            const auto& table = channel.trait == kd4::trait::Color ? profile.colour : profile.gobo;
            const std::vector<int> steps = columnOf(table, static_cast<int>(i + 1));
            std::set<QString> slotTexts;
            for (const auto& capability : source.capabilities)
                if (namesASlot(capability)) slotTexts.insert(capability.text.toLower());
            const bool listsSlots = slotTexts.size() >= 2;
            const bool empty = std::all_of(steps.begin(), steps.end(), [](int v) { return v == 0; });
            if (listsSlots && empty) ++faults.wheelsWithoutSteps;
            ++faults.wheels;
            if (empty) ++faults.emptyWheels;
            countWheelFaults(source, steps, faults);
        }
        std::string label = channel.label;
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        twice = !labels.insert(label).second || twice;
    }
    if (twice) ++faults.profilesWithALabelTwice;
    if (anotherModeKeepsMore(definition, mode)) ++faults.modesWithFewerRealTraits;
}

// What check finds wrong with a profile file, or that it does not open back to its bytes; empty
// for a good file.
QString problemOf(const std::string& bytes) {
    const auto parsed = kd4::parseProfile(bytes);
    if (!parsed)
        return QStringLiteral("%1: %2")
            .arg(parsed.refusal().line)
            .arg(QString::fromStdString(parsed.message()));
    kd4::EditingState state;
    const std::vector<std::string> messages = kd4::applyProfile(state, *parsed);
    if (!messages.empty()) return QString::fromStdString(messages.front());
    if (const auto refusal = kd4::validateProfile(state)) return QString::fromStdString(refusal->message);
    if (kd4::composeProfile(kd4::profileOf(state).value()) != bytes)
        return QStringLiteral("does not open back to the same bytes");
    return {};
}

}  // namespace

class TestDefinitionLibrary : public QObject {
    Q_OBJECT

private slots:
    // Every definition of the library either becomes a profile that check passes and that opens
    // back to the same bytes, or is refused with a reason.
    void everyDefinitionConvertsOrIsRefused() {
        if (!QFile::exists(QString::fromLatin1(kLibrary))) QSKIP("the QLC+ fixture library is not installed");
        int converted = 0, changed = 0, refused = 0;
        Faults faults;
        std::map<std::string, int> names;
        QDirIterator files(QString::fromLatin1(kLibrary), {QStringLiteral("*.qxf")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const auto outcome = importOf(file.readAll());
            if (!outcome) {
                QVERIFY2(!outcome.refusal().isEmpty(), qPrintable(path));
                ++refused;
                continue;
            }
            const Imported& imported = outcome.value();
            const kd4::ConvertedProfile& profile = imported.converted;
            const QString problem = problemOf(profile.bytes);
            QVERIFY2(problem.isEmpty(), qPrintable(path + QStringLiteral(": ") + problem));
            ++converted;
            if (!profile.changes.empty()) ++changed;
            countFaults(imported.definition, imported.mode, profile.profile, faults);
            ++names[profile.profile.name];
        }
        const auto shared =
            std::count_if(names.begin(), names.end(), [](const auto& n) { return n.second > 1; });
        qInfo("%d definitions converted (%d changed to fit the limits), %d refused", converted, changed,
              refused);
        qInfo(
            "Pan/Tilt Speed without pan or tilt %d, shutters closed at rest %d, wheels without steps %d, "
            "profiles with a label twice %d, names of more than one model %d; wheels without a step %d "
            "of %d",
            faults.panTiltSpeedWithoutPan, faults.closedShutters, faults.wheelsWithoutSteps,
            faults.profilesWithALabelTwice, static_cast<int>(shared), faults.emptyWheels, faults.wheels);
        qInfo(
            "wheels without their open slot %d, with a shaking or repeated step %d; modes with fewer real "
            "traits than another %d",
            faults.wheelsWithoutTheirOpenSlot, faults.wheelsWithAMovingOrRepeatedStep,
            faults.modesWithFewerRealTraits);
        QVERIFY(converted > 0);
        QCOMPARE(faults.panTiltSpeedWithoutPan, 0);
        QCOMPARE(faults.closedShutters, 0);
        QCOMPARE(faults.wheelsWithoutSteps, 0);
        QCOMPARE(faults.profilesWithALabelTwice, 0);
        QCOMPARE(faults.wheelsWithoutTheirOpenSlot, 0);
        QCOMPARE(faults.wheelsWithAMovingOrRepeatedStep, 0);
        QCOMPARE(faults.modesWithFewerRealTraits, 0);
    }
};

QTEST_GUILESS_MAIN(TestDefinitionLibrary)
#include "tst_definition_library.moc"
