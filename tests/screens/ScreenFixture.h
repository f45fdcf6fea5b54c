#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "PlayerStateFixture.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessAudio.h"

namespace testsupport {

// A side screen on a headless director, driven frame by frame with real touches and keys, on a
// clean player with recorded sounds and host calls. Positions are scene coordinates (y up).
class ScreenFixture : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAssetRoot(ZENTAVO_TEST_ASSET_ROOT);
        engine::setAudio(&audio);
    }
    void TearDown() override {
        engine::setAudio(nullptr);
        engine::setAssetRoot("");
        PlayerStateFixture::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director.step(1.0 / 60.0);
        }
    }
    // Queues a touch for the next frame without running it, so that several land in one frame.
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
    void tapAt(engine::Vec2 at) {
        queueTouch(engine::InputEvent::Type::TouchBegan, at);
        frames(1);
        queueTouch(engine::InputEvent::Type::TouchEnded, at);
        frames(1);
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->worldBoundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centreOf(node));
    }
    void queueBackKey() {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KeyPressed;
        event.key = engine::KeyCode::Back;
        director.queueInput(event);
        event.type = engine::InputEvent::Type::KeyReleased;
        director.queueInput(event);
    }
    void backKey() {
        queueBackKey();
        frames(1);
    }
    [[nodiscard]] std::size_t effectCount(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& played : audio.playedEffects()) {
            n += played == name ? 1 : 0;
        }
        return n;
    }

    engine::HeadlessAudio audio;
    engine::Director director;
};

}  // namespace testsupport
