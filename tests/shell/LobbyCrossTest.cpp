#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "PictureBombs.h"
#include "app/AllinLuckStore.h"
#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "engine/CacheFile.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "host/CrossCalls.h"
#include "promo/CrossManager.h"

namespace {

// The lobby's promotion pictures, walked from a list the host side put in the settings store.
class LobbyCrossTest : public testsupport::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        store = std::make_unique<engine::KeyValueStore>(dir.file("promo-store.json"));
        cross = std::make_unique<CrossManager>(*store);
        services.cross = cross.get();
    }

    // A promotion list; a picture is written for each name given (empty: none on disk).
    void fillList(const std::vector<std::string>& names, bool on = true) {
        store->setBool("CDN_CROSS_ON", on);
        store->setInt("CDN_CROSS_CNT", static_cast<int>(names.size()));
        store->setInt("CDN_CROSS_IDX", 0);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int index = static_cast<int>(i);
            store->setString("CDN_CROSS_URL" + std::to_string(index), "http://cdn.example/cross/" + names[i]);
            store->setString("CDN_CROSS_PACKAGE" + std::to_string(index),
                             "com.maker.promo" + std::to_string(index));
        }
    }

    void writePicture(const std::string& name) {
        engine::Image image;
        image.width = 72;
        image.height = 128;
        image.pixels.assign(static_cast<std::size_t>(72 * 128 * 4), 200);
        ASSERT_TRUE(engine::writePng(dir.file(name), image));
    }

    [[nodiscard]] std::vector<std::string> shownPackages() const {
        std::vector<std::string> packages;
        for (const host::HostCall& call : hostCalls.callsNamed("cross_sendAnalytics")) {
            const std::string& record = std::get<std::string>(call.arguments.at(1));
            EXPECT_EQ(std::get<std::string>(call.arguments.at(0)), "show_noti_cross");
            EXPECT_NE(record.find("\"cross_show\""), std::string::npos) << record;
            const std::size_t at = record.find("com.maker.promo");
            packages.push_back(at == std::string::npos ? record : record.substr(at, 16));
        }
        return packages;
    }

    void expectListOff() {
        EXPECT_FALSE(cross->getCrossOn());
        EXPECT_EQ(cross->getCrossCnt(), 0);
        EXPECT_EQ(cross->getCrossIndex(), 0);
    }

    void expectLobbyFree() {
        EXPECT_FALSE(lobby->cross().isShowing());
        EXPECT_EQ(lobby->cross().picture(), nullptr);
        EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
        EXPECT_TRUE(lobby->bars().topMenu()->isEnabled());
        EXPECT_TRUE(lobby->bars().bottomMenu()->isEnabled());
        EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
    }

    void closePicture() {
        ASSERT_NE(lobby->cross().closeMenu(), nullptr);
        tap(lobby->cross().closeMenu()->children().front().get());
    }

    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<CrossManager> cross;
};

TEST_F(LobbyCrossTest, WithoutAListTheLobbyOpensStraightAway) {
    showLobby();
    expectLobbyFree();
    EXPECT_TRUE(hostCalls.callsNamed("cross_sendAnalytics").empty());
    EXPECT_FALSE(engine::fileExists(dir.file("promo-store.json")));  // nothing to switch off
}

