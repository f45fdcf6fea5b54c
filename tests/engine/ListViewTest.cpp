/*
 * Checks how a vertical list lays out, clips and scrolls its items. Four 50-high items go into a
 * 100-high view, so the inner container overflows by 100 and its y can run from -100 (first item
 * showing) to 0 (last item showing).
 */
#include <gtest/gtest.h>

#include "EngineTestScene.h"
#include "engine/DrawList.h"
#include "engine/ListView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

TEST(ListView, StacksItemsFromTheTopAndClipsToItsRectangle) {
    EngineTestScene t;
    ListView* list = t.scene()->addChild(ListView::create());
    list->setContentSize({100, 100});
    list->setPosition(200, 300);
    for (int i = 0; i < 4; ++i) {
        auto item = ColorLayer::create({255, 255, 255, 255});
        item->setContentSize({100, 50});
        list->pushBackItem(std::move(item));
    }
    EXPECT_EQ(list->innerContainerSize().height, 200.0f);
    EXPECT_EQ(list->innerContainerPosition(), Vec2(0, -100)) << "the first item shows at the top";
    // Item i sits at 200 - 50 * (i + 1), measured from the container's bottom: 150 for the first,
    // 0 for the last.
    EXPECT_EQ(list->itemAt(0)->position(), Vec2(0, 150));
    EXPECT_EQ(list->itemAt(3)->position(), Vec2(0, 0));

    list->setInnerContainerPosition({0, -25});
    // List y 300 plus container offset -25 plus item y 0 gives 275.
    EXPECT_NEAR(list->itemAt(3)->worldBoundingBox().minY(), 275.0f, 1e-3f);

    DrawList draw;
    t.director().buildDrawList(draw);
    ASSERT_EQ(draw.clips().size(), 1u);
    EXPECT_EQ(draw.clips()[0], Rect(200, 300, 100, 100));
    for (const DrawCommand& c : draw.commands()) EXPECT_EQ(c.clip, 0);
}

TEST(ListView, DragScrollsWithinItsEndsAndOnlyWhenEnabled) {
    EngineTestScene t;
    ListView* list = t.scene()->addChild(ListView::create());
    list->setContentSize({100, 100});
    for (int i = 0; i < 4; ++i) {
        auto item = Node::create();
        item->setContentSize({100, 50});
        list->pushBackItem(std::move(item));
    }
    using Type = InputEvent::Type;
    t.touch(Type::TouchBegan, 50, 50);
    t.touch(Type::TouchMoved, 50, 80);
    // The 30-unit upward drag adds to the starting offset: -100 + 30 = -70.
    EXPECT_EQ(list->innerContainerPosition().y, -70.0f);
    t.touch(Type::TouchMoved, 50, 400);
    // Another 320 units would give 250, so the offset is clamped to 0.
    EXPECT_EQ(list->innerContainerPosition().y, 0.0f) << "stops at the last item";
    t.touch(Type::TouchEnded, 50, 400);
    list->setTouchEnabled(false);
    t.touch(Type::TouchBegan, 50, 50);
    t.touch(Type::TouchMoved, 50, 0);
    EXPECT_EQ(list->innerContainerPosition().y, 0.0f);
}
