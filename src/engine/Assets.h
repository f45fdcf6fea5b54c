#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's pictures, sounds and fonts are opened from. The default is the folder
// "assets/" beside the executable; --assets DIR replaces it. Always ends with '/'.
[[nodiscard]] std::string assetRoot();
void setAssetRoot(const std::string& directory);  // empty restores the default
// The folder "assets/" beside the running executable's own file or, when there is none and the
// game is installed, "../share/zentavo/" from the executable's folder.
[[nodiscard]] std::string defaultAssetRoot();

// An absolute path stays as it is; an asset name is looked up under the asset root.
[[nodiscard]] std::string fullAssetPath(const std::string& name);
[[nodiscard]] bool assetExists(const std::string& name);
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name,
                                                                 std::size_t maxBytes = SIZE_MAX);

// Logs "missing asset NAME" once per name for the whole run, so a missing picture drawn every
// frame does not flood the log.
void reportMissingAsset(const std::string& name);

}  // namespace engine
