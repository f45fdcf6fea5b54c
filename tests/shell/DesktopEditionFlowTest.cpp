// The desktop edition as a player meets it, through the real game headless: the hand rankings in
// place of the rules web page, from the options and from the table's pause window, and a shop and
// a special offer that say no chips are sold and sell none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "app/EditionTexts.h"
#include "app/Localisation.h"
#include "engine/FileSystem.h"

namespace {

using testsupport::GameRun;
using testsupport::runGame;
using testsupport::shows;
using testsupport::tree;

std::vector<std::string> texts(const testsupport::TempDir& dir, const std::string& dump) {
    std::vector<std::string> shown;
    testsupport::shownTexts(tree(dir, dump)["root"], shown);
    return shown;
}

bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

class DesktopEditionFlow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::makeDirectories(dir.file("data"))); }
    testsupport::TempDir dir;
};

TEST_F(DesktopEditionFlow, HandRankingsOpenFromTheOptionsAndThePauseWindowAndTheBackKeyCloses) {
    struct Case {
        const char* name;
        const char* options;
        const char* toRules;  // script lines up to the press of the rules button
        const char* below;    // what stays open under the rankings
    };
    const Case cases[] = {
        {"options", "--scene lobby --lang ko", "wait 0.5\ntap 660 60\nwait 0.5\ntap 360 764\n",
         "OptionPopup"},
        {"pause window", "--scene table9 --lang ko",
         "wait 1\ntap 478 1116\nwait 3\ntap 65 177\nwait 1\ntap 160 472\n", "PauseWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = runGame(
            dir,
            std::string(c.toRules) + "wait 0.3\ntree 1-rankings.json\nkey back\nwait 0.3\ntree 2-back.json\n",
            c.options);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(shows(tree(dir, "1-rankings.json")["root"], "HandRankingsLayer"));
        const std::vector<std::string> shown = texts(dir, "1-rankings.json");
        EXPECT_TRUE(has(shown, handRankingsTitle(0)));
        for (int category = 0; category < kHandCategoryCount; ++category) {
            EXPECT_TRUE(has(shown, handCategoryName(category, 0))) << category;
        }
        EXPECT_FALSE(shows(tree(dir, "2-back.json")["root"], "HandRankingsLayer"));
        EXPECT_TRUE(shows(tree(dir, "2-back.json")["root"], c.below)) << "the back key was the rankings'";
        EXPECT_EQ(run.output.find("holdem/rules"), std::string::npos) << "no web page: " << run.output;
    }
}

TEST_F(DesktopEditionFlow, TheShopAndTheOfferSayNoChipsAreSoldAndSellNone) {
    testsupport::plantFile(dir.file("data/zentavoMoney.dat"), {0xd0, 0x07, 0, 0, 0, 0, 0, 0});  // 2,000
    const GameRun shop = runGame(dir,
                                 "wait 0.5\ntap 90 1050\nwait 0.3\ntree 1-shop.json\n"
                                 "tap 502 1100\nwait 1\ntree 2-tapped.json\n",
                                 "--scene lobby");
    ASSERT_EQ(shop.status, 0) << shop.output;
    const std::vector<std::string> shopTexts = texts(dir, "1-shop.json");
    EXPECT_TRUE(has(shopTexts, noChipSalesText(kLanguageEnglish)));
    EXPECT_FALSE(has(shopTexts, "Free"));
    EXPECT_FALSE(has(shopTexts, "BUY"));
    EXPECT_TRUE(has(texts(dir, "2-tapped.json"), "2,000")) << "where Buy was, nothing is bought";
    EXPECT_TRUE(has(texts(dir, "2-tapped.json"), noChipSalesText(kLanguageEnglish))) << "the board stays";
    EXPECT_EQ(shop.output.find("doCharge"), std::string::npos) << shop.output;

    const GameRun offer = runGame(
        dir, "wait 0.5\ntap 360 866\nwait 0.3\ntree 3-offer.json\ntap 360 1012\nwait 1\ntree 4-tapped.json\n",
        "--scene allin --lang th");
    ASSERT_EQ(offer.status, 0) << offer.output;
    EXPECT_TRUE(shows(tree(dir, "3-offer.json")["root"], "EventPopup"));
    const std::vector<std::string> offerTexts = texts(dir, "3-offer.json");
    EXPECT_TRUE(has(offerTexts, noChipSalesText(11)));
    EXPECT_FALSE(has(offerTexts, "BUY"));
    EXPECT_TRUE(shows(tree(dir, "4-tapped.json")["root"], "EventPopup")) << "no Buy to take it down";
    EXPECT_EQ(offer.output.find("doCharge"), std::string::npos) << offer.output;
}

}  // namespace
