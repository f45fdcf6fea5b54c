/*
 * Gives the engine tests a ready Director and scene, so that they only queue input and step
 * frames.
 */
#pragma once

#include <memory>

#include "engine/Director.h"
#include "engine/Scene.h"

// A Director running an empty scene, stepped by hand at 1/60 s.
class EngineTestScene {
public:
    EngineTestScene() {
        auto scene = engine::Scene::create();
        // Taken before the move, since the Director owns the scene afterwards; it stays valid only
        // while that scene lives.
        m_scene = scene.get();
        m_director.runScene(std::move(scene));
    }
    engine::Director& director() { return m_director; }
    engine::Scene* scene() { return m_scene; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) m_director.step(1.0 / 60.0);
    }
    void touch(engine::InputEvent::Type type, float x, float y, int id = 0) {
        engine::InputEvent e;
        e.type = type;
        e.touchId = id;
        e.location = {x, y};
        // Queued input is handled only in a step, so one frame follows.
        m_director.queueInput(e);
        frames(1);
    }
    void tap(float x, float y) {
        touch(engine::InputEvent::Type::TouchBegan, x, y);
        touch(engine::InputEvent::Type::TouchEnded, x, y);
    }

private:
    engine::Director m_director;
    engine::Scene* m_scene = nullptr;
};
