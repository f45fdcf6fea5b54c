#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/PopupDelegates.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The way from the quit question to the maker's other games. The list comes from a feed that
// may not have arrived yet, so the popup asks each time More is pressed.
struct MoreGamesLink {
    // Whether the more-games screen has a list to show; never ready when empty.
    std::function<bool()> isListReady;
    // The host's switch to the more-games screen (its own clean-up, then the replacement). Called
    // only after the popup has reported its close, so no screen is replaced under an open popup.
    std::function<void()> open;
};

// What a popup given no link answers: without a host that knows the feed, no list is ready.
[[nodiscard]] bool isMoreGamesListReady();

// The quit question: Yes ends the game at once, No reports FinishPopupClose, More shows the
// maker's other games (or the maker's page through the host). The host adds it at kZPopup.
class FinishPopup : public engine::Layer {
public:
    static constexpr int kTagYes = 0;
    static constexpr int kTagNo = 1;
    static constexpr int kTagMore = 2;

    // Without a link's query the popup asks isMoreGamesListReady(). Null when it cannot be built.
    [[nodiscard]] static std::unique_ptr<FinishPopup> create(FinishPopupDelegate* delegate,
                                                             MoreGamesLink moreGames = {});

    // Reports to the delegate as No would; the host's back key uses it.
    void FinishPopupClose();

    void Callback_FinishMenu_Touched(engine::MenuItemImage* button);

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::Label* text() const { return m_text; }

private:
    bool init(FinishPopupDelegate* delegate, MoreGamesLink moreGames);
    // Stops the sound and asks the engine to end the run; nothing needs saving, since every
    // save file is written when it changes.
    static void quitGame();
    void showMoreGames();

    FinishPopupDelegate* m_delegate = nullptr;  // the host; outlives its child popup
    MoreGamesLink m_moreGames;
    engine::Sprite* m_panel = nullptr;
    engine::Label* m_text = nullptr;
    engine::MenuItemImage* m_yesButton = nullptr;
    engine::MenuItemImage* m_noButton = nullptr;
    engine::MenuItemImage* m_moreButton = nullptr;
    engine::Menu* m_menu = nullptr;
};
