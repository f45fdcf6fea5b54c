#include "ui/Popup.h"

#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace {

// The backdrop picture is a small tile; these stretch it past every edge of the screen.
constexpr float kBackdropScaleX = 23.0f;
constexpr float kBackdropScaleY = 40.0f;
constexpr std::uint8_t kBackdropOpacity = 180;

}  // namespace

PopupFrame currentPopupFrame() {
    const engine::Director* director = engine::Director::current();
    const engine::Vec2 origin = director ? director->visibleOrigin() : engine::Vec2{};
    const engine::Size size = director ? director->visibleSize() : engine::kDesignSize;
    return {origin.x, origin.y, size.width, size.height};
}

std::unique_ptr<engine::Sprite> createPopupBackdrop() {
    const PopupFrame frame = currentPopupFrame();
    auto backdrop = engine::Sprite::create("common/Pop_Back.webp");
    backdrop->setPosition(frame.centreX(), frame.centreY());
    backdrop->setScaleX(kBackdropScaleX);
    backdrop->setScaleY(kBackdropScaleY);
    backdrop->setOpacity(kBackdropOpacity);
    backdrop->setVisible(false);
    return backdrop;
}

std::unique_ptr<engine::MenuItemImage> createPopupButton(const std::string& picture, int tag,
                                                         engine::Vec2 position) {
    auto button = engine::MenuItemImage::create(picture, picture);
    if (engine::Sprite* pressed = button->pressedSprite()) {
        pressed->setColor(kPopupPressedTint);
    }
    button->setTag(tag);
    button->setPosition(position);
    return button;
}

void takeTouchesBelow(engine::Node& popup) {
    auto listener = std::make_unique<engine::TouchListener>();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onMoved = [](const engine::Touch&) {};
    listener->onEnded = [](const engine::Touch&) {};
    (void)popup.addTouchListener(std::move(listener));
}
