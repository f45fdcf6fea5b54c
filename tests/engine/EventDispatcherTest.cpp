#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestScene.h"
#include "engine/TouchListener.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

struct Recorder {
    std::vector<std::string> log;
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = std::make_unique<TouchListener>();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, name, claim](const Touch&) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l->onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        return node->addTouchListener(std::move(l));
    }
};

}  // namespace

TEST(EventDispatcher, TopmostNodeFirstAndClaimingDecidesWhoHearsTheRest) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"top claims and swallows", true, true, {"top:began", "top:moved", "top:ended"}},
        {"top claims, lets it through",
         true,
         false,
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"top declines", false, true, {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTestScene t;
        Recorder r;
        // Drawing order decides, not the order of adding: the z 5 node is on top.
        Node* top = t.scene()->addChild(Node::create(), 5);
        Node* bottom = t.scene()->addChild(Node::create(), 1);
        r.listen(bottom, "bottom", true, true);
        r.listen(top, "top", c.topClaims, c.topSwallows);
        t.touch(Type::TouchBegan, 10, 10);
        t.touch(Type::TouchMoved, 20, 10);
        t.touch(Type::TouchEnded, 20, 10);
        EXPECT_EQ(r.log, c.expected);
    }
}

TEST(EventDispatcher, NestedListenersHearInReverseDrawingOrder) {
    // A parent draws after its children below zero and before the rest; a later sibling's whole
    // branch draws after an earlier one's, however deep. Every listener lets the touch through.
    EngineTestScene t;
    Recorder r;
    Node* parent = t.scene()->addChild(Node::create());
    Node* sibling = t.scene()->addChild(Node::create());
    Node* under = parent->addChild(Node::create(), -1);
    Node* over = parent->addChild(Node::create(), 1);
    Node* deep = under->addChild(Node::create(), 2);
    for (auto [node, name] : {std::pair{deep, "deep"},
                              {parent, "parent"},
                              {sibling, "sibling"},
                              {under, "under"},
                              {over, "over"}})
        r.listen(node, name, true, false);
    t.touch(Type::TouchBegan, 10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"sibling:began", "over:began", "parent:began", "deep:began",
                                               "under:began"}));
}

TEST(EventDispatcher, DisabledListenersAndNodesOutsideTheSceneHearNothing) {
    EngineTestScene t;
    Recorder r;
    Node* shown = t.scene()->addChild(Node::create());
    TouchListener* disabled = r.listen(shown, "disabled", true, true);
    disabled->setEnabled(false);
    Node* paused = t.scene()->addChild(Node::create());
    r.listen(paused, "paused", true, true);
    paused->pause();
    auto loose = Node::create();  // never added to the scene
    r.listen(loose.get(), "loose", true, true);
    Node* removed = t.scene()->addChild(Node::create());
    r.listen(removed, "removed", true, true);
    removed->removeFromParent();
    t.tap(5, 5);
    EXPECT_TRUE(r.log.empty()) << r.log.front();
}

TEST(EventDispatcher, ListenerRemovedDuringATouchGetsNoMore) {
    EngineTestScene t;
    Recorder r;
    Node* node = t.scene()->addChild(Node::create());
    TouchListener* listener = r.listen(node, "n", true, true);
    t.touch(Type::TouchBegan, 1, 1);
    node->removeListener(listener);
    t.touch(Type::TouchEnded, 1, 1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"n:began"}));
}

TEST(EventDispatcher, BackKeyReachesEveryEnabledKeyListener) {
    EngineTestScene t;
    std::vector<std::string> log;
    for (const char* name : {"lobby", "popup"}) {
        Node* node = t.scene()->addChild(Node::create());
        auto l = std::make_unique<KeyListener>();
        l->onReleased = [&log, name](KeyCode k) {
            if (k == KeyCode::Back) log.push_back(name);
        };
        node->addKeyListener(std::move(l));
    }
    InputEvent e;
    e.type = Type::KeyReleased;
    e.key = KeyCode::Back;
    t.director().queueInput(e);
    t.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "lobby"}));
}
