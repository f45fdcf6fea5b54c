#include <gtest/gtest.h>

#include <string>

#include "MoreFeedFixture.h"
#include "ScreenFixture.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/MoreLayer.h"

namespace {

class MoreLayerTest : public testsupport::ScreenFixture, public testsupport::MoreFeedFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        manager = readyManager(12);
        ASSERT_TRUE(manager != nullptr && manager->isReady());
    }

    void show() {
        MoreRoutes routes;
        routes.openLobby = [this] {
            ++lobbies;
            auto scene = engine::Scene::create();
            scene->setScreenName("lobby");
            return scene;
        };
        std::unique_ptr<engine::Scene> scene = MoreLayer::createScene(*manager, std::move(routes));
        ASSERT_NE(scene, nullptr);
        screen = dynamic_cast<MoreLayer*>(scene->children().front().get());
        ASSERT_NE(screen, nullptr);
        director.runScene(std::move(scene));
        frames(1);
    }

    [[nodiscard]] int iconOf(const std::string& package) const {
        for (int i = 0; i < kMoreIconCount; ++i) {
            if (screen->icons()[static_cast<std::size_t>(i)].package == package) {
                return i;
            }
        }
        return -1;
    }

    [[nodiscard]] std::vector<std::string> gameCalls() const {
        std::vector<std::string> packages;
        for (const host::HostCall& call : hostCalls.callsNamed("doGameCall")) {
            packages.push_back(std::get<std::string>(call.arguments.at(0)));
        }
        return packages;
    }

    std::unique_ptr<MoreManager> manager;
    MoreLayer* screen = nullptr;
    int lobbies = 0;
};

TEST_F(MoreLayerTest, TwelveIconsSitOnTheGridOfThePortraitLayout) {
    show();
    EXPECT_EQ(hostCalls.callsNamed("doAdOff").size(), 1u);
    // The background (72 x 128) fills the screen; everything else takes its smaller scale.
    EXPECT_FLOAT_EQ(screen->uniformScale(), 10.0f);
    const engine::Rect background = screen->background()->worldBoundingBox();
    EXPECT_NEAR(background.size.width, 720.0f, 0.01);
    EXPECT_NEAR(background.size.height, 1280.0f, 0.01);

    // Three columns of four; column c, row r shows entry r + 4c, its icon hanging from the top
    // centre of its 20 x 20 back.
    const float s = 10.0f;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE("column " + std::to_string(c) + " row " + std::to_string(r));
            const engine::MenuItemImage* icon = screen->iconButton(r + 4 * c);
            ASSERT_NE(icon, nullptr);
            const float backCentreX = 720.0f * 0.047f + 720.0f * 0.328f * static_cast<float>(c) + s * 10.0f;
            const float backTop = 1280.0f * 0.164f + 1280.0f * 0.179f * static_cast<float>(r) + s * 20.0f;
            const engine::Rect box = icon->worldBoundingBox();
            EXPECT_NEAR(box.origin.x + box.size.width / 2, backCentreX, 0.05);
            EXPECT_NEAR(box.origin.y + box.size.height, backTop, 0.05);
            EXPECT_NEAR(box.size.width, 160.0f, 0.05);
            EXPECT_EQ(icon->userData(), &screen->icons()[static_cast<std::size_t>(r + 4 * c)]);
        }
    }
    // The three buttons at their corners.
    const engine::Rect close = screen->buttonMenu()->itemByTag(MoreLayer::kTagClose)->worldBoundingBox();
    EXPECT_NEAR(close.origin.x + close.size.width, 720.0f, 0.05);
    EXPECT_NEAR(close.origin.y + close.size.height, 1280.0f, 0.05);
    const engine::Rect maker = screen->buttonMenu()->itemByTag(MoreLayer::kTagMakerPage)->worldBoundingBox();
    EXPECT_NEAR(maker.origin.x, 720.0f * 0.047f, 0.05);
    EXPECT_NEAR(maker.origin.y, 1280.0f * 0.02f, 0.05);
}

TEST_F(MoreLayerTest, AnInstalledGameIsDimmedWithTheBadgeAndStillOpensItsPage) {
    manager->addInstalledPackage(testsupport::gamePackage(5));
    show();
    const int installed = iconOf(testsupport::gamePackage(5));
    const int other = iconOf(testsupport::gamePackage(6));
    ASSERT_GE(installed, 0);
    ASSERT_GE(other, 0);

    struct Case {
        int icon;
        std::uint8_t opacity;
        bool badge;
    };
    for (const Case& c : {Case{installed, 75, true}, Case{other, 255, false}}) {
        const engine::MenuItemImage* icon = screen->iconButton(c.icon);
        EXPECT_EQ(icon->normalSprite()->displayedOpacity(), c.opacity);
        const engine::Sprite* badge = nullptr;
        for (const auto& child : icon->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite != nullptr && sprite->imageName() == cacheDir() + "gotit.png") {
                badge = sprite;
            }
        }
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge != nullptr) {
            EXPECT_EQ(badge->displayedOpacity(), 255);  // the badge itself is not dimmed
            // At the bottom centre of the icon.
            const engine::Rect iconBox = icon->worldBoundingBox();
            const engine::Rect badgeBox = badge->worldBoundingBox();
            EXPECT_NEAR(badgeBox.origin.y, iconBox.origin.y, 0.05);
            EXPECT_NEAR(badgeBox.origin.x + badgeBox.size.width / 2,
                        iconBox.origin.x + iconBox.size.width / 2, 0.05);
        }
    }

    tap(screen->iconButton(installed));
    tap(screen->iconButton(other));
    EXPECT_EQ(gameCalls(),
              (std::vector<std::string>{testsupport::gamePackage(5), testsupport::gamePackage(6)}));
    EXPECT_EQ(lobbies, 0);
    EXPECT_TRUE(audio.playedEffects().empty());  // no sound on this screen
}

TEST_F(MoreLayerTest, ButtonsAndTheBackKey) {
    struct Case {
        const char* name;
        int tag;  // -1: the back key
        int lobbies;
        std::size_t homepageCalls;
    };
    const Case cases[] = {
        {"close", MoreLayer::kTagClose, 1, 0},
        {"start", MoreLayer::kTagStart, 1, 0},
        {"maker page", MoreLayer::kTagMakerPage, 0, 1},
        {"back key", -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lobbies = 0;
        hostCalls.clear();
        show();
        if (c.tag < 0) {
            backKey();
        } else {
            tap(screen->buttonMenu()->itemByTag(c.tag));
        }
        frames(1);
        EXPECT_EQ(lobbies, c.lobbies);
        EXPECT_EQ(hostCalls.callsNamed("doHomepageCall").size(), c.homepageCalls);
        EXPECT_EQ(director.runningScene()->screenName(), c.lobbies > 0 ? "lobby" : "MoreLayer");
    }
}

TEST_F(MoreLayerTest, TheStartButtonPulses) {
    show();
    engine::MenuItemImage* start = screen->buttonMenu()->itemByTag(MoreLayer::kTagStart);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        largest = std::max(largest, start->scale());
        EXPECT_GE(start->scale(), 10.0f - 1e-4f);
        EXPECT_LE(start->scale(), 10.3f + 1e-4f);
    }
    EXPECT_GT(largest, 10.2f);
}

TEST_F(MoreLayerTest, NoScreenWhileTheListIsNotReady) {
    MoreManager idle(services());
    EXPECT_EQ(MoreLayer::createScene(idle, {}), nullptr);
}

}  // namespace
