/*
 * Steps a Director by hand and checks when things happen inside one step: posted tasks come before
 * timers, scene switches asked for by callbacks wait until those callbacks have returned, and
 * removed nodes are destroyed by the end. Several tests let scenes or callbacks append words to a
 * shared vector and then compare all of it, so a wrong order fails as surely as a missing event.
 * Time is passed in as 1/60 s per step, so timers need no real waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

// A screen that records its life in a shared log.
class RecordingScene : public Scene {
public:
    // Keeps a reference to the log, so the vector must outlive the scene. Tests that use this
    // class declare the log before the Director: locals die in reverse order, and scenes still
    // held then write into a live vector.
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

// The replacement is passed as a factory and not as a finished scene, so the old screen can be
// destroyed before the new one exists.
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
    // Six steps of 1/60 s make up the 0.1 s delay, so the switch comes in the sixth. The other
    // four run on the new scene and must leave oldTicks at 6.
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
    // The callback removes the very node that is running it. At that moment the parent must be
    // gone while the destructor has not run yet, so self stays usable until the callback ends.
    raw->runAction(CallFunc::create([&](Node* self) {
        self->removeFromParent();
        sawDetached = self->parent() == nullptr && !destroyed;
    }));
    // After this step raw points to a destroyed node, so the checks below read only the flags and
    // the scene.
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
    // Scheduled before the task is posted, yet expected after it: the phases of a step decide, not
    // the order of these calls.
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
    // One step after the resume gives exactly one tick; the paused step is not made up for.
    director.step(1.0 / 60.0);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Director, SwitchAskedForInsideATouchHandlerWaitsUntilTheHandlerReturns) {
    std::vector<std::string> log;
    Director director;
    director.runScene(std::make_unique<RecordingScene>(log, "lobby"));
    Scene* lobby = director.runningScene();
    auto listener = std::make_unique<TouchListener>();
    // The lobby owns the listener whose function is running here, so destroying the lobby inside
    // this call would pull the running function away as well.
    listener->onBegan = [&](const Touch&) {
        director.replaceScene([&] { return std::make_unique<RecordingScene>(log, "table"); });
        // Still this screen: its members may be used until the handler returns.
        log.push_back(director.runningScene() == lobby && lobby->isRunning() ? "handler still running"
                                                                             : "handler lost its screen");
        return true;
    };
    lobby->addTouchListener(std::move(listener));
    InputEvent touch;
    touch.type = InputEvent::Type::TouchBegan;
    director.queueInput(touch);
    director.step(1.0 / 60.0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"lobby built", "lobby entered", "handler still running",
                                        "lobby exited", "lobby destroyed", "table built", "table entered"}));
    EXPECT_EQ(director.sceneCount(), 1u);
}

TEST(Director, SeveralSwitchesInOneFrameApplyInTheOrderAsked) {
    std::vector<std::string> log;
    Director director;
    director.runScene(std::make_unique<RecordingScene>(log, "lobby"));
    Scene* lobby = director.runningScene();
    int lobbyTicks = 0;
    lobby->schedule([&](float) { ++lobbyTicks; }, "tick", 0.0f);
    auto make = [&](const char* name) {
        return [&log, name] { return std::make_unique<RecordingScene>(log, name); };
    };
    // Five requests from one callback. Applied in order, the stack becomes lobby and shop, then
    // lobby, shop and offer, then lobby and shop, and finally options takes the place of shop. The
    // factory of the first replacement is not run.
    lobby->runAction(CallFunc::create([&](Node*) {
        director.pushScene(make("shop"));
        director.pushScene(make("offer"));
        director.popScene();
        director.replaceScene(make("never built"));
        director.replaceScene(make("options"));  // supersedes the replacement right before it
        EXPECT_TRUE(director.hasPendingScene());
        log.push_back("asked");
    }));
    director.step(1.0 / 60.0);
    // A push only exits the covered scene, while a pop or a replacement also destroys the top one.
    // So shop is entered twice, when built and when offer is popped, and lobby has no "destroyed"
    // line because it still lies at the bottom.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "lobby built", "lobby entered", "asked", "lobby exited", "shop built", "shop entered",
                       "shop exited", "offer built", "offer entered", "offer exited", "offer destroyed",
                       "shop entered", "shop exited", "shop destroyed", "options built", "options entered"}));
    EXPECT_EQ(director.sceneCount(), 2u);
    EXPECT_FALSE(director.hasPendingScene());

    // The covered lobby stands still, then goes on where it stopped once the top is popped.
    const int ticksWhenCovered = lobbyTicks;
    for (int i = 0; i < 5; ++i) director.step(1.0 / 60.0);
    EXPECT_EQ(lobbyTicks, ticksWhenCovered);
    log.clear();
    director.popScene();
    director.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"options exited", "options destroyed", "lobby entered"}));
    EXPECT_EQ(director.runningScene(), lobby);
    // The step that applied the pop did not tick the lobby, since switches come after the timers;
    // this one gives the single extra tick.
    director.step(1.0 / 60.0);
    EXPECT_EQ(lobbyTicks, ticksWhenCovered + 1);

    // The last scene stays: popping it is refused with one line.
    ScopedLogCapture capture;
    director.popScene();
    director.step(1.0 / 60.0);
    EXPECT_EQ(director.runningScene(), lobby);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(Director, QuitTakesEffectAtTheEndOfTheStepAndDropsLaterRequests) {
    std::vector<std::string> log;
    Director director;
    director.runScene(std::make_unique<RecordingScene>(log, "lobby"));
    bool quitSeenInsideTheStep = true;
    // The flag is read right after the request and must still be false there.
    // quitSeenInsideTheStep starts as true, so a callback that did not run at all would fail the
    // test too.
    director.runningScene()->runAction(CallFunc::create([&](Node*) {
        director.requestQuit();
        director.pushScene([&] { return std::make_unique<RecordingScene>(log, "after quit"); });
        quitSeenInsideTheStep = director.quitRequested();
    }));
    EXPECT_FALSE(director.quitRequested());
    director.step(1.0 / 60.0);
    EXPECT_FALSE(quitSeenInsideTheStep);
    EXPECT_TRUE(director.quitRequested());
    EXPECT_EQ(director.sceneCount(), 1u);
    // The dropped push leaves no line, and neither does the quit: it does not exit the running
    // scene by itself.
    EXPECT_EQ(log, (std::vector<std::string>{"lobby built", "lobby entered"}));
}

// A touch that began on the lobby and lifts after a screen was pushed over it must not reach the
// lobby as a release: it is cancelled for the lobby instead.
TEST(Director, TouchClaimedByACoveredScreenIsCancelledForIt) {
    Director director;
    director.runScene(Scene::create());
    std::vector<std::string> heard;
    auto listener = std::make_unique<TouchListener>();
    listener->onBegan = [&](const Touch&) {
        heard.push_back("began");
        return true;
    };
    listener->onEnded = [&](const Touch&) { heard.push_back("ended"); };
    listener->onCancelled = [&](const Touch&) { heard.push_back("cancelled"); };
    director.runningScene()->addTouchListener(std::move(listener));
    InputEvent touch;
    touch.type = InputEvent::Type::TouchBegan;
    director.queueInput(touch);
    director.step(1.0 / 60.0);
    director.pushScene(Scene::create());
    director.step(1.0 / 60.0);
    touch.type = InputEvent::Type::TouchEnded;
    director.queueInput(touch);
    director.step(1.0 / 60.0);
    // Compared only at the end, so the cancel may come with the push or with the release, but an
    // "ended" fails either way.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
}

// Workers post while the main thread runs frames: every task runs once, inside a frame, on the
// main thread, and each worker's tasks keep their order.
TEST(Director, TasksPostedFromWorkerThreadsRunOnceOnTheMainThreadInOrder) {
    constexpr int kWorkers = 4;
    constexpr int kPerWorker = 500;
    Director director;
    director.runScene(Scene::create());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kWorkers);  // written by tasks only, so on the main thread
    int offMainThread = 0;
    int outsideAFrame = 0;
    std::uint64_t frameOfTask = 0;
    std::atomic<int> workersDone{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPerWorker; ++i) {
                mainThreadTasks().post([&, w, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    if (director.frameCount() != frameOfTask) ++outsideAFrame;
                    seen[static_cast<std::size_t>(w)].push_back(i);
                });
            }
            workersDone.fetch_add(1);
        });
    }
    // Tasks run inside step(): the frame counter has already moved on to the frame being run.
    auto step = [&] {
        frameOfTask = director.frameCount() + 1;
        director.step(1.0 / 60.0);
    };
    while (workersDone.load() < kWorkers) step();
    for (std::thread& worker : workers) worker.join();
    // A worker may post its last tasks after the loop's final drain and still be counted as done.
    // With all workers joined, one more step picks those up.
    step();
    EXPECT_EQ(mainThreadTasks().pendingCount(), 0u);
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(outsideAFrame, 0);
    for (int w = 0; w < kWorkers; ++w) {
        SCOPED_TRACE(w);
        const std::vector<int>& values = seen[static_cast<std::size_t>(w)];
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kPerWorker)) << "a task was lost or ran twice";
        // Task i of a worker must sit at index i, so 500 values in this order rule out losses,
        // repeats and swaps.
        for (int i = 0; i < kPerWorker; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
    }
}
