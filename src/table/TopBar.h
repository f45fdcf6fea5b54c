#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
}  // namespace engine

// Tags of the top bar's buttons.
inline constexpr int kTopPause = 0;
inline constexpr int kTopStakes = 2;
inline constexpr int kTopHandLog = 3;

// The top bar over the table: its picture, the pause button, the hand log's button and the stakes
// box with "small / big". A child of the table screen at the top bar's depth; its buttons report
// to the frame.
class TopBar final : public engine::Node {
public:
    explicit TopBar(std::function<void(engine::MenuItemImage*)> touched) : m_touched(std::move(touched)) {}

    void build();
    // Touching the stakes box: "STAKES" for 1.5 s, then the blinds again.
    void showStakesWord();
    void Callback_Stakes_Finished();

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::Label* stakesText() const { return m_stakesText; }

private:
    [[nodiscard]] static std::string stakesLine();

    std::function<void(engine::MenuItemImage*)> m_touched;
    engine::Menu* m_menu = nullptr;
    engine::Label* m_stakesText = nullptr;
};
