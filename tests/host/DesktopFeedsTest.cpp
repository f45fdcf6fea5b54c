#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "EndlessInput.h"
#include "FeedServer.h"
#include "TempDir.h"
#include "engine/CacheFile.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"
#include "host/CrossCalls.h"
#include "host/DesktopFeeds.h"
#include "host/DesktopHost.h"

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string png() {
    engine::Image image;
    image.width = 4;
    image.height = 4;
    image.pixels.assign(64, 128);
    testsupport::TempDir scratch;
    EXPECT_TRUE(engine::writePng(scratch.file("p.png"), image));
    const auto bytes = engine::readWholeFile(scratch.file("p.png"));
    return {bytes->begin(), bytes->end()};
}

TEST(DesktopFeeds, TheInstalledListKeepsPackageNamesOnly) {
    testsupport::TempDir dir;
    writeText(dir.file("installed.txt"),
              "com.maker.one\n  com.maker.two \r\n\n# a comment\nnot a package\n../../etc\ncom.maker.three");
    EXPECT_EQ(host::readInstalledList(dir.file("installed.txt")),
              (std::vector<std::string>{"com.maker.one", "com.maker.two", "com.maker.three"}));
    EXPECT_TRUE(host::readInstalledList(dir.file("missing.txt")).empty());
}

// A list far over its cap, however it comes, is refused with one line naming the cap, unread.
TEST(DesktopFeeds, AListOverItsCapIsRefusedUnread) {
    testsupport::TempDir dir;
    testsupport::plantFile(dir.file("huge"), {});
    ASSERT_EQ(::truncate(dir.file("huge").c_str(), off_t{64} << 30), 0);
    const testsupport::EndlessFifo endless(dir.file("endless"), "com.maker.one\n");
    for (const std::string& path : {dir.file("huge"), std::string("/dev/zero"), endless.path()}) {
        engine::ScopedLogCapture log;
        EXPECT_TRUE(host::readInstalledList(path).empty()) << path;
        EXPECT_TRUE(host::readCrossList(path).empty()) << path;
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"host: the installed list " + path + " is larger than 256 KiB",
                                            "host: the promotion list " + path + " is larger than 256 KiB"}));
    }
}

TEST(DesktopFeeds, ThePromotionListSkipsWhatItCannotUse) {
    testsupport::TempDir dir;
    engine::setOwnFileNames({"zentavoMoney.dat"});  // as the game names its files at start-up
    writeText(dir.file("cross.json"), R"({"promotions": [
        {"picture": "http://127.0.0.1:1/cross/a.webp", "package": "com.maker.a"},
        {"picture": "https://cdn.example/b.png", "package": "com.maker.b"},
        {"picture": "file:///etc/passwd", "package": "com.maker.c"},
        {"picture": "http://cdn.example/zentavoMoney.dat", "package": "com.maker.d"},
        {"picture": "http://cdn.example/", "package": "com.maker.e"},
        {"picture": "http://cdn.example/f.png", "package": "not a package"},
        {"picture": 5, "package": "com.maker.g"},
        "com.maker.h"
    ]})");
    const std::vector<host::CrossPromotion> read = host::readCrossList(dir.file("cross.json"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].package, "com.maker.a");
    EXPECT_EQ(read[1].picture, "https://cdn.example/b.png");

    for (const char* text : {"[]", "{\"promotions\": {}}", "not json", "{\"promotions\": [", ""}) {
        writeText(dir.file("bad.json"), text);
        EXPECT_TRUE(host::readCrossList(dir.file("bad.json")).empty()) << text;
    }
    std::string many = "{\"promotions\": [";
    for (int i = 0; i < 30; ++i) {
        many += std::string(i > 0 ? "," : "") + "{\"picture\": \"http://x/p" + std::to_string(i) +
                ".png\", \"package\": \"com.maker.p" + std::to_string(i) + "\"}";
    }
    writeText(dir.file("many.json"), many + "]}");
    EXPECT_EQ(host::readCrossList(dir.file("many.json")).size(), host::kMaxCrossPromotions);
}

