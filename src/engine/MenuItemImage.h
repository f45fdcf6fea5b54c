#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite;
class Texture;

// A picture button of a Menu: normal, pressed and disabled pictures (the pressed and disabled ones
// may be left out), an integer tag naming it to the menu's callback, and an enabled flag. The
// anchor is its centre and its size is that of the normal picture.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage*)>;

    MenuItemImage();
    [[nodiscard]] static std::unique_ptr<MenuItemImage> create(const std::string& normal,
                                                               const std::string& pressed = {},
                                                               const std::string& disabled = {},
                                                               Callback callback = nullptr);
    // From pictures already decoded (none: that picture is left out, a missing normal one draws
    // nothing), so that making the button never reads or decodes a file.
    [[nodiscard]] static std::unique_ptr<MenuItemImage> createWithTextures(
        std::shared_ptr<Texture> normal, std::shared_ptr<Texture> pressed = {});

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Pressed while a finger is on it.
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // Its own callback; without one the menu's callback is called.
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    [[nodiscard]] const Callback& callback() const { return m_callback; }

    [[nodiscard]] const std::string& normalImage() const { return m_normalName; }
    void setNormalImage(const std::string& file);
    void setPressedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    [[nodiscard]] Sprite* normalSprite() const { return m_normal; }
    // Null when the item has no pressed picture; popups tint theirs.
    [[nodiscard]] Sprite* pressedSprite() const { return m_pressed; }

private:
    void showState();
    void putNormal(std::unique_ptr<Sprite> sprite, const std::string& name);

    Sprite* m_normal = nullptr;
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    std::string m_normalName;
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
