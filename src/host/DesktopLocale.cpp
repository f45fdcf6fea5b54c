/*
 * Turns the desktop's locale settings into a country and a language tag, going from environment
 * variable to locale name to fields.
 */
#include "host/DesktopLocale.h"

namespace host {

DesktopLocale localeFromName(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return {};
    }
    const std::size_t split = name.find('_');
    const std::string_view language = name.substr(0, split);
    if (language.empty()) {
        return {};
    }
    DesktopLocale locale;
    locale.languageTag = std::string(language);
    // A name ending in the underscore, such as "de_", keeps the country empty and the tag "de".
    if (split != std::string_view::npos && split + 1 < name.size()) {
        locale.country = std::string(name.substr(split + 1));
        locale.languageTag += '-' + locale.country;
    }
    return locale;
}

DesktopLocale localeFromEnvironment(const EnvironmentLookUp& lookUp) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookUp ? lookUp(variable) : nullptr;
        // The first non-empty variable decides alone: LC_ALL=C gives empty fields even when LANG
        // is de_DE.
        if (value != nullptr && value[0] != '\0') {
            return localeFromName(value);
        }
    }
    return {};
}

}  // namespace host
