#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FeedServer.h"
#include "TempDir.h"
#include "cards/Random.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"
#include "screens/MoreManager.h"

namespace testsupport {

// A PNG of one colour, as bytes.
inline std::string pngBytes(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = red;
        image.pixels[i + 1] = green;
        image.pixels[i + 2] = blue;
        image.pixels[i + 3] = 255;
    }
    TempDir scratch;
    const std::string file = scratch.file("p.png");
    EXPECT_TRUE(engine::writePng(file, image));
    const auto bytes = engine::readWholeFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The feed's six slot pictures, by path on the server (".png" is added by the manager).
struct SlotPicture {
    const char* key;
    const char* path;
    int width;
    int height;
};
inline const std::vector<SlotPicture>& slotPictures() {
    static const std::vector<SlotPicture> slots = {
        {"BG_IMG_URL_ROW", "/more/bg_row", 128, 72}, {"BG_IMG_URL_COL", "/more/bg_col", 72, 128},
        {"GOTIT_IMG_URL", "/more/gotit", 10, 6},     {"ICONBACK_IMG_URL", "/more/iconback", 20, 20},
        {"MORE_IMG_URL", "/more/maker", 24, 12},     {"START_IMG_URL", "/more/start", 24, 12},
        {"X_IMG_URL", "/more/close", 12, 12},
    };
    return slots;
}

inline std::string gamePackage(int i) { return "com.maker.game" + std::to_string(i); }
inline std::string iconPath(int i) { return "/more/icon" + std::to_string(i); }

// A more-games feed manager on a loopback server, with its own client, queue, settings store and
// cache folder (a "cache" folder inside a temporary one, so a file that escapes it shows). The feed of
// feed(n) lists n open games com.maker.game1..n, every picture served as a PNG.
class MoreFeedFixture {
public:
    MoreFeedFixture() : client(queue) {
        EXPECT_TRUE(server.running());
        EXPECT_TRUE(engine::makeDirectories(cacheDir()));
        limits.connectSeconds = 5;
        limits.feedSeconds = 10;
        limits.pictureSeconds = 10;
    }

    [[nodiscard]] std::string cacheDir() const { return root.path() + "/cache/"; }

    [[nodiscard]] MoreServices services() {
        MoreServices s;
        s.http = &client;
        s.tasks = &queue;
        s.cacheDirectory = cacheDir();
        s.rand = &rand;
        s.store = &store;
        s.limits = limits;
        return s;
    }

    [[nodiscard]] Json::Value feed(int games) {
        Json::Value doc(Json::objectValue);
        doc["RATE"] = 100;
        doc["DENY_APPID"] = "empty";
        for (const SlotPicture& slot : slotPictures()) {
            doc[slot.key] = server.url(slot.path);
            servePicture(slot.path, slot.width, slot.height);
        }
        doc["PACKAGE"] = Json::Value(Json::arrayValue);
        for (int i = 1; i <= games; ++i) {
            doc["PACKAGE"].append(game(i));
        }
        return doc;
    }

    [[nodiscard]] Json::Value game(int i) {
        Json::Value entry(Json::objectValue);
        entry["AOS_ALLOW_CONTRY_CODE"] = "all";
        entry["AOS_DENY_CONTRY_CODE"] = "empty";
        entry["AOS_PACKAGE"] = gamePackage(i);
        entry["IOS_ALLOW_CONTRY_CODE"] = "all";
        entry["IOS_DENY_CONTRY_CODE"] = "empty";
        entry["iOS_APPID"] = "id" + std::to_string(1000 + i);
        entry["IMG_URL"] = server.url(iconPath(i));
        servePicture(iconPath(i), 16, 16, static_cast<std::uint8_t>(i * 17));
        return entry;
    }

    void servePicture(const std::string& path, int width, int height, std::uint8_t shade = 90) {
        server.serveBody(path + ".png", pngBytes(width, height, shade, 120, 200));
    }

    void publish(const Json::Value& doc, const std::string& path = "/feed.json") {
        Json::StreamWriterBuilder writer;
        server.serveBody(path, Json::writeString(writer, doc));
    }

    // A manager of the fixture asked for the feed at path, as the host asks (Android, PNG,
    // layout 1, this game's identifier).
    std::unique_ptr<MoreManager> connect(const std::string& country = "kr",
                                         const std::string& path = "/feed.json", bool suppressed = false) {
        auto manager = std::make_unique<MoreManager>(services());
        manager->connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, kOwnId, country,
                             server.url(path), suppressed);
        return manager;
    }

    // Runs the queue, as frames would, until the manager has nothing out; bounded at ~20 s.
    bool settle(const MoreManager& manager) {
        for (int i = 0; i < 4000; ++i) {
            queue.runPending();
            if (manager.pendingWork() == 0 && queue.pendingCount() == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Connects, settles and expects the list ready.
    std::unique_ptr<MoreManager> readyManager(int games = 12, const std::string& country = "kr") {
        publish(feed(games));
        auto manager = connect(country);
        EXPECT_TRUE(settle(*manager));
        EXPECT_TRUE(manager->isReady());
        return manager;
    }

    static constexpr const char* kOwnId = "com.norvela.zentavo";

    FeedServer server;
    TempDir root;
    TempDir settingsFolder;  // outside root, so the cache folder is all root holds
    engine::KeyValueStore store{settingsFolder.file("settings.json")};
    engine::TaskQueue queue;
    engine::HttpClient client;
    ScriptedRand rand{{0}};
    MoreFeedLimits limits;
};

}  // namespace testsupport
