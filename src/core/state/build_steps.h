#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/editing_state.h"

namespace kd4 {

// The pieces that the colour-mix, CMY and Gobo/Show builds share. The builds write the state
// directly; none of this goes through the cell edit rules.

// Step values of one column, step 1 first.
using StepRun = std::array<int, kSteps>;

// The run of a column that is opened without a preset of its own: "0" in every step.
inline constexpr StepRun kZeroRun{};

// Raises a page's build flag (buildingColourMix, buildingGoboShow, buildingCmy) for the lifetime of the
// build, and lowers it on every way out, a stop at the limit test included: while the flag is up the page
// takes typed text unchecked, so it must never outlive the build.
class BuildFlag {
public:
    explicit BuildFlag(std::uint8_t& flag) : flag_(flag) { flag_ = 1; }
    ~BuildFlag() { flag_ = 0; }
    BuildFlag(const BuildFlag&) = delete;
    BuildFlag& operator=(const BuildFlag&) = delete;

private:
    std::uint8_t& flag_;
};

// Sets walkCount from the spinner: a build walks channels 1 ... walkCount.
void takeChannelCount(EditingState& state);

// Counts one more channel of a kind; the k-th channel goes to slot k - 1 of the kind's map row, and
// channels beyond the row's capacity are counted but not stored.
template <std::size_t N>
void dealChannel(std::array<int, N>& row, int& count, int channel, int capacity = static_cast<int>(N)) {
    if (count < capacity) row[count] = channel;
    ++count;
}

// The page is built now: pending code `code` of channels 1 ... walkCount becomes 0, and so does the
// page's stale flag, unless there is no channel at all.
void clearPending(EditingState& state, std::uint8_t code, std::size_t staleFlag);

// Fills a column in use from the presets without losing what the user typed. A column fed by the
// channel that fed it at the last build (`kept`) keeps its values, unless they are still the run
// that build gave it (`lastRun`): then it takes `run`, its group's preset as the group is now. A new
// or changed column takes `run`. Returns whether that replaced values of the user's: a changed
// column that was in use (`lastRun` given) and held other values than its run.
bool fillFromPresets(std::span<Cell> cells, bool kept, const StepRun* lastRun, const StepRun& run);

// "the red steps of group 1 and the cyan steps of group 2 were refilled from the presets; Ctrl+Z
// gives them back", for the columns named as "the red steps of group 1"; nothing for none.
std::optional<std::string> refilledMessage(const std::vector<std::string>& columns);

// A kind's channel count and the most channels its columns can take.
struct KindCount {
    std::string_view name;  // as the messages name the kind ("Red", "Violet", "Gobo" ...)
    int count;
    int limit;
};

// "<Kind> 属性超出最大数量" for the first kind above its limit, in the order given, or nothing.
std::optional<std::string> overLimitMessage(std::initializer_list<KindCount> kinds);

// Sets up one column of a kind. In use: its cells open for editing and its header in use with the
// caption of mapEntry's channel; the texts are left to the caller. Out of use: its cells lose their
// texts and go idle, its header shows no channel, and mapEntry names none. Returns inUse.
bool layOutColumn(std::span<Cell> cells, ColumnHeader& header, int& mapEntry, bool inUse);

// Writes a run into a column's cells as decimal text ("0", "100", "255").
void writeRun(std::span<Cell> cells, const StepRun& run);

// A page's idle look: its cells idle, its headers idle with "CHX". Texts stay.
void idleCells(std::span<Cell> cells);
void idleHeaders(std::span<ColumnHeader> headers);

}  // namespace kd4