TEST_F(LobbyCrossTest, EachCloseShowsTheNextPictureOnDiskUntilTheListIsUsedUp) {
    fillList({"first.png", "missing.png", "third.png"});
    writePicture("first.png");
    writePicture("third.png");
    showLobby();

    ASSERT_TRUE(lobby->cross().isShowing());
    engine::Menu* picture = lobby->cross().picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->localZOrder(), 99);
    EXPECT_EQ(lobby->cross().closeMenu()->localZOrder(), 100);
    const engine::Rect box = picture->children().front()->worldBoundingBox();
    EXPECT_NEAR(box.size.width, 720.0f, 0.01);  // 72 x 128 shown at 10x
    EXPECT_NEAR(box.origin.y + box.size.height / 2, 640.0f, 0.01);
    EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());
    EXPECT_FALSE(lobby->bars().topMenu()->isEnabled());
    EXPECT_TRUE(lobby->popups().dimLayer()->isVisible());
    EXPECT_EQ(cross->getCrossIndex(), 1);
    EXPECT_TRUE(cross->getCrossOn());
    EXPECT_EQ(shownPackages(), std::vector<std::string>{"com.maker.promo0"});

    // Its close button sits at the picture's top-right corner.
    const engine::Rect close = lobby->cross().closeMenu()->children().front()->worldBoundingBox();
    EXPECT_NEAR(close.origin.x + close.size.width, 720.0f, 0.01);
    EXPECT_NEAR(close.origin.y + close.size.height, 1280.0f, 0.01);

    closePicture();  // the second is not on disk: the third comes
    ASSERT_TRUE(lobby->cross().isShowing());
    EXPECT_EQ(cross->getCrossIndex(), 3);
    EXPECT_FALSE(cross->getCrossOn());
    EXPECT_EQ(shownPackages(), (std::vector<std::string>{"com.maker.promo0", "com.maker.promo2"}));

    closePicture();
    expectLobbyFree();
    expectListOff();
    EXPECT_TRUE(hostCalls.callsNamed("cross_goMarketApp").empty());
}

TEST_F(LobbyCrossTest, TappingAPictureOpensItsStorePageAndTheBackKeyMovesOn) {
    fillList({"a.png", "b.png", "c.png"});
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        writePicture(name);
    }
    showLobby();
    ASSERT_TRUE(lobby->cross().isShowing());
    tapAt(360, 640);
    const std::vector<host::HostCall> market = hostCalls.callsNamed("cross_goMarketApp");
    ASSERT_EQ(market.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(market[0].arguments[0]), 4);
    EXPECT_EQ(std::get<std::string>(market[0].arguments[1]), "com.maker.promo0");
    ASSERT_TRUE(lobby->cross().isShowing());  // the next one
    EXPECT_EQ(cross->getCrossIndex(), 2);

    backKey();
    ASSERT_TRUE(lobby->cross().isShowing());
    EXPECT_EQ(cross->getCrossIndex(), 3);
    EXPECT_EQ(lobby->popups().quitPopup(), nullptr);
    backKey();
    expectLobbyFree();
    EXPECT_EQ(lobby->popups().quitPopup(), nullptr);  // the back key closed the picture, nothing more
    EXPECT_EQ(shownPackages().size(), 3u);
}

TEST_F(LobbyCrossTest, AListTheGameCannotWalkIsSwitchedOff) {
    struct Case {
        const char* name;
        int count;
        int index;
    };
    const Case cases[] = {
        {"a negative index", 2, -1},        {"the index at the count", 2, 2},
        {"the index past the count", 2, 9}, {"no promotions", 0, 0},
        {"a negative count", -3, 0},        {"a count no list has", 100000, 0},
        {"a count past the limit", 101, 0},
    };
    writePicture("a.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillList({"a.png", "a.png"});
        store->setInt("CDN_CROSS_CNT", c.count);
        store->setInt("CDN_CROSS_IDX", c.index);
        showLobby();
        expectLobbyFree();
        expectListOff();
    }
    EXPECT_TRUE(hostCalls.callsNamed("cross_sendAnalytics").empty());
}

TEST_F(LobbyCrossTest, AnAddressWhoseNameIsNotAPlainFileNameCountsAsNoFile) {
    // Each name below is a picture on disk if it were taken as it is.
    writePicture("zentavoHands.dat");
    writePicture("settings.json.bad");
    writePicture("back\\slash.png");
    fillList({"zentavoHands.dat", "settings.json.bad", "back\\slash.png", "..", ".", ""});
    showLobby();
    expectLobbyFree();
    expectListOff();
    EXPECT_TRUE(hostCalls.callsNamed("cross_sendAnalytics").empty());
    EXPECT_TRUE(engine::fileExists(dir.file("zentavoHands.dat")));
}

