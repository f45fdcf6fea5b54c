#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {
namespace {

std::unique_ptr<Sprite> cornered(std::unique_ptr<Sprite> sprite) {
    sprite->setAnchorPoint({0.0f, 0.0f});
    return sprite;
}

std::unique_ptr<Sprite> pictureFor(const std::string& name) { return cornered(Sprite::create(name)); }

}  // namespace

MenuItemImage::MenuItemImage() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     const std::string& disabled, Callback callback) {
    auto item = std::make_unique<MenuItemImage>();
    item->setNormalImage(normal);
    if (!pressed.empty()) item->m_pressed = item->addChild(pictureFor(pressed));
    if (!disabled.empty()) item->m_disabled = item->addChild(pictureFor(disabled));
    item->m_callback = std::move(callback);
    item->showState();
    return item;
}

std::unique_ptr<MenuItemImage> MenuItemImage::createWithTextures(std::shared_ptr<Texture> normal,
                                                                 std::shared_ptr<Texture> pressed) {
    auto item = std::make_unique<MenuItemImage>();
    const std::string name = normal ? normal->name() : std::string();
    item->putNormal(cornered(Sprite::createWithTexture(std::move(normal))), name);
    if (pressed) item->m_pressed = item->addChild(cornered(Sprite::createWithTexture(std::move(pressed))));
    item->showState();
    return item;
}

void MenuItemImage::setNormalImage(const std::string& file) { putNormal(pictureFor(file), file); }

void MenuItemImage::putNormal(std::unique_ptr<Sprite> sprite, const std::string& name) {
    if (m_normal) removeChild(m_normal);
    m_normalName = name;
    m_normal = addChild(std::move(sprite), -1);
    setContentSize(m_normal->contentSize());
    showState();
}

void MenuItemImage::setPressedImage(const std::string& file) {
    if (m_pressed) removeChild(m_pressed);
    m_pressed = file.empty() ? nullptr : addChild(pictureFor(file));
    showState();
}

void MenuItemImage::setDisabledImage(const std::string& file) {
    if (m_disabled) removeChild(m_disabled);
    m_disabled = file.empty() ? nullptr : addChild(pictureFor(file));
    showState();
}

void MenuItemImage::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) m_selected = false;
    showState();
}

void MenuItemImage::setSelected(bool selected) {
    m_selected = selected && m_enabled;
    showState();
}

void MenuItemImage::showState() {
    // Each state falls back to the normal picture when its own is missing.
    const bool showDisabled = !m_enabled && m_disabled;
    const bool showPressed = m_enabled && m_selected && m_pressed;
    if (m_normal) m_normal->setVisible(!showDisabled && !showPressed);
    if (m_pressed) m_pressed->setVisible(showPressed);
    if (m_disabled) m_disabled->setVisible(showDisabled);
}

}  // namespace engine
