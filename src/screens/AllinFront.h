#pragma once

#include <functional>

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The out-of-chips screen as it stands before anything opens over it: the background, the all-in
// picture, the description on its bar, the main menu's Event, Free and Shop buttons with the two
// shines over the offer's button, and the description's blink for the back key. AllinLayer
// builds it and answers its buttons.
class AllinFront {
public:
    // Every press of the main menu goes to onPress.
    void build(engine::Node& screen, const std::function<void(engine::MenuItemImage*)>& onPress);
    // The description blinks three times over two seconds, then rests shown.
    void blinkDescription();
    void Callback_DescBlink_Finished();
    [[nodiscard]] bool descriptionBlinking() const { return m_bDescBlink; }

    [[nodiscard]] engine::Menu* mainMenu() const { return m_mainMenu; }
    [[nodiscard]] engine::Label* description() const { return m_description; }

private:
    bool m_bDescBlink = false;  // the description blinks for the back key
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_allin = nullptr;
    engine::Sprite* m_textBar = nullptr;
    engine::Label* m_description = nullptr;
    engine::Menu* m_mainMenu = nullptr;
    engine::MenuItemImage* m_eventButton = nullptr;
    engine::MenuItemImage* m_freeButton = nullptr;
    engine::MenuItemImage* m_shopButton = nullptr;
    engine::Sprite* m_shine0 = nullptr;
    engine::Sprite* m_shine1 = nullptr;
};
