/*
 * Checks the short on-screen words in two passes. The first walks every language and word, testing
 * each text's form: not empty, clean UTF-8, a placeholder only where a value goes in, no Latin
 * letters in the other scripts. The second pins exact texts and shows that screenWord follows the
 * global ex_cLanguage, while screenWordIn takes the language as an argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayerStateFixture.h"
#include "TextChecks.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/ScreenWordTexts.h"

namespace {

class ScreenWords : public testsupport::PlayerStateFixture {};

bool takesAValue(ScreenWord word) { return word == ScreenWord::UserId || word == ScreenWord::Version; }

TEST_F(ScreenWords, EveryLanguageHasEveryWordAndOnlyTheNumberedOnesTakeAValue) {
    // Languages written in other scripts: an English word left in them shows as Latin letters
    // (the letters "ID" of the player's number are read as they are).
    const int otherScripts[] = {0, 2, 3, 5, 9, 11, 14};
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        for (int w = 0; w < kScreenWordCount; ++w) {
            SCOPED_TRACE(w);
            const auto word = static_cast<ScreenWord>(w);
            std::string shown = screenWordIn(language, word);
            EXPECT_FALSE(shown.empty());
            EXPECT_TRUE(testsupport::isCleanUtf8(shown));
            const auto at = shown.find("%s");
            EXPECT_EQ(at != std::string::npos, takesAValue(word)) << shown;
            if (at != std::string::npos) {
                // Removing the one allowed placeholder lets the next check catch a second "%s" or
                // a stray percent sign, and keeps its "s" out of theLetter test below.
                shown.erase(at, 2);
            }
            EXPECT_EQ(shown.find('%'), std::string::npos) << shown;
            if (std::find(std::begin(otherScripts), std::end(otherScripts), language) !=
                std::end(otherScripts)) {
                if (const auto id = shown.find("ID"); id != std::string::npos) {
                    shown.erase(id, 2);
                }
                // Bytes of multi-byte UTF-8 characters lie outside the ASCII ranges, so testing
                // byte by byte is enough.
                EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                })) << shown;
            }
        }
    }
}

TEST_F(ScreenWords, EnglishKeepsTheGamesWordsAndTheCurrentLanguageIsFollowed) {
    // Indexed by the ScreenWord value, so entries must keep the enum's order and number
    // kScreenWordCount.
    const char* const english[] = {"You",    "Fold",   "Check", "Call", "Bet",         "Raise",
                                   "All-in", "STAKES", "BUY",   "Free", "User Id: %s", "ver : %s"};
    for (int w = 0; w < kScreenWordCount; ++w) {
        EXPECT_STREQ(screenWordIn(kLanguageEnglish, static_cast<ScreenWord>(w)), english[w]);
    }
    ex_cLanguage = 8;
    EXPECT_STREQ(screenWord(ScreenWord::Buy), "KAUFEN");
    ex_cLanguage = 0;
    EXPECT_STREQ(screenWord(ScreenWord::You), "나");
    ex_cLanguage = 16;
    EXPECT_STREQ(screenWord(ScreenWord::Stakes), "STAKES");
    // Count names no word; the lookup must still give an empty string, as EXPECT_STREQ tells null
    // from "".
    EXPECT_STREQ(screenWordIn(1, ScreenWord::Count), "");
}

}  // namespace
