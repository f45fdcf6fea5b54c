#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MoreFeedFixture.h"
#include "engine/CacheFile.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "screens/MoreManager.h"

namespace {

using testsupport::FeedRoute;
using testsupport::gamePackage;
using testsupport::iconPath;

std::set<std::string> packagesOf(const MoreManager& manager) {
    std::set<std::string> packages;
    for (const _IconInfo& game : manager.games()) {
        packages.insert(game.package);
    }
    return packages;
}

int logLinesStartingWith(const engine::ScopedLogCapture& log, const std::string& head) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&head](const std::string& line) { return line.starts_with(head); }));
}

class MoreManagerTest : public ::testing::Test, public testsupport::MoreFeedFixture {};

// ---- which games a feed lists ----

TEST_F(MoreManagerTest, KeepsTheGamesOfThisPlatformCountryAndNotThisGame) {
    // Twelve open games, then games with restrictions, read for three device countries.
    struct Extra {
        const char* name;
        const char* allow;
        const char* deny;
        const char* package;  // AOS_PACKAGE; "empty" leaves it out
        const char* image;    // "" takes the usual address
    };
    const Extra extras[] = {
        {"korea and japan only", "KR|JP", "empty", "com.maker.asia", ""},
        {"all but the United States", "all", "US", "com.maker.nous", ""},
        {"this game itself, in other letters", "all", "empty", "COM.Norvela.Zentavo", ""},
        {"no Android identifier", "all", "empty", "empty", ""},
        {"an empty Android identifier", "all", "empty", "", ""},
        {"no picture", "all", "empty", "com.maker.nopicture", "empty"},
    };
    Json::Value doc = feed(12);
    for (const Extra& extra : extras) {
        Json::Value entry = game(13);
        entry["AOS_ALLOW_CONTRY_CODE"] = extra.allow;
        entry["AOS_DENY_CONTRY_CODE"] = extra.deny;
        entry["AOS_PACKAGE"] = extra.package;
        if (std::string(extra.image) == "empty") {
            entry["IMG_URL"] = "empty";
        }
        doc["PACKAGE"].append(entry);
    }
    publish(doc);

    struct Case {
        const char* country;
        std::set<std::string> extrasKept;
    };
    const Case cases[] = {
        {"jp", {"com.maker.asia", "com.maker.nous"}},  // lower case matches "JP"
        {"US", {}},
        {"", {}},  // with no country, a restricted game is never listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        std::unique_ptr<MoreManager> manager = connect(c.country);
        ASSERT_TRUE(settle(*manager));
        std::set<std::string> expected = c.extrasKept;
        for (int i = 1; i <= 12; ++i) {
            expected.insert(gamePackage(i));
        }
        EXPECT_EQ(packagesOf(*manager), expected);
        EXPECT_TRUE(manager->isReady());
    }
}

TEST_F(MoreManagerTest, ReadsTheIosKeysOnIos) {
    publish(feed(12));
    MoreManager manager(services());
    manager.connect_cdn(MoreManager::kPlatformIos, MoreManager::kImagePng, 0, "id999", "kr",
                        server.url("/feed.json"), false);
    ASSERT_TRUE(settle(manager));
    ASSERT_TRUE(manager.isReady());
    EXPECT_EQ(manager.games().front().package.substr(0, 2), "id");
    // Layout 0 takes the landscape background.
    EXPECT_EQ(server.requests("/more/bg_row.png"), 1);
    EXPECT_EQ(server.requests("/more/bg_col.png"), 0);
}

TEST_F(MoreManagerTest, FewerThanTwelveGamesNeverMakeTheListReady) {
    publish(feed(11));
    std::unique_ptr<MoreManager> manager = connect();
    ASSERT_TRUE(settle(*manager));
    EXPECT_EQ(manager->games().size(), 11u);
    EXPECT_FALSE(manager->isReady());
    EXPECT_FALSE(manager->isMoreViewOk());
    EXPECT_FALSE(manager->isMoreViewOk());
}

