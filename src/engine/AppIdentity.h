#pragma once

#include <string>

namespace engine {

// The names the engine puts where the player or a server sees them: the data folder, the start of
// messages on standard error, the HTTP user agent, the settings file's format tag and the window
// title. The game sets them once at start-up, before any file is read or written; changing one
// later moves the player's data folder or orphans the settings file. Until then, neutral names.
struct AppIdentity {
    std::string name = "game";                     // data folder under ~/.local/share, message prefix
    std::string userAgent = "game";                // User-Agent of every HTTP request
    std::string settingsFormat = "game-settings";  // "format" of the settings file; another is refused
    std::string windowTitle = "game";
};

// Main thread, at start-up. The HTTP client reads the user agent when a request starts.
void setAppIdentity(AppIdentity identity);
[[nodiscard]] const AppIdentity& appIdentity();

}  // namespace engine
