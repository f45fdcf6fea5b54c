#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
}  // namespace engine

// Tags of the pause window's choices, top to bottom.
inline constexpr int kPauseMainMenu = 0;
inline constexpr int kPauseOtherTable = 1;
inline constexpr int kPauseRules = 2;
inline constexpr int kPauseContinue = 3;
// The pace button beside them (with the real pause only): 1x, 1.5x, 2x, 3x in turn.
inline constexpr int kPauseSpeed = 4;

// The pause window: its picture, its four choices and its slide down from under the top bar and
// back. A child of the table screen at the top bar's depth, added before the bar so that the bar
// covers it while it is closed. In the book's game it never stops the table: the hand goes on
// behind it; with the real pause, held hears it open (true) and close (false), and the table
// stands still in between.
class PauseWindow final : public engine::Sprite {
public:
    // chosen hears every choice pressed; barEnabled turns the top bar's buttons off while the
    // window slides and on again once it stands.
    PauseWindow(std::function<void(int choice)> chosen, std::function<void(bool)> barEnabled,
                std::function<void(bool open)> held = nullptr);

    // Places the window and its menu, with the pace button captioned speed when it is not empty.
    // Called once it is in the table screen.
    void build(const std::string& speed = {});
    // The pace button's caption ("1.5x").
    void showSpeed(const std::string& speed);
    // Whether a point of the table screen (from its bottom-left corner) lies on the pace button.
    [[nodiscard]] bool onSpeedButton(engine::Vec2 point) const;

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
    std::function<void(bool)> m_held;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_speed = nullptr;  // with the real pause only
    engine::Label* m_speedText = nullptr;
};