TEST_F(MoreManagerTest, AFeedDenyingThisGameIsNotUsedAtAll) {
    struct Case {
        const char* deny;
        bool used;
    };
    const Case cases[] = {
        {"com.other.game|COM.NORVELA.ZENTAVO", false},
        {"com.norvela.zentavo", false},
        {"com.other.game|com.norvela.zentavo2", true},
        {"empty", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deny);
        testsupport::TempDir fresh;
        Json::Value doc = feed(12);
        doc["DENY_APPID"] = c.deny;
        publish(doc);
        const int before = server.totalRequests();
        MoreServices own = services();
        own.cacheDirectory = fresh.path() + "/";
        MoreManager manager(own);
        manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                            server.url("/feed.json"), false);
        ASSERT_TRUE(settle(manager));
        EXPECT_EQ(manager.isReady(), c.used);
        // Only the feed itself was asked for when the feed is not for this game.
        EXPECT_EQ(server.totalRequests() - before, c.used ? 1 + 6 + 12 : 1);
    }
}

// ---- the chance of the first check ----

TEST_F(MoreManagerTest, TheFirstCheckIsTheFeedsChanceAndLaterChecksAnswerReadiness) {
    struct Case {
        const char* name;
        Json::Value rate;  // null: no "RATE" (10)
        int draw;          // what rand() gives
        bool suppressed;
        bool first;
    };
    const Case cases[] = {
        {"rate 0", 0, 0, false, false},
        {"draw under the rate", 10, 109, false, true},  // 109 mod 100 = 9 < 10
        {"draw at the rate", 10, 10, false, false},
        {"no rate: 10", Json::Value(), 9, false, true},
        {"no rate: 10, draw 10", Json::Value(), 10, false, false},
        {"a rate of the wrong type: 10", "50", 30, false, false},
        {"rate 100", 100, 99, false, true},
        {"suppressed", 100, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value doc = feed(12);
        if (c.rate.isNull()) {
            doc.removeMember("RATE");
        } else {
            doc["RATE"] = c.rate;
        }
        publish(doc);
        ScriptedRand draws({c.draw}, [] { return std::int64_t{1234}; });
        MoreServices own = services();
        own.rand = &draws;
        MoreManager manager(own);
        manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                            server.url("/feed.json"), c.suppressed);
        ASSERT_TRUE(settle(manager));
        ASSERT_TRUE(manager.isReady());
        EXPECT_EQ(manager.isMoreViewOk(), c.first);
        EXPECT_TRUE(manager.isMoreViewOk());
        EXPECT_TRUE(manager.isMoreViewOk());
        // Drawn only for an unsuppressed first check, after seeding from the clock.
        EXPECT_EQ(draws.drawCount(), c.suppressed ? 0u : 1u);
        if (!c.suppressed) {
            ASSERT_EQ(draws.seeds().size(), 1u);
            EXPECT_EQ(draws.seeds()[0], 1234u);
        }
    }
}

TEST_F(MoreManagerTest, AFirstCheckBeforeTheListIsReadyUsesUpTheChance) {
    publish(feed(12));
    std::unique_ptr<MoreManager> manager = connect();
    EXPECT_FALSE(manager->isMoreViewOk());  // the feed has not arrived yet
    ASSERT_TRUE(settle(*manager));
    EXPECT_TRUE(manager->isMoreViewOk());
    EXPECT_EQ(rand.drawCount(), 0u);

    // A new connect_cdn gives the chance again.
    manager->connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                         server.url("/feed.json"), false);
    ASSERT_TRUE(settle(*manager));
    EXPECT_TRUE(manager->isMoreViewOk());  // rate 100
    EXPECT_EQ(rand.drawCount(), 1u);
}

// ---- the picture cache ----

TEST_F(MoreManagerTest, PicturesAreFetchedOnceAndTheNextStartUsesTheCache) {
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> first = connect();
        ASSERT_TRUE(settle(*first));
        ASSERT_TRUE(first->isReady());
        for (const _IconInfo& game : first->games()) {
            EXPECT_EQ(game.imagePath.rfind(cacheDir(), 0), 0u) << game.imagePath;
        }
    }
    EXPECT_EQ(server.requests("/feed.json"), 1);
    EXPECT_EQ(server.requests(iconPath(5) + ".png"), 1);
    EXPECT_EQ(server.totalRequests(), 1 + 6 + 12);
    std::vector<std::string> files = testsupport::folderEntries(cacheDir());
    EXPECT_EQ(files.size(), 18u);  // nothing else: no temporary file left

    // The next start: the feed again, and not one picture.
    std::unique_ptr<MoreManager> second = connect();
    ASSERT_TRUE(settle(*second));
    EXPECT_TRUE(second->isReady());
    EXPECT_EQ(server.requests("/feed.json"), 2);
    EXPECT_EQ(server.totalRequests(), 2 + 6 + 12);
}

