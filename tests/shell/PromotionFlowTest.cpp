// The desktop's promotion list (--cross-list) through the real game headless, as a player's data
// folder holds it: an entry named after one of the player's files never reaches that file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "app/AllinLuckStore.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace {

using testsupport::GameRun;
using testsupport::runGame;
using testsupport::tree;

// Whether a node on screen shows the picture (its file or frame name ends with it).
bool showsPicture(const Json::Value& node, const std::string& picture) {
    if (!node.get("visible", true).asBool()) {
        return false;
    }
    if (node.get("image", "").asString().ends_with(picture)) {
        return true;
    }
    for (const Json::Value& child : node["children"]) {
        if (showsPicture(child, picture)) {
            return true;
        }
    }
    return false;
}

TEST(PromotionFlow, AnEntryNamedAfterTheLuckFileLeavesItAsItWasThroughALobby) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::makeDirectories(dir.file("data")));
    const std::string luck = dir.file(std::string("data/") + kLuckFileName);
    ASSERT_TRUE(AllinLuckStore(luck).add(250.0, 12.5));
    const std::vector<unsigned char> before = testsupport::fileBytes(luck);
    std::ofstream(dir.file("cross.json")) << R"({"promotions": [)"
                                          << R"({"picture": "http://127.0.0.1:1/cross/zentavoLuck.dat",)"
                                          << R"( "package": "com.maker.luck"}]})";

    const GameRun run = runGame(dir, "wait 1\ntree lobby.json\n", "--scene lobby --cross-list cross.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tree(dir, "lobby.json")["scene"].asString(), "MainLayer");
    EXPECT_EQ(testsupport::fileBytes(luck), before) << run.output;
}

// The data folder named relative to the working folder, as runGame names it: a picture the
// promotions fetched into it before is shown from there, and is not taken for a damaged one.
TEST(PromotionFlow, APictureCachedInARelativeDataFolderIsShownAndKept) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::makeDirectories(dir.file("data")));
    engine::Image image;
    image.width = 72;
    image.height = 128;
    image.pixels.assign(static_cast<std::size_t>(72 * 128 * 4), 200);
    ASSERT_TRUE(engine::writePng(dir.file("data/promo01.png"), image));
    const std::vector<unsigned char> before = testsupport::fileBytes(dir.file("data/promo01.png"));
    // Recorded as fetched by the promotions, so a picture that failed to decode would be deleted.
    std::ofstream(dir.file("data/settings.json"))
        << R"({"format": "zentavo-settings", "version": 1, "values": {"CDN_CROSS_FETCHED": "promo01.png"}})";
    std::ofstream(dir.file("cross.json")) << R"({"promotions": [)"
                                          << R"({"picture": "http://127.0.0.1:1/cross/promo01.png",)"
                                          << R"( "package": "com.maker.promo"}]})";

    const GameRun run = runGame(dir, "wait 1\ntree lobby.json\n", "--scene lobby --cross-list cross.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(showsPicture(tree(dir, "lobby.json")["root"], "/data/promo01.png")) << run.output;
    ASSERT_TRUE(engine::fileExists(dir.file("data/promo01.png"))) << run.output;
    EXPECT_EQ(testsupport::fileBytes(dir.file("data/promo01.png")), before);
}

}  // namespace
