#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Sprite.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

// Tags of the pause window's choices, top to bottom.
inline constexpr int kPauseMainMenu = 0;
inline constexpr int kPauseOtherTable = 1;
inline constexpr int kPauseRules = 2;
inline constexpr int kPauseContinue = 3;

// The pause window: its picture, its four choices and its slide down from under the top bar and
// back. A child of the table screen at the top bar's depth, added before the bar so that the bar
// covers it while it is closed. It never stops the table: the hand goes on behind it.
class PauseWindow final : public engine::Sprite {
public:
    // chosen hears every choice pressed; barEnabled turns the top bar's buttons off while the
    // window slides and on again once it stands.
    PauseWindow(std::function<void(int choice)> chosen, std::function<void(bool)> barEnabled);

    // Places the window and its menu. Called once it is in the table screen.
    void build();

    // The pause button or the back key: opens a closed window, closes an open one; nothing while
    // it slides.
    void slide();
    // Continue, or a touch outside: closes at once, without waiting for the slide to end.
    void closeNow();

    void Callback_PauseMenu_Touched(engine::MenuItemImage* button);

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }

    std::int8_t m_bPauseOpen = 0;    // the window is open
    std::int8_t m_bPauseMoving = 0;  // the window is sliding

private:
    void Callback_PauseMenu_Finished();

    std::function<void(int)> m_chosen;
    std::function<void(bool)> m_barEnabled;
    engine::Menu* m_menu = nullptr;
};
