#pragma once

#include <string>

// The game's calls to the phone's privacy helper class. Like the activity's calls, each looks its
// method up on the current host bridge and does nothing when the host lacks it.

// The device's country code as the phone reports it; empty when the call cannot be made or the
// phone gives nothing back.
[[nodiscard]] std::string gdpr_getDeviceCountry();
// Opens a web page outside the game (the browser on the desktop).
void gdpr_openUrl(const std::string& url);
