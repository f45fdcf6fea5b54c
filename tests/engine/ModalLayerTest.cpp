#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestScene.h"
#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/ModalLayer.h"
#include "engine/TouchListener.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// A table screen under test: the table layer has its own timer and a chip that slides and hears
// touches; a banner above the table (z 100) has a timer of its own. A popup goes into the table
// layer at z 50, between the chip and the banner.
struct ModalFixture {
    EngineTestScene t;
    Node* table = nullptr;
    Node* chip = nullptr;
    Node* banner = nullptr;
    int tableTicks = 0;
    int bannerTicks = 0;
    std::vector<std::string> heard;

    ModalFixture() {
        table = t.scene()->addChild(Layer::create(), 0);
        table->schedule([this](float) { ++tableTicks; }, "tableTimer", 0.0f);
        chip = table->addChild(Node::create(), 1);
        chip->runAction(MoveBy::create(10.0f, {600, 0}));
        listen(chip, "chip", /*claimAll=*/true);
        auto keys = std::make_unique<KeyListener>();
        keys->onPressed = [this](KeyCode) { heard.push_back("table:key"); };
        table->addKeyListener(std::move(keys));
        banner = t.scene()->addChild(Node::create(), 100);
        banner->schedule([this](float) { ++bannerTicks; }, "bannerTimer", 0.0f);
    }
    void listen(Node* node, const std::string& name, bool claimAll) {
        auto l = std::make_unique<TouchListener>();
        l->onBegan = [this, node, name, claimAll](const Touch& touch) {
            heard.push_back(name + ":began");
            return claimAll || node->hitTest(touch.location);
        };
        l->onEnded = [this, name](const Touch&) { heard.push_back(name + ":ended"); };
        l->onCancelled = [this, name](const Touch&) { heard.push_back(name + ":cancelled"); };
        node->addTouchListener(std::move(l));
    }
    // A modal with one 100 x 100 button at (300, 300) that claims touches on itself only.
    ModalLayer* openPopup(int z = 50, const std::string& name = "button") {
        ModalLayer* modal = table->addChild(ModalLayer::create(), z);
        Node* button = modal->addChild(Node::create());
        button->setContentSize({100, 100});
        button->setPosition(300, 300);
        listen(button, name, /*claimAll=*/false);
        return modal;
    }
};

}  // namespace

TEST(ModalLayer, SwallowsEveryTouchAndHoldsWhatLiesBelowUntilRemoved) {
    ModalFixture f;
    f.t.frames(1);
    ModalLayer* modal = f.openPopup();
    int popupSteps = 0;
    modal->schedule([&](float) { ++popupSteps; }, "popupTimer", 0.0f);
    const Vec2 chipAt = f.chip->position();
    const int tableTicks = f.tableTicks, bannerTicks = f.bannerTicks;
    // Added under the popup after it opened, so not held: only the swallowing keeps touches off it.
    f.listen(f.t.scene()->addChild(Node::create(), -1), "late", /*claimAll=*/true);

    f.t.tap(10, 10);    // beside the popup's button
    f.t.tap(350, 350);  // on it
    f.t.frames(30);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"button:began", "button:began", "button:ended"}))
        << "the popup's own button hears its touches; nothing below hears any";
    EXPECT_EQ(f.tableTicks, tableTicks) << "the table's timer stands still under the popup";
    EXPECT_EQ(f.chip->position(), chipAt) << "the chip's slide stands still";
    EXPECT_EQ(f.bannerTicks, bannerTicks + 34) << "a node drawn above the popup runs on";
    EXPECT_EQ(popupSteps, 34) << "the popup itself runs";

    f.heard.clear();
    InputEvent back;
    back.type = InputEvent::Type::KeyPressed;
    back.key = KeyCode::Back;
    f.t.director().queueInput(back);
    f.t.frames(1);
    EXPECT_TRUE(f.heard.empty()) << "the table's back key is held too";

    modal->removeFromParent();
    f.t.frames(1);
    EXPECT_EQ(f.tableTicks, tableTicks + 1);
    EXPECT_GT(f.chip->position().x, chipAt.x);
    f.t.tap(10, 10);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"chip:began", "late:began", "chip:ended", "late:ended"}));
}

TEST(ModalLayer, StackedLayersReleaseInTurnAndTheGamesOwnPauseStays) {
    ModalFixture f;
    f.t.frames(1);
    Node* pausedByGame = f.table->addChild(Node::create(), 2);
    int pausedTicks = 0;
    pausedByGame->schedule([&](float) { ++pausedTicks; }, "t", 0.0f);
    pausedByGame->pause();

    ModalLayer* first = f.openPopup(50, "first");
    ModalLayer* second = f.openPopup(60, "second");
    EXPECT_EQ(second->heldCount(), first->heldCount() + 1) << "the second also holds the first";
    f.t.tap(350, 350);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"second:began", "second:ended"}));

    // The lower popup closes first: the table is still under the other.
    first->removeFromParent();
    const int tableTicks = f.tableTicks;
    f.t.frames(5);
    EXPECT_EQ(f.tableTicks, tableTicks);
    second->removeFromParent();
    f.t.frames(5);
    EXPECT_EQ(f.tableTicks, tableTicks + 5);
    EXPECT_TRUE(pausedByGame->isPaused());
    EXPECT_EQ(pausedTicks, 0) << "a node the game paused stays paused after the popups";
}

TEST(ModalLayer, ButtonPressedBeforeThePopupOpenedDoesNotFireOnRelease) {
    EngineTestScene t;
    Menu* menu = t.scene()->addChild(Menu::create());
    int fired = 0;
    menu->setCallback([&](MenuItemImage*) { ++fired; });
    MenuItemImage* item = menu->addItem(MenuItemImage::create("none.webp"));
    item->setContentSize({100, 50});
    item->setPosition(100, 100);
    t.touch(Type::TouchBegan, 100, 100);
    ASSERT_TRUE(item->isSelected());
    t.scene()->addChild(ModalLayer::create(), 10);
    EXPECT_FALSE(item->isSelected()) << "the press is cancelled as the popup opens";
    t.touch(Type::TouchEnded, 100, 100);
    EXPECT_EQ(fired, 0);
}

// The popup outlives a node it holds (the table removes a chip while the popup is up), and a
// covered screen lets go of its holds and takes them again when it comes back.
TEST(ModalLayer, HeldNodeRemovedWhileUpAndScreenCoveredAndUncovered) {
    ModalFixture f;
    f.t.frames(1);
    ModalLayer* modal = f.openPopup();
    f.chip->removeFromParent();
    f.chip = nullptr;
    f.t.frames(1);

    f.t.director().pushScene(Scene::create());
    f.t.frames(1);
    EXPECT_EQ(modal->heldCount(), 0u) << "a screen that is not running holds nothing";
    f.t.director().popScene();
    f.t.frames(1);
    const int tableTicks = f.tableTicks;
    f.t.frames(3);
    EXPECT_EQ(f.tableTicks, tableTicks) << "back on screen, the popup holds the table again";

    modal->removeFromParent();
    f.t.frames(3);
    EXPECT_EQ(f.tableTicks, tableTicks + 3);
}
