#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "PopupHost.h"
#include "ScreenFixture.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace {

using testsupport::PopupHost;

class PopupFramework : public testsupport::PopupHostFixture {};

TEST_F(PopupFramework, BackdropDimsTheWholeScreenOnlyWhileAPopupIsOpen) {
    engine::Sprite* backdrop = host->backdrop;
    ASSERT_TRUE(backdrop->hasPicture());
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(backdrop->opacity(), 180);
    EXPECT_EQ(backdrop->localZOrder(), kZPopupBackdrop);
    const engine::Rect covered = backdrop->worldBoundingBox();
    EXPECT_LE(covered.origin.x, 0.0f);
    EXPECT_LE(covered.origin.y, 0.0f);
    EXPECT_GE(covered.origin.x + covered.size.width, 720.0f);
    EXPECT_GE(covered.origin.y + covered.size.height, 1280.0f);

    MessagePopup* popup = host->open(MessagePopup::create(host, MessagePopup::kButtonsOk, 4, 48));
    EXPECT_TRUE(backdrop->isVisible());
    tap(popup->menu()->itemByTag(MessagePopup::kTagYes));
    EXPECT_FALSE(backdrop->isVisible());
}

TEST_F(PopupFramework, ButtonTurnsGreyOnlyWhileAFingerIsOnIt) {
    auto button = createPopupButton("common/Yes.webp", 7, {300, 400});
    engine::MenuItemImage* yes = button.get();
    auto menu = engine::Menu::create();
    (void)menu->addItem(std::move(button), 0, 7);
    host->addChild(std::move(menu), kZPopup);
    frames(1);

    EXPECT_EQ(yes->tag(), 7);
    ASSERT_NE(yes->pressedSprite(), nullptr);
    EXPECT_EQ(yes->pressedSprite()->imageName(), "common/Yes.webp");
    EXPECT_TRUE(yes->normalSprite()->isVisible());
    EXPECT_FALSE(yes->pressedSprite()->isVisible());

    queueTouch(engine::InputEvent::Type::TouchBegan, {300, 400});
    frames(1);
    EXPECT_FALSE(yes->normalSprite()->isVisible());
    EXPECT_TRUE(yes->pressedSprite()->isVisible());
    const engine::Color3B grey = yes->pressedSprite()->color();
    EXPECT_EQ(grey.r, 166);
    EXPECT_EQ(grey.g, 166);
    EXPECT_EQ(grey.b, 166);
    const engine::Color3B normal = yes->normalSprite()->color();
    EXPECT_EQ(normal.r, 255);

    queueTouch(engine::InputEvent::Type::TouchEnded, {300, 400});
    frames(1);
    EXPECT_TRUE(yes->normalSprite()->isVisible());
    EXPECT_FALSE(yes->pressedSprite()->isVisible());
}

// A popup is modal for touches: a button beneath it that is still live (another popup's, or a
// board's) hears nothing of a tap that lands on it through the popup.
TEST_F(PopupFramework, NoTouchReachesALiveButtonBeneathAnyPopup) {
    const std::vector<std::pair<const char*, std::function<engine::Node*()>>> popups = {
        {"message",
         [this] { return host->open(MessagePopup::create(host, MessagePopup::kButtonsYesNo, 7, 24)); }},
        {"quit", [this] { return host->open(FinishPopup::create(host)); }},
        {"options", [this] { return host->open(OptionPopup::create(host)); }},
        {"shop", [this] { return host->open(ShopPopup::create(host)); }},
        {"offer", [this] { return host->open(EventPopup::create(host)); }},
    };
    for (const auto& [name, open] : popups) {
        SCOPED_TRACE(name);
        engine::Node* popup = open();
        ASSERT_NE(popup, nullptr);
        host->ownMenu->setEnabled(true);
        host->ownPresses = 0;
        tapAt(PopupHost::kOwnButtonAt);
        EXPECT_EQ(host->ownPresses, 0);
        host->removeChild(popup, true);
        frames(1);
    }
    tapAt(PopupHost::kOwnButtonAt);
    EXPECT_EQ(host->ownPresses, 1) << "with no popup the button works";
}

}  // namespace
