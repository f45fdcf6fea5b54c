#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// The desktop's country and language, as the phone would report them at start.
struct DesktopLocale {
    std::string country;      // region of the locale, as written there ("DE"); empty when unknown
    std::string languageTag;  // language and region joined by '-' ("de-DE"); empty when unknown
};

// Reads a POSIX locale name such as "de_DE.UTF-8" or "pt_BR@euro": the codeset and modifier are
// dropped. "C", "POSIX" and an empty name say nothing of the player, so both fields stay empty.
[[nodiscard]] DesktopLocale localeFromName(std::string_view name);

// The locale that decides the language of messages: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty. The lookup is std::getenv in the game and a table in tests.
using EnvironmentLookUp = std::function<const char*(const char* name)>;
[[nodiscard]] DesktopLocale localeFromEnvironment(const EnvironmentLookUp& lookUp);

}  // namespace host
