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

// The player's language for pictures: its code ("ko", "pt_br"; "" or "en" for the default
// pictures). A name that has a file under "lang/CODE/" of the asset root stands for that file;
// every other name stays the default root's. The folder is listed once, here and whenever the
// root changes, so a look-up asks the disk nothing.
void setAssetLanguage(const std::string& code);
[[nodiscard]] std::string assetLanguage();
// The name of the file that stands for an asset name in the current language: "lang/ko/NAME"
// when the language has its own, else the name itself (an absolute path stays as it is).
[[nodiscard]] std::string resolvedAssetName(const std::string& name);

// An absolute path stays as it is; an asset name is looked up under the asset root, in the
// player's language first.
[[nodiscard]] std::string fullAssetPath(const std::string& name);
[[nodiscard]] bool assetExists(const std::string& name);
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name,
                                                                 std::size_t maxBytes = SIZE_MAX);
// The file a resolvedAssetName answer names, read as it is: a picture decoded later (on a worker,
// or again for a screenshot) stays the language it was asked in, whatever the language is now.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readResolvedAsset(const std::string& file,
                                                                         std::size_t maxBytes = SIZE_MAX);

// Logs "missing asset NAME" once per name for the whole run, so a missing picture drawn every
// frame does not flood the log.
void reportMissingAsset(const std::string& name);

}  // namespace engine
