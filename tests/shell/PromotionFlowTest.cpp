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

namespace {

using testsupport::GameRun;
using testsupport::runGame;
using testsupport::tree;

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

}  // namespace
