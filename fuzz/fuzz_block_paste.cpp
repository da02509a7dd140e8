#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/cell_block.h"
#include "core/state/cell_rules.h"
#include "core/state/editing_state.h"

// A block pasted from the clipboard, which holds whatever another program put there. The first
// byte picks the grid (a 24-step one or the 12-step show grid) and the cell pasted at, the second
// which columns are idle; the rest is the text.

namespace {

// What every cell in use holds after a paste, whatever the text was: nothing, or a value the
// cell rule takes (at most three digits, at most 255).
bool holdsAValue(const kd4::Cell& cell) {
    if (cell.text.empty()) return true;
    return kd4::isDigitText(cell.text) && std::stoi(cell.text) <= 255;
}

template <std::size_t N>
void pasteInto(kd4::CellGrid<N>& grid, std::size_t steps, std::uint8_t at, std::uint8_t idle,
               std::string_view text) {
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i].inUse = ((idle >> (i / steps % 8)) & 1) == 0;
    const kd4::CellGrid<N> before = grid;
    const std::optional<std::string> message =
        kd4::pasteCellBlock(grid, steps, at % grid.size(), text, false);
    // A message either refuses the block, and nothing changed, or says what was left out of a
    // paste that took the rest.
    const bool leftOut = message && message->ends_with("not pasted");
    if (message && (message->empty() || (!leftOut && grid != before))) std::abort();
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i].inUse != before[i].inUse) std::abort();
        if (!grid[i].inUse && grid[i].text != before[i].text) std::abort();
        if (grid[i].inUse && !holdsAValue(grid[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (!kd4::isCellBlock(text)) return 0;
    kd4::EditingState state;
    if (data[0] & 0x80)
        pasteInto(state.showCells, kd4::kShowSteps, data[0], data[1], text);
    else
        pasteInto(state.colourMixCells, kd4::kSteps, data[0], data[1], text);
    return 0;
}
