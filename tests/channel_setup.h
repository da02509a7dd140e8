#pragma once

#include <span>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/fixture/trait_catalogue.h"
#include "core/state/editing_state.h"

// A fresh editing state whose channels 1, 2, ... carry `traits`, as the fixture page leaves it after
// the user applied the count and chose each trait: rows shown and every table channel's pending code
// set. Traits are set directly, so a state can hold what only a loaded file can (five UV channels).
inline kd4::EditingState withChannels(const QList<int>& traits) {
    kd4::EditingState state;
    state.shownCount = state.rowsShown = static_cast<int>(traits.size());
    for (int i = 0; i < traits.size(); ++i) {
        state.traits[i] = traits[i];
        state.pendingPages[i] = static_cast<std::uint8_t>(kd4::pendingCodeOf(traits[i]));
    }
    return state;
}

// `times` channels of trait t.
inline QList<int> repeated(int t, int times) {
    return QList<int>(times, t);
}

// The 24 colour channels a fixture may hold: four of each colour-mix colour.
inline QList<int> fourOfEachMixColour() {
    QList<int> traits;
    for (int t : {kd4::trait::Red, kd4::trait::Green, kd4::trait::Blue, kd4::trait::Amber, kd4::trait::White,
                  kd4::trait::UV})
        traits += repeated(t, 4);
    return traits;
}

// The texts of a column's cells, space-separated, step 1 first: one string compares a whole column.
inline QString columnText(std::span<const kd4::Cell> cells) {
    QStringList texts;
    for (const kd4::Cell& cell : cells)
        texts << QString::fromStdString(cell.text);
    return texts.join(' ');
}

// The same text for a column whose 24 steps all hold `text`.
inline QString runOf(const QString& text, int steps = kd4::kSteps) {
    return QStringList(steps, text).join(' ');
}

// Types `text` into every cell of a grid, so that a test sees which cells a build rewrites.
template <std::size_t N>
void fillGrid(std::array<kd4::Cell, N>& grid, const std::string& text) {
    for (kd4::Cell& cell : grid)
        cell.text = text;
}
