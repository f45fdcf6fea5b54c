/*
 * Turns kGameFiles into a plain list of names at compile time and answers from it alone: as a
 * view, as a match against write leftovers, and as the engine's own copy.
 */
#include "app/GameFiles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/SaveFile.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"

namespace {

constexpr std::array<std::string_view, std::size(kGameFiles)> kNames = [] {
    std::array<std::string_view, std::size(kGameFiles)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = kGameFiles[i].name;
    }
    return names;
}();

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const std::string_view> gameFileNames() { return kNames; }

bool isGameFileTemporary(std::string_view entry) {
    return std::any_of(kNames.begin(), kNames.end(),
                       [entry](std::string_view name) { return isWriteLeftover(entry, name); });
}

void handGameFilesToEngine() {
    engine::setOwnFileNames(std::vector<std::string>(kNames.begin(), kNames.end()));
    engine::setSettingsFileName(kSettingsFileName);
}
