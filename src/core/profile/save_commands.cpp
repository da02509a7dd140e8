#include "core/profile/save_commands.h"

#include <string_view>
#include <utility>

#include "core/profile/profile_of.h"
#include "core/profile/profile_validation.h"
#include "core/profile/profile_writer.h"

namespace kd4 {

namespace {

constexpr std::string_view kExtension = ".LDF";

// The last component of a path: the name of a file without its folder, as the questions about it
// name it.
std::string_view fileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The extension of a file name: from the last dot of its last path component, or nothing.
std::string_view extensionOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// A write that fails is never passed over in silence: the user learns the file and the reason.
SaveOutcome writeProfile(EditingState& state, Platform& platform, const std::string& path,
                         const std::string& bytes) {
    const Result<Done> written = platform.writeFile(path, bytes);
    if (!written) return {false, SaveRefusal{"Cannot save " + path + ": " + written.message()}};
    state.currentFile = path;
    return {true, std::nullopt};
}

// A read-only file is replaced only when the user says so: its permissions were set to keep it.
bool mayReplace(Platform& platform, const std::string& path) {
    return !platform.isReadOnly(path) ||
           platform.askOkCancel(std::string(fileNameOf(path)) + " is read-only. Replace it anyway?");
}

SaveOutcome refused(std::optional<SaveRefusal> refusal) {
    return {false, std::move(refusal)};
}

}  // namespace

std::string profileFileNameFor(const std::string& chosen) {
    // Only an upper-case ".LDF" counts: "x.ldf" is saved as "x.ldf.LDF".
    return extensionOf(chosen) == kExtension ? chosen : chosen + std::string(kExtension);
}

SaveOutcome saveFixtureAs(EditingState& state, Platform& platform) {
    if (auto refusal = validateProfile(state)) return refused(std::move(refusal));
    const std::optional<std::string> chosen = platform.askSaveFileName(state.fixtureName, state.currentFile);
    if (!chosen) return {};
    const Result<Profile> profile = profileOf(state);
    if (!profile) return refused(SaveRefusal{profile.message()});
    const std::string bytes = composeProfile(*profile);

    if (platform.fileExists(*chosen + std::string(kExtension)) || platform.fileExists(*chosen)) {
        if (!platform.askOkCancel(*chosen + " already exists. Do you want to replace it?")) return {};
    }
    const std::string target = profileFileNameFor(*chosen);
    if (!mayReplace(platform, target)) return {};
    return writeProfile(state, platform, target, bytes);
}

SaveOutcome saveFixture(EditingState& state, Platform& platform) {
    if (state.currentFile.empty()) return saveFixtureAs(state, platform);
    if (auto refusal = validateProfile(state)) return refused(std::move(refusal));
    const std::string& current = state.currentFile;
    // Another program (or another editor) wrote the file since: Save must not lose that silently.
    if (platform.changedOnDisk(current)) {
        switch (platform.askChangedFile(std::string(fileNameOf(current)) +
                                        " was changed on disk since it was opened. Replace it with the "
                                        "profile shown?")) {
            case Platform::ChangedFile::Replace:
                break;
            case Platform::ChangedFile::SaveAs:
                return saveFixtureAs(state, platform);
            case Platform::ChangedFile::Cancel:
                return {};
        }
    }
    if (!mayReplace(platform, current)) return {};
    const Result<Profile> profile = profileOf(state);
    if (!profile) return refused(SaveRefusal{profile.message()});
    return writeProfile(state, platform, current, composeProfile(*profile));
}

}  // namespace kd4
