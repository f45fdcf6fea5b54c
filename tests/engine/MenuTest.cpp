/*
 * Drives a two-button menu through simulated touches and checks which tags its callback receives.
 * Fired tags pile up in one list, so a test compares the whole history and not just the last
 * press. A press selects the button under it, and the release fires that button if it is still
 * enabled and under the touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestScene.h"
#include "engine/Menu.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// Two 100 x 50 buttons side by side; pictures are missing, so their size is set by hand.
struct MenuFixture {
    EngineTestScene t;
    Menu* menu = nullptr;
    std::vector<int> fired;
    MenuFixture() {
        menu = t.scene()->addChild(Menu::create());
        // The callback captures this, so a fixture must stay where it was constructed: a copy or
        // move would leave it pointing at the old object.
        menu->setCallback([this](MenuItemImage* item) { fired.push_back(item->tag()); });
        for (int tag : {3, 4}) {
            MenuItemImage* item = menu->addItem(MenuItemImage::create("none.webp", "none2.webp"), 0, tag);
            item->setContentSize({100, 50});
            item->setPosition(tag == 3 ? 100.0f : 300.0f, 100.0f);
        }
    }
};

}  // namespace

TEST(Menu, ReleaseInsideFiresTheTagAndDraggingOffCancels) {
    MenuFixture f;
    f.t.tap(100, 100);
    EXPECT_EQ(f.fired, (std::vector<int>{3}));

    f.t.touch(Type::TouchBegan, 300, 100);
    EXPECT_TRUE(f.menu->itemByTag(4)->isSelected());
    f.t.touch(Type::TouchMoved, 300, 300);
    EXPECT_FALSE(f.menu->itemByTag(4)->isSelected()) << "dragging off releases the button";
    f.t.touch(Type::TouchEnded, 300, 300);
    EXPECT_EQ(f.fired, (std::vector<int>{3})) << "released outside must not fire";

    // Off and back on again fires; sliding over to the other button does not.
    f.t.touch(Type::TouchBegan, 300, 100);
    f.t.touch(Type::TouchMoved, 300, 300);
    f.t.touch(Type::TouchMoved, 310, 110);
    f.t.touch(Type::TouchEnded, 310, 110);
    f.t.touch(Type::TouchBegan, 300, 100);
    // The press began on button 4, so ending over button 3 fires neither and the list gains just
    // the one 4 from the sequence before.
    f.t.touch(Type::TouchMoved, 100, 100);
    f.t.touch(Type::TouchEnded, 100, 100);
    EXPECT_EQ(f.fired, (std::vector<int>{3, 4}));
}

TEST(Menu, DisabledItemsHiddenItemsAndDisabledMenusIgnoreTouches) {
    MenuFixture f;
    f.menu->itemByTag(3)->setEnabled(false);
    f.menu->itemByTag(4)->setVisible(false);
    f.t.tap(100, 100);
    f.t.tap(300, 100);
    f.menu->itemByTag(3)->setEnabled(true);
    f.menu->itemByTag(4)->setVisible(true);
    // Both items are usable again here, so the menu's own switch is what must stop the next tap.
    f.menu->setEnabled(false);
    f.t.tap(100, 100);
    EXPECT_TRUE(f.fired.empty());
    f.menu->setEnabled(true);
    f.t.tap(300, 100);
    EXPECT_EQ(f.fired, (std::vector<int>{4}));
}

TEST(Menu, ItemDisabledWhilePressedDoesNotFire) {
    MenuFixture f;
    f.t.touch(Type::TouchBegan, 100, 100);
    // The enabled state has to be looked at on release too, not just when the press begins.
    f.menu->itemByTag(3)->setEnabled(false);
    f.t.touch(Type::TouchEnded, 100, 100);
    EXPECT_TRUE(f.fired.empty());
}

TEST(Menu, ClaimedTouchIsSwallowedFromListenersBelow) {
    MenuFixture f;
    // At z -1 the node lies under the menu, so the menu is offered each touch first.
    Node* below = f.t.scene()->addChild(Node::create(), -1);
    int heard = 0;
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch&) {
        ++heard;
        return true;
    };
    below->addTouchListener(std::move(l));
    f.t.tap(100, 100);  // on a button: the menu swallows it
    f.t.tap(600, 600);  // on nothing: passed on
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(f.fired, (std::vector<int>{3}));
}
