#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/profile/profile_apply.h"
#include "core/profile/profile_of.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"
#include "core/state/editing_state.h"

namespace {

// What every profile the reader accepts must hold, whatever the bytes were.
bool withinTheFormat(const kd4::Profile& profile) {
    if (profile.name.size() > 8 || profile.channels.size() > 36) return false;
    for (const kd4::ProfileChannel& channel : profile.channels)
        if (channel.trait < 0 || channel.trait > 45 || channel.defaultValue < 0 ||
            channel.defaultValue > 255 || channel.label.size() > 6)
            return false;
    const auto tableFits = [&](const std::optional<kd4::ProfileTable>& table, std::size_t columns,
                               std::size_t rows) {
        if (!table) return true;
        if (table->channels.size() > columns || table->rows.size() > rows) return false;
        for (const int channel : table->channels)
            if (channel < 1 || channel > static_cast<int>(profile.channels.size())) return false;
        for (const auto& row : table->rows) {
            if (row.size() != table->channels.size()) return false;
            for (const int value : row)
                if (value < 0 || value > 255) return false;
        }
        return true;
    };
    return tableFits(profile.colour, 24, 24) && tableFits(profile.gobo, 5, 24) &&
           tableFits(profile.show, 4, 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = kd4::parseProfile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result) {
        if (result.refusal().line < 1 || result.message().empty()) std::abort();
        return 0;
    }
    const kd4::Profile& profile = *result;
    if (!withinTheFormat(profile)) std::abort();
    // Whatever a file holds within the format, putting it into the editor and building its pages
    // stays inside the state's arrays.
    kd4::EditingState state;
    kd4::applyProfile(state, profile);
    // What Save writes of an opened profile, Open reads back as the same profile, and opening that
    // makes the same profile again.
    if (kd4::validateProfile(state)) return 0;
    const kd4::Profile saved = kd4::profileOf(state).value();
    const auto reread = kd4::parseProfile(kd4::composeProfile(saved));
    if (!reread || *reread != saved) std::abort();
    kd4::EditingState reopened;
    kd4::applyProfile(reopened, saved);
    if (kd4::validateProfile(reopened) || kd4::profileOf(reopened).value() != saved) std::abort();
    return 0;
}
