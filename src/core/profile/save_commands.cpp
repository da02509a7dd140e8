#include "core/profile/save_commands.h"

#include <string_view>

#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"

namespace kd4 {

namespace {

constexpr std::string_view kExtension = ".LDF";

// The extension of a file name: from the last dot of its last path component, or nothing.
std::string_view extensionOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Only an upper-case ".LDF" counts: "x.ldf" is saved as "x.ldf.LDF".
std::string targetFor(const std::string& chosen) {
    return extensionOf(chosen) == kExtension ? chosen : chosen + std::string(kExtension);
}

// A write that fails is never passed over in silence: the user learns the file and the reason.
std::optional<SaveRefusal> writeProfile(Platform& platform, const std::string& path,
                                        const std::string& bytes) {
    const Platform::WriteResult result = platform.writeFile(path, bytes);
    if (result.ok) return std::nullopt;
    return SaveRefusal{"Cannot save " + path + ": " + result.error};
}

}  // namespace

std::optional<SaveRefusal> saveFixtureAs(EditingState& state, Platform& platform, SaveAsStart start) {
    if (auto refusal = validateProfile(state)) return refusal;
    const std::optional<std::string> chosen = platform.askSaveFileName(state.Edit1);
    if (!chosen) return std::nullopt;
    const std::string bytes = composeProfile(state);

    if (platform.fileExists(*chosen + std::string(kExtension)) || platform.fileExists(*chosen)) {
        if (!platform.askOkCancel(*chosen + " already exists. Do you want to replace it?"))
            return std::nullopt;
    }
    const std::string target = targetFor(*chosen);
    if (auto failure = writeProfile(platform, target, bytes)) return failure;
    if (start == SaveAsStart::FromSave) state.currentFile = target;
    return std::nullopt;
}

std::optional<SaveRefusal> saveFixture(EditingState& state, Platform& platform) {
    if (state.currentFile.empty()) return saveFixtureAs(state, platform, SaveAsStart::FromSave);
    if (auto refusal = validateProfile(state)) return refusal;
    return writeProfile(platform, state.currentFile, composeProfile(state));
}

}  // namespace kd4
