#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/fixture/trait_catalogue.h"
#include "core/profile/save_commands.h"
#include "core/state/editing_state.h"

// Editing states for the file tests, set up as the fixture page and the table builds would leave
// them: channels with trait, label and default, the channel maps in channel order, and cells.
namespace profile_states {

struct Channel {
    int trait;
    std::string label;
    std::string defaultText;
};

// The fixture page after the user filled it and applied the count; the maps as a build of each
// table page leaves them (the k-th channel of a kind feeds slot k - 1).
inline kd4::EditingState fixture(const std::string& name, std::initializer_list<Channel> channels) {
    kd4::EditingState state;
    state.fixtureName = name;
    int channel = 0;
    std::array<int, kd4::trait::Count> seen{};
    for (const Channel& c : channels) {
        state.traits[channel] = c.trait;
        state.labels[channel] = c.label;
        state.defaults[channel] = {c.defaultText, kd4::isTableTrait(c.trait)};
        const int slot = seen[c.trait]++;
        ++channel;
        if (const int colour = kd4::colourMixIndexOf(c.trait); colour >= 0 && slot < 4)
            state.colourGroups[colour][slot] = channel;
        if (const int row = kd4::cmyRowOf(c.trait); row >= 0 && slot < 4)
            state.cmyGroups[row][slot] = channel;
        if (c.trait == kd4::trait::GoboWheel && slot < 5) state.goboShowColumns[0][slot] = channel;
        if (c.trait == kd4::trait::Show && slot < 4) state.goboShowColumns[1][slot] = channel;
    }
    state.shownCount = state.walkCount = state.rowsShown = channel;
    return state;
}

// Writes texts into one column of a grid, from step 1 on; "" leaves a cell empty.
template <std::size_t N>
void fillColumn(kd4::CellGrid<N>& grid, int column, std::initializer_list<const char*> texts,
                int stepsPerColumn = kd4::kSteps) {
    int step = 0;
    for (const char* text : texts)
        grid[column * stepsPerColumn + step++] = {text, true};
}

// The fixture of the worked example: DEMO, eight channels, a colour, a gobo and a show table.
inline kd4::EditingState demo() {
    using namespace kd4::trait;
    kd4::EditingState state = fixture("DEMO", {{Dimmer, "Dimmer", "255"},
                                               {Red, "Red", "0"},
                                               {Green, "Green", "0"},
                                               {Blue, "Blue", "0"},
                                               {GoboWheel, "Gobo", "0"},
                                               {Show, "Show", "0"},
                                               {Effect, "Effect", "0"},
                                               {Pan, "Pan   ", "128"}});
    fillColumn(state.colourMixCells, 0, {"255", "0", "0"});
    fillColumn(state.colourMixCells, 1, {"0", "255", "0"});
    fillColumn(state.colourMixCells, 2, {"0", "0", "255"});
    fillColumn(state.goboCells, 0, {"10", "", "30"});
    fillColumn(state.showCells, 0, {"20"}, kd4::kShowSteps);
    return state;
}

// The message of a save that wrote nothing, or nothing.
inline std::optional<std::string> messageOf(const std::optional<kd4::SaveRefusal>& refusal) {
    if (!refusal) return std::nullopt;
    return refusal->message;
}

inline std::optional<std::string> messageOf(const kd4::SaveOutcome& outcome) {
    return messageOf(outcome.refusal);
}

// A whole expected file of tests/data.
inline QByteArray expectedFile(const char* name) {
    QFile file(QStringLiteral(KD4_TEST_DATA "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", name);
    return file.readAll();
}

// One row per expected file that a save writes ("file"): the reader's own test files (open_*)
// include malformed ones and files from other writers.
inline void addExpectedFileRows() {
    QTest::addColumn<QString>("file");
    const QStringList files =
        QDir(QStringLiteral(KD4_TEST_DATA)).entryList({QStringLiteral("*.LDF")}, QDir::Files);
    for (const QString& file : files)
        if (!file.startsWith(QStringLiteral("open_"))) QTest::newRow(qPrintable(file)) << file;
}

}  // namespace profile_states
