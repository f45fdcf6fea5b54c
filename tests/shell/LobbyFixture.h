#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "cards/Random.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ScriptedUniformRandom.h"
#include "engine/UniformRandom.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "shell/MainLayer.h"

namespace testsupport {

// rand() answers 0, so that a table the lobby opens is built the same every time.
class ZeroRand final : public RandSource {
public:
    ZeroRand() : RandSource([] { return std::int64_t{0}; }) {}
    void srand(unsigned) override {}
    int rand() override { return 0; }
};

// The lobby on a headless director, tapped like a person taps it. Its hooks record what they
// were asked and lead to plain scenes; the tables it opens are real.
class LobbyFixture : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAssetRoot(ZENTAVO_TEST_ASSET_ROOT);
        engine::setAudio(&audio);
        engine::setSharedRandom(&uniform);
        (void)infoRead();  // no files yet: this only names them
        (void)timeInfoRead();
        (void)moneyInfoRead();
        services.table.rand = &rand;
        services.table.uniform = &uniform;
        services.table.nextScreen = [](TableExit, int) { return engine::Scene::create(); };
        services.openBonusGame = [this](bool chance) {
            bonusChances.push_back(chance);
            return engine::Scene::create();
        };
        services.openOutOfChips = [this] {
            ++outOfChipsOpened;
            return engine::Scene::create();
        };
    }

    void TearDown() override {
        engine::setSharedRandom(nullptr);
        engine::setAudio(nullptr);
        engine::setAssetRoot("");
        PlayerStateFixture::TearDown();
    }

    // Builds and shows the lobby with the player's state as the test left it.
    void showLobby() {
        std::unique_ptr<engine::Scene> scene = MainLayer::createScene(services);
        lobby = dynamic_cast<MainLayer*>(scene->children().front().get());
        ASSERT_NE(lobby, nullptr);
        director.runScene(std::move(scene));
        frames(1);
    }

    [[nodiscard]] std::string screen() const {
        engine::Scene* running = director.runningScene();
        return running == nullptr ? std::string() : running->screenName();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director.step(1.0 / 60.0);
        }
    }
    void ticks(int n) { frames(n * 6); }  // the lobby timer runs every 0.1 s

    void queueTouch(engine::InputEvent::Type type, engine::Vec2 at) {
        engine::InputEvent event;
        event.type = type;
        event.location = at;
        director.queueInput(event);
    }
    void queueTap(engine::Vec2 at) {
        queueTouch(engine::InputEvent::Type::TouchBegan, at);
        queueTouch(engine::InputEvent::Type::TouchEnded, at);
    }
    static engine::Vec2 centre(engine::Node* node) {
        const engine::Rect box = node->worldBoundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    // A tap in design units from the top-left, began and ended in frames of their own.
    void tapAt(float x, float yFromTop) { tapAtScene({x, 1280 - yFromTop}); }
    void tapAtScene(engine::Vec2 at) {
        queueTouch(engine::InputEvent::Type::TouchBegan, at);
        frames(1);
        queueTouch(engine::InputEvent::Type::TouchEnded, at);
        frames(1);
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAtScene(centre(node));
    }
    void tap(engine::Menu* menu, int tag) {
        ASSERT_NE(menu, nullptr);
        tap(menu->itemByTag(tag));
    }
    void backKey() {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KeyPressed;
        event.key = engine::KeyCode::Back;
        director.queueInput(event);
        event.type = engine::InputEvent::Type::KeyReleased;
        director.queueInput(event);
        frames(1);
    }
    // The slider is tapped at a fraction of its track, 0 at the left end and 1 at the right.
    void tapSlider(float fraction) {
        const engine::Rect box = lobby->board().slider()->worldBoundingBox();
        tapAtScene({box.origin.x + box.size.width * fraction, box.origin.y + box.size.height / 2});
    }
    void openBoard() {
        tap(lobby->bars().mainMenu(), kLobbyPlay);
        ASSERT_TRUE(lobby->board().isOpen());
    }

    engine::HeadlessAudio audio;
    ZeroRand rand;
    engine::ScriptedUniformRandom uniform{{0}, {0.25}};
    engine::Director director;
    LobbyServices services;
    MainLayer* lobby = nullptr;
    std::vector<bool> bonusChances;
    int outOfChipsOpened = 0;
};

}  // namespace testsupport