TEST_F(MoreManagerTest, ACachedPictureThatNoLongerDecodesIsFetchedAgain) {
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> first = connect();
        ASSERT_TRUE(settle(*first));
    }
    const std::string icon = cacheDir() + "icon4.png";
    const std::string background = cacheDir() + "bg_col.png";
    testsupport::plantFile(icon, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    testsupport::plantFile(background, {});
    std::unique_ptr<MoreManager> second = connect();
    ASSERT_TRUE(settle(*second));
    EXPECT_TRUE(second->isReady());
    EXPECT_EQ(server.requests(iconPath(4) + ".png"), 2);
    EXPECT_EQ(server.requests("/more/bg_col.png"), 2);
    EXPECT_EQ(server.requests(iconPath(5) + ".png"), 1);
    EXPECT_TRUE(engine::canLoadImage(icon));
    EXPECT_TRUE(engine::canLoadImage(background));
}

// Only a picture the manager fetched itself (its record in the settings store says so, across a
// restart) is deleted and fetched again when it no longer decodes. Any other file of that name is
// the player's or another feed's: left as it is, and its game goes without a picture.
TEST_F(MoreManagerTest, OnlyAPictureItFetchedItselfIsDeletedWhenItNoLongerDecodes) {
    const std::vector<unsigned char> foreign = {'m', 'i', 'n', 'e'};
    testsupport::plantFile(cacheDir() + "icon7.png", foreign);
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> first = connect();
        ASSERT_TRUE(settle(*first));
        EXPECT_FALSE(first->isReady());
        EXPECT_EQ(first->iconsDownloaded(), 11);
    }
    EXPECT_EQ(server.requests(iconPath(7) + ".png"), 0);
    EXPECT_EQ(testsupport::fileBytes(cacheDir() + "icon7.png"), foreign);

    // The next start reads its settings afresh; a picture the first one fetched no longer decodes.
    testsupport::plantFile(cacheDir() + "icon4.png", {'x'});
    engine::KeyValueStore restarted(settingsFolder.file("settings.json"));
    MoreServices own = services();
    own.store = &restarted;
    MoreManager second(own);
    second.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                       server.url("/feed.json"), false);
    ASSERT_TRUE(settle(second));
    EXPECT_EQ(server.requests(iconPath(4) + ".png"), 2);
    EXPECT_TRUE(engine::canLoadImage(cacheDir() + "icon4.png"));
    EXPECT_EQ(testsupport::fileBytes(cacheDir() + "icon7.png"), foreign);
    EXPECT_EQ(server.requests(iconPath(7) + ".png"), 0);
    EXPECT_FALSE(second.isReady());
}

// A cached picture is decoded off the main thread (a large one takes tens of milliseconds): its
// answer waits in the queue, and only running the queue counts it.
TEST_F(MoreManagerTest, CachedPicturesAreCheckedElsewhereAndCountedThroughTheQueue) {
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> first = connect();
        ASSERT_TRUE(settle(*first));
    }
    std::unique_ptr<MoreManager> second = connect();
    for (int i = 0; i < 4000 && second->pendingWork() != 18; ++i) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(second->pendingWork(), 18u);  // the feed is in; its 18 pictures are cached
    for (int i = 0; i < 4000 && queue.pendingCount() < 18; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(queue.pendingCount(), 18u);
    EXPECT_FALSE(second->isReady());
    EXPECT_EQ(second->iconsDownloaded(), 0);
    EXPECT_EQ(queue.runPending(), 18u);
    EXPECT_TRUE(second->isReady());
    EXPECT_EQ(server.totalRequests(), 2 + 6 + 12);
}

TEST_F(MoreManagerTest, InstalledGamesAreMarkedWhenTheListIsReady) {
    publish(feed(12));
    MoreManager manager(services());
    manager.addInstalledPackage("COM.MAKER.GAME3");  // before the feed, in other letters
    manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                        server.url("/feed.json"), false);
    ASSERT_TRUE(settle(manager));
    ASSERT_TRUE(manager.isReady());
    manager.addInstalledPackage(gamePackage(7));  // after it
    for (const _IconInfo& game : manager.games()) {
        const bool installed = game.package == gamePackage(3) || game.package == gamePackage(7);
        EXPECT_EQ(game.state, installed ? 1 : 0) << game.package;
    }
}

