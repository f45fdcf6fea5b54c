#pragma once

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The player id's last group of twelve hex digits, as the options show it and hand it to the
// host; empty when there is no id.
[[nodiscard]] std::string optionsPlayerId();

// The options' first page: the board, the list frame and the title, the one menu with every
// button (Close, the sound pair, Review, the social pair, Rules, User-id, Privacy for a player
// who agreed, More settings), the user-id and the version. OptionPopup builds it into itself,
// answers its buttons, and turns it out of sight under the aids page.
class OptionsPage {
public:
    using Handler = std::function<void(engine::MenuItemImage*)>;

    // Every press of the menu goes to onPress; privacyShown adds the Privacy button.
    void build(engine::Node& popup, bool privacyShown, const Handler& onPress);
    // The sound pair from the sound byte of the settings: the button shown is the one to press.
    void showSoundButtons();
    // The video channel's button or the social page's, one shown and taking touches.
    void showSocialButton(bool youtube);
    // The whole page, in sight and taking touches, or neither.
    void setShown(bool shown);

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::Sprite* board() const { return m_board; }
    [[nodiscard]] engine::Sprite* title() const { return m_title; }
    [[nodiscard]] engine::MenuItemImage* soundOnButton() const { return m_soundOn; }
    [[nodiscard]] engine::MenuItemImage* soundOffButton() const { return m_soundOff; }
    [[nodiscard]] engine::MenuItemImage* facebookButton() const { return m_facebook; }
    [[nodiscard]] engine::MenuItemImage* youtubeButton() const { return m_youtube; }
    [[nodiscard]] engine::MenuItemImage* privacyButton() const { return m_privacy; }
    [[nodiscard]] engine::MenuItemImage* aidsButton() const { return m_aids; }
    [[nodiscard]] engine::Label* aidsCaption() const { return m_aidsCaption; }
    [[nodiscard]] engine::Label* userIdLabel() const { return m_userId; }
    [[nodiscard]] engine::Label* versionLabel() const { return m_version; }

private:
    engine::Sprite* m_board = nullptr;
    engine::Sprite* m_list = nullptr;
    engine::Sprite* m_title = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_close = nullptr;
    engine::MenuItemImage* m_soundOn = nullptr;
    engine::MenuItemImage* m_soundOff = nullptr;
    engine::MenuItemImage* m_review = nullptr;
    engine::MenuItemImage* m_facebook = nullptr;
    engine::MenuItemImage* m_youtube = nullptr;
    engine::MenuItemImage* m_rules = nullptr;
    engine::MenuItemImage* m_userIdButton = nullptr;
    engine::MenuItemImage* m_privacy = nullptr;  // only for a player who agreed
    engine::MenuItemImage* m_aids = nullptr;
    engine::Label* m_aidsCaption = nullptr;
    engine::Label* m_userId = nullptr;  // none without an id
    engine::Label* m_version = nullptr;
};
