#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TextChecks.h"
#include "app/EditionTexts.h"
#include "app/Localisation.h"

namespace {

using testsupport::isCleanUtf8;

TEST(EditionTexts, EveryLanguageNamesEveryCategoryOnceAndSaysNoChipsAreSold) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        std::set<std::string> names;
        for (int category = 0; category < kHandCategoryCount; ++category) {
            const std::string name = handCategoryName(category, language);
            EXPECT_FALSE(name.empty()) << category;
            EXPECT_TRUE(isCleanUtf8(name)) << category;
            EXPECT_EQ(name.find('\n'), std::string::npos) << "one line a row";
            names.insert(name);
        }
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kHandCategoryCount)) << "a name given twice";
        const std::string title = handRankingsTitle(language);
        const std::string noSales = noChipSalesText(language);
        EXPECT_TRUE(isCleanUtf8(title) && !title.empty());
        EXPECT_TRUE(isCleanUtf8(noSales));
        EXPECT_EQ(std::count(noSales.begin(), noSales.end(), '\n'), 1) << "what is not sold, then the ways";
        if (language != kLanguageEnglish) {
            // Written in the language, not left in English.
            EXPECT_STRNE(title.c_str(), handRankingsTitle(kLanguageEnglish));
            EXPECT_STRNE(noSales.c_str(), noChipSalesText(kLanguageEnglish));
        }
    }
}

TEST(EditionTexts, AnUnknownLanguageIsEnglishAndAnUnknownCategoryNothing) {
    for (const int language : {-1, 16, 127}) {
        EXPECT_STREQ(handRankingsTitle(language), "Hand Rankings");
        EXPECT_STREQ(handCategoryName(0, language), "Royal Flush");
        EXPECT_STREQ(noChipSalesText(language), noChipSalesText(kLanguageEnglish));
    }
    EXPECT_STREQ(handCategoryName(9, kLanguageEnglish), "High Card");
    EXPECT_STREQ(handCategoryName(-1, kLanguageEnglish), "");
    EXPECT_STREQ(handCategoryName(kHandCategoryCount, 0), "");
}

}  // namespace
