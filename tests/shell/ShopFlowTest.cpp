// The ways chips come besides the tables, through the real game headless with the desktop's
// sandbox store (its purchases and rewards land half a second of game time after they are asked
// for): a broke player's free chips, a pack from the lobby's shop, the special offer of the
// out-of-chips screen. Read off the scene-tree dumps and the money file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "engine/FileSystem.h"

namespace {

using testsupport::GameRun;
using testsupport::runGame;
using testsupport::shows;
using testsupport::tree;

std::vector<unsigned char> moneyBytes(std::int64_t bankroll) {
    std::vector<unsigned char> bytes;
    const auto bits = static_cast<std::uint64_t>(bankroll);
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    return bytes;
}

bool showsText(const testsupport::TempDir& dir, const std::string& dump, const std::string& text) {
    std::vector<std::string> texts;
    testsupport::shownTexts(tree(dir, dump)["root"], texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ShopFlow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::makeDirectories(dir.file("data"))); }
    void bankroll(std::int64_t chips) {
        testsupport::plantFile(dir.file("data/zentavoMoney.dat"), moneyBytes(chips));
    }
    [[nodiscard]] std::vector<unsigned char> savedMoney() const {
        return testsupport::fileBytes(dir.file("data/zentavoMoney.dat"));
    }
    testsupport::TempDir dir;
};

TEST_F(ShopFlow, ABrokePlayersPlayLeadsToFreeChipsOnceAndTheLobbyASecondLater) {
    bankroll(10);
    const GameRun run = runGame(dir,
                                "wait 0.5\ntap 360 860\nwait 0.5\ntree 1-allin.json\n"  // play: out of chips
                                "tap 146 1126\nwait 0.9\ntree 2-waiting.json\n"         // free chips
                                "wait 0.2\ntree 3-lobby.json\n"
                                "wait 2\ntree 4-later.json\n",
                                "--scene lobby");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tree(dir, "1-allin.json")["scene"].asString(), "AllinLayer");
    EXPECT_EQ(tree(dir, "2-waiting.json")["scene"].asString(), "AllinLayer");
    EXPECT_EQ(tree(dir, "3-lobby.json")["scene"].asString(), "MainLayer");
    EXPECT_TRUE(showsText(dir, "3-lobby.json", "Free chips are fully received."));
    // 10 brought up to 1000, and the desktop's rewarded advertisement's 1000 on top, once.
    EXPECT_TRUE(showsText(dir, "4-later.json", "2,000"));
    EXPECT_EQ(savedMoney(), moneyBytes(2000));
    const std::vector<unsigned char> info = testsupport::fileBytes(dir.file("data/zentavo.dat"));
    ASSERT_EQ(info.size(), 8u);
    EXPECT_EQ(info[4], 0) << "the grade of a bankroll of 2000";
    EXPECT_EQ(info[7], 10) << "the lobby's slider starts again from its first place";
}

TEST_F(ShopFlow, AShopPackFromTheSandboxStoreRaisesTheBankrollOnce) {
    bankroll(2000);
    const GameRun run = runGame(dir,
                                "wait 0.5\ntap 72 1050\nwait 0.3\ntree 1-shop.json\n"  // the shop board
                                "tap 502 1100\nwait 0.2\ntree 2-asked.json\n"          // Buy on row 0
                                "wait 0.6\ntree 3-bought.json\nwait 3\ntree 4-later.json\n",
                                "--scene lobby --store sandbox");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(showsText(dir, "1-shop.json", "Free")) << "the sandbox store's price on the Buy buttons";
    EXPECT_FALSE(showsText(dir, "2-asked.json", "Free")) << "the board closed";
    EXPECT_TRUE(showsText(dir, "2-asked.json", "2,000")) << "nothing credited before the store answers";
    EXPECT_TRUE(showsText(dir, "3-bought.json", "12,000"));
    EXPECT_TRUE(showsText(dir, "4-later.json", "12,000"));
    EXPECT_EQ(savedMoney(), moneyBytes(12000));
}

TEST_F(ShopFlow, TheSpecialOfferOfTheOutOfChipsScreenSellsPackFive) {
    bankroll(3);
    const GameRun run = runGame(dir,
                                "wait 0.5\ntap 360 866\nwait 0.3\ntree 1-offer.json\n"  // the offer
                                "tap 360 1012\nwait 0.8\ntree 2-bought.json\n"          // its Buy
                                "wait 0.4\ntree 3-lobby.json\nwait 2\ntree 4-later.json\n",
                                "--scene allin --store sandbox");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(shows(tree(dir, "1-offer.json")["root"], "EventPopup"));
    EXPECT_FALSE(shows(tree(dir, "2-bought.json")["root"], "EventPopup"));
    EXPECT_EQ(tree(dir, "2-bought.json")["scene"].asString(), "AllinLayer");
    EXPECT_EQ(tree(dir, "3-lobby.json")["scene"].asString(), "MainLayer");
    // Pack 5 is the desktop store's 2,000,000.
    EXPECT_TRUE(showsText(dir, "4-later.json", "2,000,003"));
    EXPECT_EQ(savedMoney(), moneyBytes(2000003));
}

}  // namespace
