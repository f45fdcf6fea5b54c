#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PlayerStateFixture.h"
#include "TextChecks.h"
#include "app/AidTexts.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

using testsupport::isCleanUtf8;

int count(const std::string& s, const std::string& part) {
    int n = 0;
    for (auto at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class AidTexts : public testsupport::PlayerStateFixture {};

TEST_F(AidTexts, EveryLanguageHasEveryTextAndTheQuestionTakesItsChipsOnce) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        for (int t = 0; t < kAidTextCount; ++t) {
            SCOPED_TRACE(t);
            const std::string text = aidTextIn(language, static_cast<AidText>(t));
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(isCleanUtf8(text));
            // Only the all-in question is a format; a stray % elsewhere would print as it is.
            const bool format = static_cast<AidText>(t) == AidText::AllInQuestion;
            EXPECT_EQ(count(text, "%"), format ? 1 : 0);
            EXPECT_EQ(count(text, "%s"), format ? 1 : 0);
        }
        // The keyboard line names the keys as they are printed on the keyboard.
        const std::string keys = aidTextIn(language, AidText::KeyboardHelp);
        for (const char* key : {"F ", "C ", "R ", "A ", "H ", "Enter", "Esc"}) {
            if (std::strcmp(key, "Enter") == 0 && (language == 7 || language == 10)) {
                continue;  // French and Italian keyboards say Entrée and Invio
            }
            if (std::strcmp(key, "Esc") == 0 && language == 7) {
                continue;  // Échap
            }
            EXPECT_NE(keys.find(key), std::string::npos) << key;
        }
    }
}

TEST_F(AidTexts, FollowTheCurrentLanguageAndFallBackToEnglish) {
    ex_cLanguage = 0;
    EXPECT_STREQ(aidText(AidText::GameSpeed), "게임 속도");
    ex_cLanguage = 8;
    EXPECT_STREQ(aidText(AidText::GameSpeed), "Spieltempo");
    for (const int language : {-1, 16, 100}) {
        ex_cLanguage = static_cast<std::int8_t>(language);
        EXPECT_STREQ(aidText(AidText::GameSpeed), "Game speed");
    }
    ex_cLanguage = 1;
    EXPECT_EQ(aidTextWith(AidText::AllInQuestion, "1,500"), "Go all-in for 1,500 chips?");
    EXPECT_EQ(aidTextWith(AidText::GameSpeed, "1,500"), "Game speed");
    EXPECT_STREQ(aidTextIn(1, AidText::Count), "");
    EXPECT_STREQ(aidTextIn(1, static_cast<AidText>(-1)), "");
}

}  // namespace
