#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

// The bonus game's buttons in their one menu: Spin and Get, which pulse, in one place (Get
// hidden until the result, with the prize written on it) and Skip. BonusLayer builds them,
// answers their presses and says which show.
class BonusButtons {
public:
    static constexpr int kTagSpin = 0;
    static constexpr int kTagGet = 1;
    static constexpr int kTagSkip = 2;

    // Every press goes to onPress.
    void build(engine::Node& screen, float centreX, float ox, float top,
               const std::function<void(engine::MenuItemImage*)>& onPress);
    void showPrize(std::int64_t prize);
    // Leaving: the pulses of Spin and Get stop.
    void stopPulses();

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::MenuItemImage* spin() const { return m_spin; }
    [[nodiscard]] engine::MenuItemImage* get() const { return m_get; }
    [[nodiscard]] engine::MenuItemImage* skip() const { return m_skip; }
    [[nodiscard]] engine::Label* prizeLabel() const { return m_prizeLabel; }

private:
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_spin = nullptr;
    engine::MenuItemImage* m_get = nullptr;
    engine::MenuItemImage* m_skip = nullptr;
    engine::Label* m_prizeLabel = nullptr;
};