// ---- the twelve shown ----

TEST_F(MoreManagerTest, EachOpeningDrawsANewOrderAndWithMoreGamesANewTwelve) {
    std::unique_ptr<MoreManager> manager = readyManager(14);
    _IconInfo icons[kMoreIconCount];
    _MoreEtcImgInfo images;
    struct Opening {
        std::vector<int> draws;
        std::vector<int> expected;  // game numbers in the order shown
    };
    // Each draw picks among the games not taken yet, by position.
    const Opening openings[] = {
        {{0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{13, 0}, {14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
    };
    for (const Opening& opening : openings) {
        ScriptedRand draws(opening.draws);
        MoreServices own = services();
        own.rand = &draws;
        MoreManager shown(own);
        // The same list, through a manager of its own random source.
        publish(feed(14));
        shown.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                          server.url("/feed.json"), false);
        ASSERT_TRUE(settle(shown));
        shown.getIconlist(icons, images);
        std::vector<int> order;
        for (const _IconInfo& icon : icons) {
            order.push_back(std::stoi(icon.package.substr(std::string("com.maker.game").size())));
        }
        EXPECT_EQ(order, opening.expected);
        EXPECT_EQ(draws.reseedCount(), 1u);
    }
    manager->getIconlist(icons, images);
    for (int slot = 0; slot < kMoreSlotCount; ++slot) {
        EXPECT_EQ(images.files[static_cast<std::size_t>(slot)].rfind(cacheDir(), 0), 0u);
    }
    EXPECT_EQ(images.files[kMoreSlotBackground], cacheDir() + "bg_col.png");
}

TEST_F(MoreManagerTest, NoIconsWhileNotReady) {
    std::unique_ptr<MoreManager> manager = connect();
    _IconInfo icons[kMoreIconCount];
    icons[0].package = "untouched";
    _MoreEtcImgInfo images;
    manager->getIconlist(icons, images);
    EXPECT_EQ(icons[0].package, "untouched");
    EXPECT_TRUE(images.files[0].empty());
}

// ---- faults of the feed ----

TEST_F(MoreManagerTest, ABadFeedLeavesTheListNotReadyWithOneLogLineAndNothingOnDisk) {
    limits.feedSeconds = 1.0;  // the slow answers below would take minutes
    limits.feedBytes = 64 * 1024;
    const std::string good = [&] {
        Json::StreamWriterBuilder writer;
        return Json::writeString(writer, feed(12));
    }();
    std::string deep(5000, '[');
    struct Case {
        const char* name;
        FeedRoute route;
    };
    auto body = [](std::string text, int status = 200) {
        FeedRoute route;
        route.status = status;
        route.body = std::move(text);
        return route;
    };
    auto kind = [&good](FeedRoute::Kind k, std::string location = {}) {
        FeedRoute route;
        route.kind = k;
        route.body = good;
        route.location = std::move(location);
        return route;
    };
    const Case cases[] = {
        {"404", body(good, 404)},
        {"500", body(good, 500)},
        {"no answer before the timeout", kind(FeedRoute::Kind::Silent)},
        {"a slow drip past the timeout", kind(FeedRoute::Kind::Drip)},
        {"a truncated body", kind(FeedRoute::Kind::Truncated)},
        {"a body over the cap", body(good + std::string(70 * 1024, ' '))},
        {"a redirect loop", kind(FeedRoute::Kind::Redirect, "/feed.json")},
        {"not JSON", body("<html>maintenance</html>")},
        {"JSON cut short", body(good.substr(0, good.size() - 10))},
        {"JSON nested past the reader's limit", body(deep)},
        {"an array", body("[1, 2, 3]")},
        {"a string", body("\"feed\"")},
        {"an empty body", body("")},
        {"an empty object", body("{}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/feed.json", c.route);
        engine::ScopedLogCapture log;
        const int before = server.totalRequests();
        std::unique_ptr<MoreManager> manager = connect();
        ASSERT_TRUE(settle(*manager));
        EXPECT_FALSE(manager->isReady());
        EXPECT_FALSE(manager->isMoreViewOk());
        EXPECT_FALSE(manager->isMoreViewOk());
        EXPECT_TRUE(manager->games().empty());
        EXPECT_EQ(logLinesStartingWith(log, "more: "), 1) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_TRUE(testsupport::folderEntries(cacheDir()).empty());
        // A redirect loop is followed only a few times.
        EXPECT_LE(server.totalRequests() - before, 4);
    }
    EXPECT_EQ(testsupport::folderEntries(root.path()), std::vector<std::string>{"cache"});
}

TEST_F(MoreManagerTest, FieldsOfTheWrongTypeReadAsTheirDefaults) {
    struct Case {
        const char* name;
        void (*spoil)(Json::Value& doc);
        bool ready;
        std::size_t games;
    };
    const Case cases[] = {
        {"a slot that is a number", [](Json::Value& d) { d["X_IMG_URL"] = 5; }, false, 0},
        {"a slot that is an object",
         [](Json::Value& d) { d["BG_IMG_URL_COL"] = Json::Value(Json::objectValue); }, false, 0},
        {"PACKAGE an object", [](Json::Value& d) { d["PACKAGE"] = Json::Value(Json::objectValue); }, false,
         0},
        {"PACKAGE a string", [](Json::Value& d) { d["PACKAGE"] = "all"; }, false, 0},
        {"DENY_APPID a number", [](Json::Value& d) { d["DENY_APPID"] = 7; }, true, 12},
        {"a game that is a string", [](Json::Value& d) { d["PACKAGE"].append("com.maker.odd"); }, true, 12},
        {"an identifier that is a number",
         [](Json::Value& d) {
             Json::Value odd = d["PACKAGE"][0u];
             odd["AOS_PACKAGE"] = 12;
             d["PACKAGE"].append(odd);
         },
         true, 12},
        {"an allow list that is an array",
         [](Json::Value& d) {
             Json::Value odd = d["PACKAGE"][0u];
             odd["AOS_PACKAGE"] = "com.maker.array";
             odd["AOS_ALLOW_CONTRY_CODE"] = Json::Value(Json::arrayValue);
             d["PACKAGE"].append(odd);
         },
         true, 13},  // reads as "empty": no restriction
        {"an image address that is a bool",
         [](Json::Value& d) {
             Json::Value odd = d["PACKAGE"][0u];
             odd["AOS_PACKAGE"] = "com.maker.bool";
             odd["IMG_URL"] = true;
             d["PACKAGE"].append(odd);
         },
         true, 12},
        {"RATE a float", [](Json::Value& d) { d["RATE"] = 55.5; }, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir fresh;
        Json::Value doc = feed(12);
        c.spoil(doc);
        publish(doc);
        MoreServices own = services();
        own.cacheDirectory = fresh.path() + "/";
        MoreManager manager(own);
        manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                            server.url("/feed.json"), false);
        ASSERT_TRUE(settle(manager));
        EXPECT_EQ(manager.isReady(), c.ready);
        if (c.ready || c.games > 0) {
            EXPECT_EQ(manager.games().size(), c.games);
        }
        if (c.ready) {
            EXPECT_GE(manager.rate(), 0);
        }
    }
}

TEST_F(MoreManagerTest, ARateOutsideItsRangeIsHeldToIt) {
    const std::pair<int, int> rates[] = {{-5, 0}, {250, 100}, {42, 42}};
    for (const auto& [given, held] : rates) {
        Json::Value doc = feed(12);
        doc["RATE"] = given;
        publish(doc);
        std::unique_ptr<MoreManager> manager = connect();
        ASSERT_TRUE(settle(*manager));
        EXPECT_EQ(manager->rate(), held) << given;
    }
}

// ---- faults of the pictures ----

TEST_F(MoreManagerTest, APictureThatFailsIsNotCountedAndLeavesNoFile) {
    limits.pictureSeconds = 1.0;
    limits.pictureBytes = 2048;
    const std::string good = testsupport::pngBytes(16, 16, 1, 2, 3);
    auto route = [&good](FeedRoute::Kind kind, int status = 200, std::string body = {}) {
        FeedRoute r;
        r.kind = kind;
        r.status = status;
        r.body = body.empty() ? good : std::move(body);
        r.location = "/more/icon6.png";
        return r;
    };
    struct Case {
        const char* name;
        FeedRoute route;
    };
    const Case cases[] = {
        {"404", route(FeedRoute::Kind::Body, 404)},
        {"a 200 that is not a picture", route(FeedRoute::Kind::Body, 200, "<html>gone</html>")},
        {"a picture cut short", route(FeedRoute::Kind::Truncated)},
        {"no answer", route(FeedRoute::Kind::Silent)},
        {"a slow drip", route(FeedRoute::Kind::Drip)},
        {"a picture over the cap", route(FeedRoute::Kind::Body, 200, good + std::string(4096, 'x'))},
        {"a redirect loop", route(FeedRoute::Kind::Redirect)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir fresh;
        publish(feed(12));
        server.serve(iconPath(6) + ".png", c.route);
        MoreServices own = services();
        own.cacheDirectory = fresh.path() + "/";
        MoreManager manager(own);
        manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                            server.url("/feed.json"), false);
        ASSERT_TRUE(settle(manager));
        EXPECT_FALSE(manager.isReady());
        EXPECT_EQ(manager.iconsDownloaded(), 11);
        std::vector<std::string> files = testsupport::folderEntries(fresh.path());
        EXPECT_EQ(files.size(), 17u);
        EXPECT_EQ(std::count(files.begin(), files.end(), "icon6.png"), 0);
    }
}

TEST_F(MoreManagerTest, AWriteThatFailsNeverCounts) {
    publish(feed(12));
    // A folder where the picture should go: the download cannot be renamed into place.
    ASSERT_TRUE(engine::makeDirectories(cacheDir() + "icon2.png/inside"));
    std::unique_ptr<MoreManager> manager = connect();
    ASSERT_TRUE(settle(*manager));
    EXPECT_FALSE(manager->isReady());
    EXPECT_EQ(manager->iconsDownloaded(), 11);
    std::vector<std::string> files = testsupport::folderEntries(cacheDir());
    EXPECT_EQ(files.size(), 18u);  // 17 pictures and the folder, no temporary file
}

TEST_F(MoreManagerTest, HostileFileNamesNeverLeaveTheCacheOrReplaceASaveFile) {
    // The save files and the settings file, as the cache folder holds them.
    const std::vector<unsigned char> kept = {'k', 'e', 'e', 'p'};
    const char* ownFiles[] = {"zentavoMoney.dat", "zentavo.dat", "settings.json"};
    for (const char* own : ownFiles) {
        testsupport::plantFile(cacheDir() + own, kept);
    }
    struct Case {
        const char* name;
        std::string image;  // IMG_URL; the manager adds ".png"
    };
    const std::string base = server.url("/more/");
    const Case cases[] = {
        {"a backslash", base + "..\\..\\escaped"},
        {"a control character", base + "bell\x07"},
        {"a line break", base + "two\nlines"},
        {"a delete character", base + "del\x7f"},
        {"a NUL", base + std::string("nul\0name", 8)},
        {"longer than 128 bytes", base + std::string(125, 'n')},
        {"the money file", base.substr(0, base.size() - 1) + "/zentavoMoney"},
    };
    Json::Value doc = feed(12);
    int extra = 100;
    for (const Case& c : cases) {
        Json::Value entry = game(extra++);
        entry["IMG_URL"] = c.image;
        doc["PACKAGE"].append(entry);
    }
    server.serveBody("/more/zentavoMoney.png", testsupport::pngBytes(16, 16, 1, 1, 1));
    // One that is exactly 128 bytes with its extension is still fine.
    Json::Value longest = game(extra);
    longest["IMG_URL"] = base + std::string(124, 'l');
    server.serveBody("/more/" + std::string(124, 'l') + ".png", testsupport::pngBytes(16, 16, 1, 1, 1));
    doc["PACKAGE"].append(longest);
    publish(doc);

    engine::ScopedLogCapture log;
    std::unique_ptr<MoreManager> manager = connect();
    ASSERT_TRUE(settle(*manager));
    EXPECT_TRUE(manager->isReady());
    EXPECT_EQ(manager->games().size(), 14u);  // the twelve, "zentavoMoney.png" and the 128-byte name
    EXPECT_EQ(manager->games().back().imagePath, cacheDir() + std::string(124, 'l') + ".png");
    EXPECT_EQ(logLinesStartingWith(log, "more: 6 game(s) skipped"), 1);
    // "zentavoMoney.png" is a name of its own: fetched as a picture, beside the money file.
    EXPECT_EQ(testsupport::fileBytes(cacheDir() + "zentavoMoney.dat"), kept);
    EXPECT_EQ(testsupport::fileBytes(cacheDir() + "zentavo.dat"), kept);
    EXPECT_EQ(testsupport::fileBytes(cacheDir() + "settings.json"), kept);
    EXPECT_EQ(testsupport::folderEntries(root.path()), std::vector<std::string>{"cache"});
    for (const std::string& name : testsupport::folderEntries(cacheDir())) {
        EXPECT_TRUE(engine::isSafeCacheName(name) || name == "zentavoMoney.dat" || name == "zentavo.dat" ||
                    name == "settings.json")
            << name;
    }
}

TEST_F(MoreManagerTest, ASlotWithoutASafeNameOrAPictureKeepsTheListNotReady) {
    const std::pair<const char*, std::string> slots[] = {
        {"X_IMG_URL", "empty"},
        {"X_IMG_URL", server.url("/more/x\\y")},
        {"GOTIT_IMG_URL", server.url("/more/") + std::string(200, 'g')},
    };
    for (const auto& [key, value] : slots) {
        SCOPED_TRACE(value);
        testsupport::TempDir fresh;
        Json::Value doc = feed(12);
        doc[key] = value;
        publish(doc);
        MoreServices own = services();
        own.cacheDirectory = fresh.path() + "/";
        MoreManager manager(own);
        const int before = server.totalRequests();
        manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                            server.url("/feed.json"), false);
        ASSERT_TRUE(settle(manager));
        EXPECT_FALSE(manager.isReady());
        EXPECT_LE(server.totalRequests() - before, 1 + 6);  // no game picture is asked for
    }
}

TEST_F(MoreManagerTest, TheListIsCappedAtItsLimit) {
    limits.maxGames = 20;
    publish(feed(30));
    engine::ScopedLogCapture log;
    std::unique_ptr<MoreManager> manager = connect();
    ASSERT_TRUE(settle(*manager));
    EXPECT_TRUE(manager->isReady());
    EXPECT_EQ(manager->games().size(), 20u);
    EXPECT_EQ(server.requests(iconPath(21) + ".png"), 0);
    EXPECT_EQ(logLinesStartingWith(log, "more: the feed lists more than 20"), 1);
}

// ---- late results ----

TEST_F(MoreManagerTest, ResultsOfAnEarlierFeedAreDropped) {
    // The first feed's pictures are cached, so its checks sit in the queue when the host asks
    // again with a feed of other games.
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> warm = connect();
        ASSERT_TRUE(settle(*warm));
    }
    Json::Value other = feed(0);
    for (int i = 21; i <= 32; ++i) {
        other["PACKAGE"].append(game(i));
    }
    publish(other, "/other.json");

    std::unique_ptr<MoreManager> manager = connect();
    for (int i = 0; i < 4000 && manager->pendingWork() < 18; ++i) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(manager->pendingWork(), 18u);  // the first feed is in, its checks wait
    manager->connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, "kr",
                         server.url("/other.json"), false);
    ASSERT_TRUE(settle(*manager));
    ASSERT_TRUE(manager->isReady());
    std::set<std::string> expected;
    for (int i = 21; i <= 32; ++i) {
        expected.insert(gamePackage(i));
    }
    EXPECT_EQ(packagesOf(*manager), expected);
    EXPECT_EQ(manager->iconsDownloaded(), 12);
    EXPECT_EQ(manager->slotsDownloaded(), 6);
}

TEST_F(MoreManagerTest, ResultsAfterTheManagerIsGoneAreDropped) {
    publish(feed(12));
    {
        std::unique_ptr<MoreManager> warm = connect();
        ASSERT_TRUE(settle(*warm));
    }
    // Checks queued and pictures on their way when the manager goes.
    testsupport::plantFile(cacheDir() + "icon9.png", {'x'});
    auto manager = connect();
    for (int i = 0; i < 4000 && manager->pendingWork() < 18; ++i) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(manager->pendingWork(), 18u);
    // icon9 does not decode: its download goes out while other answers are still to come.
    for (int i = 0; i < 4000 && server.requests(iconPath(9) + ".png") < 2; ++i) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    manager.reset();
    for (int i = 0; i < 50; ++i) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(queue.pendingCount(), 0u);
}

}  // namespace