class DesktopCrossListTest : public ::testing::Test {
protected:
    bool pumpUntil(const bool& flag) {
        for (int i = 0; i < 4000 && !flag; ++i) {
            queue.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return flag;
    }

    testsupport::FeedServer server;
    testsupport::TempDir dir;
    engine::TaskQueue queue;
    engine::HttpClient client{queue};
    engine::KeyValueStore store{dir.file("settings.json")};
};

TEST_F(DesktopCrossListTest, FetchesThePicturesOnceAndWritesThePendingList) {
    server.serveBody("/cross/a.png", png());
    server.serveBody("/cross/c.png", png());
    server.serveBody("/cross/broken.png", "not a picture");
    // A picture that never ends: stopped at its cap, leaving no file and no temporary.
    server.serve("/cross/endless.png",
                 {testsupport::FeedRoute::Kind::Endless, 200, std::string(16384, 'x'), ""});
    const std::vector<host::CrossPromotion> promotions = {
        {server.url("/cross/endless.png"), "com.maker.endless"},
        {server.url("/cross/a.png"), "com.maker.a"},
        {server.url("/cross/missing.png"), "com.maker.b"},
        {server.url("/cross/broken.png"), "com.maker.broken"},
        {server.url("/cross/c.png"), "com.maker.c"},
    };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        host::DesktopCrossList list(client, store, dir.path());
        bool done = false;
        list.start(promotions, [&done] { done = true; });
        ASSERT_TRUE(pumpUntil(done));
        engine::KeyValueStore saved;
        ASSERT_TRUE(saved.loadFrom(dir.file("settings.json")));
        EXPECT_TRUE(saved.getBool("CDN_CROSS_ON"));
        EXPECT_EQ(saved.getInt("CDN_CROSS_CNT"), 2);
        EXPECT_EQ(saved.getInt("CDN_CROSS_IDX"), 0);
        EXPECT_EQ(saved.getString("CDN_CROSS_URL0"), server.url("/cross/a.png"));
        EXPECT_EQ(saved.getString("CDN_CROSS_PACKAGE1"), "com.maker.c");
        // What the game may delete again: only the pictures fetched here, kept across starts.
        const engine::DownloadRecord fetched(saved, kCrossFetchedKey);
        EXPECT_TRUE(fetched.has("a.png"));
        EXPECT_TRUE(fetched.has("c.png"));
        EXPECT_FALSE(fetched.has("broken.png"));
    }
    // Each picture fetched once; the failures are asked again, and never left as a file.
    EXPECT_EQ(server.requests("/cross/a.png"), 1);
    EXPECT_EQ(server.requests("/cross/c.png"), 1);
    EXPECT_EQ(server.requests("/cross/missing.png"), 2);
    EXPECT_EQ(server.requests("/cross/endless.png"), 2);
    EXPECT_EQ(testsupport::folderEntries(dir.path()),
              (std::vector<std::string>{"a.png", "c.png", "settings.json"}));
}

TEST_F(DesktopCrossListTest, AnEmptyListSwitchesThePromotionsOff) {
    store.setBool("CDN_CROSS_ON", true);
    store.setInt("CDN_CROSS_CNT", 3);
    host::DesktopCrossList list(client, store, dir.path());
    bool done = false;
    list.start({}, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(store.getBool("CDN_CROSS_ON", true));
    EXPECT_EQ(store.getInt("CDN_CROSS_CNT", -1), 0);
}

// What the host told the feeds, in order.
class RecordingFeeds final : public host::FeedReplies {
public:
    void nativeMoreSet(std::string_view platformKey, std::string_view imageType, std::string_view country,
                       std::string_view ownId, std::string_view address, std::int32_t layout,
                       std::int32_t suppress) override {
        calls.push_back("more " + std::string(platformKey) + " " + std::string(imageType) + " " +
                        std::string(country) + " " + std::string(ownId) + " " + std::string(address) + " " +
                        std::to_string(layout) + " " + std::to_string(suppress));
    }
    void nativeInstallPackage(std::string_view package) override {
        calls.push_back("installed " + std::string(package));
    }
    void nativeCrossSet() override { calls.push_back("cross"); }
    std::vector<std::string> calls;
};

TEST(DesktopHostFeeds, ReportsTheInstalledPackagesThenTheFeed) {
    testsupport::TempDir dir;
    writeText(dir.file("installed.txt"), "com.maker.one\ncom.maker.two\n");
    host::DesktopHost desktop;
    desktop.reportStart({"KR", "ko-KR"});
    RecordingFeeds replies;
    host::DesktopFeeds feeds;
    feeds.moreFeed = "http://127.0.0.1:9/feed.json";
    feeds.installedFile = dir.file("installed.txt");
    desktop.reportFeeds(feeds, replies);
    EXPECT_EQ(replies.calls,
              (std::vector<std::string>{
                  "installed com.maker.one", "installed com.maker.two",
                  "more AOS_PACKAGE webp kr com.norvela.zentavo http://127.0.0.1:9/feed.json 1 0"}));

    RecordingFeeds none;
    desktop.reportFeeds({}, none);
    EXPECT_TRUE(none.calls.empty());
}

}  // namespace