// The list comes from a server: an entry named after one of the player's files never reaches
// the file, though it is there under that name and does not decode as a picture.
TEST_F(LobbyCrossTest, AnEntryNamedAfterASaveFileLeavesThatFileAsItWas) {
    ASSERT_TRUE(AllinLuckStore(dir.file(kLuckFileName)).add(120.5, 3.25));
    ex_lMyMoney = 4321;
    ASSERT_TRUE(moneyInfoWrite());
    for (const char* name : {kLuckFileName, kMoneyFileName}) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> before = testsupport::fileBytes(dir.file(name));
        fillList({name});
        showLobby();
        expectLobbyFree();
        expectListOff();
        EXPECT_EQ(testsupport::fileBytes(dir.file(name)), before);
    }
}

// The promotions delete a picture that does not decode only when the host side fetched it
// (so that it is fetched again); a file of that name from anywhere else is left as it is.
TEST_F(LobbyCrossTest, APictureThatDoesNotDecodeIsSkippedAndDeletedOnlyWhenTheListFetchedIt) {
    const std::vector<unsigned char> broken = {'n', 'o', 'p', 'e'};
    for (const bool fetched : {true, false}) {
        SCOPED_TRACE(fetched ? "fetched by the host side" : "put there by someone else");
        hostCalls.clear();
        fillList({"broken.png", "good.png"});
        testsupport::plantFile(dir.file("broken.png"), broken);
        if (fetched) {
            engine::DownloadRecord(*store, kCrossFetchedKey).add("broken.png");
        }
        writePicture("good.png");
        showLobby();
        ASSERT_TRUE(lobby->cross().isShowing());
        EXPECT_EQ(shownPackages(), std::vector<std::string>{"com.maker.promo1"});
        EXPECT_EQ(engine::fileExists(dir.file("broken.png")), !fetched);
        EXPECT_FALSE(engine::DownloadRecord(*store, kCrossFetchedKey).has("broken.png"));
    }
}

// Posters claiming more than the screen's budget are refused from their header like a picture that
// does not decode, with one log line naming the file and its claimed size.
TEST_F(LobbyCrossTest, APosterClaimingTooManyPixelsIsRefusedDeletedAndLoggedOnce) {
    using testsupport::BombKind;
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string claim;
    } bombs[] = {{testsupport::pictureBomb(BombKind::WebpLossless, 16383, 16383), "16383 x 16383"},
                 {testsupport::pictureBomb(BombKind::Png, 100000, 100000), "100000 x 100000"},
                 {testsupport::pictureBomb(BombKind::Png, 1441, 2560), "1441 x 2560"}};
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.claim);
        hostCalls.clear();
        fillList({"bomb.png", "good.png"});
        testsupport::plantFile(dir.file("bomb.png"),
                               std::vector<unsigned char>(bomb.bytes.begin(), bomb.bytes.end()));
        engine::DownloadRecord(*store, kCrossFetchedKey).add("bomb.png");
        writePicture("good.png");
        engine::ScopedLogCapture log;
        showLobby();
        ASSERT_TRUE(lobby->cross().isShowing());
        EXPECT_EQ(shownPackages(), std::vector<std::string>{"com.maker.promo1"});
        EXPECT_FALSE(engine::fileExists(dir.file("bomb.png")));
        const auto named =
            std::count_if(log.lines().begin(), log.lines().end(), [&bomb](const std::string& line) {
                return line.find("bomb.png") != std::string::npos &&
                       line.find("claims " + bomb.claim) != std::string::npos;
            });
        EXPECT_EQ(named, 1);
    }
}

TEST_F(LobbyCrossTest, AnEntryMessageKeepsTheListForTheNextVisit) {
    fillList({"a.png"});
    writePicture("a.png");
    ex_cInfo[kInfoHandsPlayed] = 3;  // the rating request comes first
    ex_cInfo[kInfoRatingStage] = 0;
    showLobby();
    ASSERT_NE(lobby->popups().ratingPopup(), nullptr);
    EXPECT_FALSE(lobby->cross().isShowing());
    EXPECT_TRUE(cross->getCrossOn());
    EXPECT_EQ(cross->getCrossIndex(), 0);
    EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());  // the popup keeps the lobby's menus off
}

}  // namespace
