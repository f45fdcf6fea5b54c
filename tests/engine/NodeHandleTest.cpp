#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "EngineTestScene.h"
#include "engine/Actions.h"
#include "engine/NodeHandle.h"
#include "engine/TaskQueue.h"

using namespace engine;

namespace {

struct Popup : Node {
    int answers = 0;
};

}  // namespace

TEST(NodeHandle, GoesEmptyWhenItsNodeIsRemovedOrDestroyedButNotWhenMoved) {
    EngineTestScene t;
    Node* holder = t.scene()->addChild(Node::create());
    Popup* popup = holder->addChild(std::make_unique<Popup>());
    Node* button = popup->addChild(Node::create());
    NodeHandle<Popup> popupHandle(popup);
    NodeHandle<> buttonHandle(button);
    NodeHandle<> asBase = popupHandle;
    EXPECT_EQ(popupHandle.get(), popup);
    EXPECT_EQ(asBase.get(), popup);
    EXPECT_TRUE(buttonHandle);

    // Moving a node to another parent is not its end.
    std::unique_ptr<Node> moved = holder->detachChild(popup);
    EXPECT_TRUE(popupHandle.isAlive());
    t.scene()->addChild(std::move(moved));
    EXPECT_TRUE(buttonHandle.isAlive());

    // Removed inside a frame: the handles empty at once, while the node still waits for the end of
    // the frame to be destroyed; a handle taken then is empty too.
    bool emptyInsideTheFrame = false;
    NodeHandle<> lateHandle;
    t.scene()->runAction(CallFunc::create([&](Node*) {
        popup->removeFromParent();
        lateHandle = NodeHandle<>(button);
        emptyInsideTheFrame = !popupHandle && !buttonHandle && !asBase;
    }));
    t.frames(1);
    EXPECT_TRUE(emptyInsideTheFrame);
    EXPECT_FALSE(lateHandle.isAlive());
    EXPECT_EQ(popupHandle.get(), nullptr);

    // Destroyed outside any tree.
    auto loose = std::make_unique<Popup>();
    NodeHandle looseHandle(loose.get());
    EXPECT_TRUE(looseHandle);
    loose.reset();
    EXPECT_FALSE(looseHandle);
    EXPECT_FALSE(NodeHandle<>().isAlive());
}

TEST(NodeHandle, HandlesOfAReplacedScreenGoEmpty) {
    EngineTestScene t;
    NodeHandle<> screen(t.scene()->addChild(Node::create()));
    t.director().replaceScene([] { return Scene::create(); });
    EXPECT_TRUE(screen) << "the old screen lives until the switch";
    t.frames(1);
    EXPECT_FALSE(screen);
}

// A reply from a worker thread and a timer of another node both come back after the popup has
// closed: the guarded callbacks must not touch it. ASan would catch the access otherwise.
TEST(NodeHandle, CallbackThatOutlivesItsNodeDoesNothing) {
    EngineTestScene t;
    Popup* popup = t.scene()->addChild(std::make_unique<Popup>());
    auto answer = whileAlive(popup, [](Popup& self, int value) { self.answers += value; });
    answer(1);
    EXPECT_EQ(popup->answers, 1);

    // A worker carries the callback and posts it back to the main thread.
    std::thread worker([answer] { mainThreadTasks().post([answer]() mutable { answer(10); }); });
    worker.join();
    int timerCalls = 0;
    t.scene()->scheduleOnce(whileAlive(popup,
                                       [&](Popup& self, float) {
                                           ++timerCalls;
                                           self.answers += 100;
                                       }),
                            0.5f, "late");
    popup->removeFromParent();  // between frames: destroyed right here
    t.frames(60);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(mainThreadTasks().pendingCount(), 0u) << "the posted reply ran and was dropped";
}
