#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/DesktopLocale.h"

namespace {

TEST(DesktopLocale, LocaleNamesGiveCountryAndTag) {
    struct Case {
        const char* name;
        const char* country;
        const char* tag;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "DE", "de-DE"},
        {"zh_TW.UTF-8", "TW", "zh-TW"},
        {"pt_BR@euro", "BR", "pt-BR"},
        {"ja_JP", "JP", "ja-JP"},
        {"fr", "", "fr"},
        {"en_US.ISO-8859-1", "US", "en-US"},
        {"C", "", ""},
        {"POSIX", "", ""},
        {"C.UTF-8", "", ""},
        {"", "", ""},
        {"_DE", "", ""},
        {"de_", "", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const host::DesktopLocale locale = host::localeFromName(c.name);
        EXPECT_EQ(locale.country, c.country);
        EXPECT_EQ(locale.languageTag, c.tag);
    }
}

TEST(DesktopLocale, TheFirstSetVariableDecides) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* tag;
    };
    const Case cases[] = {
        {"all three", {{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "de_DE"}}, "ko-KR"},
        {"an empty LC_ALL does not count",
         {{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "de_DE"}},
         "ja-JP"},
        {"only LANG", {{"LANG", "es_MX.UTF-8"}}, "es-MX"},
        {"C in LC_ALL overrides LANG", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, ""},
        {"nothing set", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookUp = [&c](const char* variable) -> const char* {
            const auto found = c.environment.find(variable);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(host::localeFromEnvironment(lookUp).languageTag, c.tag);
    }
    EXPECT_EQ(host::localeFromEnvironment({}).languageTag, "");
}

}  // namespace
