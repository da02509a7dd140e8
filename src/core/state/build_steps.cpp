#include "core/state/build_steps.h"

#include <algorithm>

namespace kd4 {

void takeChannelCount(EditingState& state) {
    // The spinner keeps to 0 ... 36; the clamp keeps every walk inside the channel arrays regardless.
    state.walkCount = std::clamp(state.shownCount, 0, kChannelCount);
}

void clearPending(EditingState& state, std::uint8_t code, std::size_t staleFlag) {
    for (int i = 0; i < state.walkCount; ++i) {
        if (state.pendingPages[i] == code) state.pendingPages[i] = pending::None;
    }
    if (state.walkCount >= 1) state.stalePages[staleFlag] = 0;
}

std::optional<std::string> overLimitMessage(std::initializer_list<KindCount> kinds) {
    for (const KindCount& kind : kinds)
        if (kind.count > kind.limit) return std::string(kind.name) + " 属性超出最大数量";
    return std::nullopt;
}

bool layOutColumn(std::span<Cell> cells, ColumnHeader& header, int& mapEntry, bool inUse) {
    if (inUse) {
        for (Cell& cell : cells)
            cell.inUse = true;
        header = ColumnHeader{mapEntry, true};
    } else {
        // Idle as well as empty: a column no channel feeds never keeps the caption and the open cells
        // of an earlier build (one run by Open, whose page was never shown and left).
        for (Cell& cell : cells)
            cell = Cell{};
        header = ColumnHeader{};
        mapEntry = 0;
    }
    return inUse;
}

void writeRun(std::span<Cell> cells, const StepRun& run) {
    for (std::size_t s = 0; s < cells.size(); ++s)
        cells[s].text = std::to_string(run[s]);
}

namespace {

bool holdsRun(std::span<const Cell> cells, const StepRun& run) {
    for (std::size_t s = 0; s < cells.size(); ++s)
        if (cells[s].text != std::to_string(run[s])) return false;
    return true;
}

}  // namespace

bool fillFromPresets(std::span<Cell> cells, bool kept, const StepRun* lastRun, const StepRun& run) {
    const bool untouched = lastRun && holdsRun(cells, *lastRun);
    if (kept && !untouched) return false;
    const bool replacesTyped = !kept && lastRun && !untouched && !holdsRun(cells, run);
    writeRun(cells, run);
    return replacesTyped;
}

std::optional<std::string> refilledMessage(const std::vector<std::string>& columns) {
    if (columns.empty()) return std::nullopt;
    std::string message = columns.front();
    for (std::size_t c = 1; c < columns.size(); ++c)
        message += (c + 1 == columns.size() ? " and " : ", ") + columns[c];
    return message + " were refilled from the presets; Ctrl+Z gives them back";
}

void idleCells(std::span<Cell> cells) {
    for (Cell& cell : cells)
        cell.inUse = false;
}

void idleHeaders(std::span<ColumnHeader> headers) {
    for (ColumnHeader& header : headers)
        header = ColumnHeader{};
}

}  // namespace kd4
