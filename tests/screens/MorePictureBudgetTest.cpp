// The more-games pictures against files that claim far more pixels than they hold: refused from
// their header, off the main thread, and the screen never decodes a file itself.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MoreFeedFixture.h"
#include "PictureBombs.h"
#include "ScreenFixture.h"
#include "engine/CacheFile.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/MoreLayer.h"
#include "screens/MoreManager.h"

namespace {

using testsupport::BombKind;
using testsupport::iconPath;

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::vector<std::string> linesNaming(const engine::ScopedLogCapture& log, const std::string& part) {
    std::vector<std::string> lines;
    std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(lines),
                 [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    return lines;
}

void plant(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    testsupport::plantFile(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

class MorePictureBudgetTest : public ::testing::Test, public testsupport::MoreFeedFixture {};

// Cached pictures that claim too much, as a hostile feed left them: the ones fetched here are
// deleted and fetched again, each with one log line naming the file and its claimed size; one that
// is not ours stays, and its game goes without a picture. Nothing of the claimed size is allocated.
TEST_F(MorePictureBudgetTest, CachedBombsAreRefusedDeletedWhenFetchedHereAndLoggedOnce) {
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> first = connect();
        ASSERT_TRUE(settle(*first));
        ASSERT_TRUE(first->isReady());
    }
    const struct {
        std::string file;
        std::vector<std::uint8_t> bytes;
        std::string claim;
    } bombs[] = {
        {"icon4.png", testsupport::pictureBomb(BombKind::WebpLossless, 16383, 16383), "16383 x 16383"},
        {"icon5.png", testsupport::pictureBomb(BombKind::WebpLossy, 16383, 16383), "16383 x 16383"},
        {"icon6.png", testsupport::pictureBomb(BombKind::WebpExtended, 16383, 16383), "16383 x 16383"},
        {"icon8.png", testsupport::pictureBomb(BombKind::Png, 100000, 100000), "100000 x 100000"},
        // Just over the icons' budget, though the engine's general one would take it.
        {"icon9.png", testsupport::pictureBomb(BombKind::Png, 513, 64), "513 x 64"},
        {"bg_col.png", testsupport::pictureBomb(BombKind::Png, 8000, 8000), "8000 x 8000"},
    };
    for (const auto& bomb : bombs) {
        plant(cacheDir() + bomb.file, bomb.bytes);
    }
    const std::vector<std::uint8_t> foreign = testsupport::pictureBomb(BombKind::WebpLossless, 16383, 16383);
    plant(cacheDir() + "icon7.png", foreign);
    engine::DownloadRecord(store, "MORE_FETCHED").forget("icon7.png");

    engine::ScopedLogCapture log;
    const long before = peakRssKiB();
    std::unique_ptr<MoreManager> second = connect();
    ASSERT_TRUE(settle(*second));
    EXPECT_LT(peakRssKiB() - before, 128 * 1024) << "a claimed picture was allocated";
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.file);
        const std::vector<std::string> lines = linesNaming(log, bomb.file);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("claims " + bomb.claim), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("fetching it again"), std::string::npos) << lines[0];
        EXPECT_TRUE(engine::canLoadImage(cacheDir() + bomb.file, engine::kFeedIconBudget));
    }
    EXPECT_EQ(server.requests(iconPath(4) + ".png"), 2);
    EXPECT_EQ(server.requests("/more/bg_col.png"), 2);
    EXPECT_EQ(server.requests(iconPath(7) + ".png"), 1);  // the first start's only
    EXPECT_EQ(testsupport::fileBytes(cacheDir() + "icon7.png"),
              std::vector<unsigned char>(foreign.begin(), foreign.end()));
    ASSERT_EQ(linesNaming(log, "icon7.png").size(), 1u);
    EXPECT_NE(linesNaming(log, "icon7.png")[0].find("left as it is"), std::string::npos);
    EXPECT_EQ(second->iconsDownloaded(), 11);
    EXPECT_FALSE(second->isReady());
}

// A server that sends bombs: each is refused as it arrives, on the worker, with one log line
// naming it and its claimed size; it is not counted and leaves no file.
TEST_F(MorePictureBudgetTest, DownloadedBombsAreRefusedAndLeaveNoFile) {
    const Json::Value doc = feed(12);
    server.serveBody(iconPath(3) + ".png",
                     testsupport::pictureBombText(BombKind::WebpLossless, 16383, 16383));
    server.serveBody("/more/bg_col.png", testsupport::pictureBombText(BombKind::Png, 2561, 1000));
    publish(doc);
    engine::ScopedLogCapture log;
    const long before = peakRssKiB();
    std::unique_ptr<MoreManager> manager = connect();
    ASSERT_TRUE(settle(*manager));
    EXPECT_LT(peakRssKiB() - before, 128 * 1024);
    for (const std::string& name : {std::string("icon3.png"), std::string("bg_col.png")}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = linesNaming(log, name);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("not fetched"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("claims"), std::string::npos) << lines[0];
        EXPECT_FALSE(engine::fileExists(cacheDir() + name));
    }
    EXPECT_EQ(manager->iconsDownloaded(), 11);
    EXPECT_EQ(manager->slotsDownloaded(), 5);
    EXPECT_FALSE(manager->isReady());
}

class MoreScreenBombTest : public testsupport::ScreenFixture, public testsupport::MoreFeedFixture {};

// The state that ended in running out of memory: the list ready, and every cached picture then a
// bomb. The screen opens from the pictures decoded when they were checked and reads no file; a
// game without a picture shows its icon missing, still a button.
TEST_F(MoreScreenBombTest, OpensWithBombsInTheCacheAndShowsAMissingIconAsMissing) {
    std::unique_ptr<MoreManager> manager = readyManager(12);
    ASSERT_TRUE(manager->isReady());
    for (const std::string& name : testsupport::folderEntries(cacheDir())) {
        plant(cacheDir() + name, testsupport::pictureBomb(BombKind::WebpLossless, 16383, 16383));
    }
    const long before = peakRssKiB();
    MoreRoutes routes;
    routes.openLobby = [] { return engine::Scene::create(); };
    std::unique_ptr<engine::Scene> scene = MoreLayer::createScene(*manager, std::move(routes));
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<MoreLayer*>(scene->children().front().get());
    ASSERT_NE(screen, nullptr);
    director.runScene(std::move(scene));
    frames(2);
    EXPECT_LT(peakRssKiB() - before, 128 * 1024);
    for (int i = 0; i < kMoreIconCount; ++i) {
        const engine::MenuItemImage* icon = screen->iconButton(i);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->normalSprite()->hasPicture()) << i;
    }

    auto missing = engine::MenuItemImage::createWithTextures(nullptr, nullptr);
    EXPECT_FALSE(missing->normalSprite()->hasPicture());
    EXPECT_EQ(missing->pressedSprite(), nullptr);
    EXPECT_EQ(missing->contentSize().width, 0.0f);
}

}  // namespace
