#include <gtest/gtest.h>

#include <string>

#include "PlayerStateFixture.h"
#include "TextChecks.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/SaveTroubleTexts.h"

namespace {

class SaveTroubleTexts : public testsupport::PlayerStateFixture {};

TEST_F(SaveTroubleTexts, EveryLanguageSaysEveryTextInItsOwnWords) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        for (int t = 0; t < kSaveTroubleTextCount; ++t) {
            SCOPED_TRACE(t);
            const auto text = static_cast<SaveTroubleText>(t);
            const std::string shown = saveTroubleTextIn(language, text);
            EXPECT_FALSE(shown.empty());
            EXPECT_TRUE(testsupport::isCleanUtf8(shown));
            // Not formats: a % would show as it is.
            EXPECT_EQ(shown.find('%'), std::string::npos) << shown;
            // A message copied from English instead of translated (the button's OK may be shared).
            if (language != kLanguageEnglish && text != SaveTroubleText::Ok) {
                EXPECT_NE(shown, saveTroubleTextIn(kLanguageEnglish, text));
            }
        }
        // The game is named as it is everywhere, so the player knows which program holds the folder.
        EXPECT_NE(std::string(saveTroubleTextIn(language, SaveTroubleText::AlreadyRunning)).find("Zentavo"),
                  std::string::npos);
    }
}

TEST_F(SaveTroubleTexts, FollowTheCurrentLanguageAndFallBackToEnglish) {
    ex_cLanguage = 8;
    EXPECT_STREQ(saveTroubleText(SaveTroubleText::AlreadyRunning),
                 "Zentavo läuft bereits mit diesem Speicherordner.");
    ex_cLanguage = 0;
    EXPECT_STREQ(saveTroubleText(SaveTroubleText::Ok), "확인");
    for (const int language : {-1, 16, 100}) {
        ex_cLanguage = static_cast<std::int8_t>(language);
        EXPECT_STREQ(saveTroubleText(SaveTroubleText::Ok), "OK");
    }
    EXPECT_STREQ(saveTroubleTextIn(1, SaveTroubleText::Count), "");
    EXPECT_STREQ(saveTroubleTextIn(1, static_cast<SaveTroubleText>(-1)), "");
}

}  // namespace
