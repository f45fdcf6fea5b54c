#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"

using namespace engine;

namespace {

// A screen that records its life in a shared log.
class RecordingScene : public Scene {
public:
    RecordingScene(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {
        m_log.push_back(m_name + " built");
    }
    ~RecordingScene() override { m_log.push_back(m_name + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        m_log.push_back(m_name + " entered");
    }
    void onExit() override {
        m_log.push_back(m_name + " exited");
        Scene::onExit();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace

TEST(Director, ReplacementCleansUpTheOldSceneBeforeBuildingTheNext) {
    std::vector<std::string> log;
    Director director;
    director.runScene(std::make_unique<RecordingScene>(log, "lobby"));
    Scene* lobby = director.runningScene();
    int oldTicks = 0;
    lobby->schedule([&](float) { ++oldTicks; }, "timer", 0.0f);
    lobby->scheduleOnce(
        [&](float) {
            director.replaceScene([&] { return std::make_unique<RecordingScene>(log, "table"); });
            log.push_back("callback returned");
        },
        0.1f, "leave");
    for (int i = 0; i < 10; ++i) director.step(1.0 / 60.0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"lobby built", "lobby entered", "callback returned", "lobby exited",
                                        "lobby destroyed", "table built", "table entered"}));
    EXPECT_EQ(oldTicks, 6) << "the old scene's timer ran on after it was replaced";
    EXPECT_EQ(director.runningScene()->screenName(), "RecordingScene");
}

TEST(Director, RemovedNodeIsDetachedAtOnceAndDestroyedAtTheEndOfTheStep) {
    struct Probe : Node {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    Director director;
    director.runScene(Scene::create());
    bool destroyed = false;
    auto probe = std::make_unique<Probe>();
    probe->destroyed = &destroyed;
    Probe* raw = director.runningScene()->addChild(std::move(probe));
    bool sawDetached = false;
    raw->runAction(CallFunc::create([&](Node* self) {
        self->removeFromParent();
        sawDetached = self->parent() == nullptr && !destroyed;
    }));
    director.step(1.0 / 60.0);
    EXPECT_TRUE(sawDetached);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(director.runningScene()->children().empty());
}

TEST(Director, TasksRunFirstAndPauseFreezesTime) {
    Director director;
    director.runScene(Scene::create());
    Node* node = director.runningScene()->addChild(Node::create());
    std::vector<std::string> log;
    node->schedule([&](float) { log.push_back("timer"); }, "t", 0.0f);
    mainThreadTasks().post([&] { log.push_back("task"); });
    director.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "timer"}));
    log.clear();
    int toBackground = 0, toForeground = 0;
    director.setBackgroundHandlers([&] { ++toBackground; }, [&] { ++toForeground; });
    director.enterBackground();
    director.enterBackground();  // focus lost and minimised both arrive: the music pauses once
    EXPECT_TRUE(director.isPaused());
    EXPECT_EQ(toBackground, 1);
    director.step(1.0 / 60.0);
    EXPECT_TRUE(log.empty());
    director.enterForeground();
    director.enterForeground();
    EXPECT_EQ(toForeground, 1);
    director.step(1.0 / 60.0);
    EXPECT_EQ(log.size(), 1u);
}
