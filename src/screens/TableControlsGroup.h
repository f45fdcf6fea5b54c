#pragma once

#include <array>
#include <memory>

#include "app/AidSettings.h"
#include "engine/Node.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

// The table controls on the options' second page: one switch over all of them, a switch for
// each, and the turn clock's three steps. Each shows the aid as it is; every press is saved at once
// through setAidSettings, and the other aids of the page are kept as they are. AidsPanel shows it
// under its second tab.
class TableControlsGroup : public engine::Node {
public:
    // The switches, in the order they stand: the one over all first.
    enum class Switch { All = 0, StandardRaises, ExactChips, PotOdds, WinnerLine, RealPause, TopUp, Count };
    static constexpr int kSwitchCount = static_cast<int>(Switch::Count);

    // Built for the popup frame's visible area; top and cx as the page's.
    [[nodiscard]] static std::unique_ptr<TableControlsGroup> create(float top, float cx, float left);

    // Shows the aids as they are now (after another part of the page changed them).
    void refresh();

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::MenuItemImage* switchButton(Switch which) const;
    [[nodiscard]] bool switchShowsOn(Switch which) const;
    [[nodiscard]] engine::MenuItemImage* clockButton(AidSettings::TurnClock clock) const;
    [[nodiscard]] AidSettings::TurnClock clockShown() const;

private:
    struct Pair {
        engine::MenuItemImage* on = nullptr;  // the switch on, or the step chosen
        engine::MenuItemImage* off = nullptr;
    };

    void build(float top, float cx, float left);
    void pressed(engine::MenuItemImage* button);

    engine::Menu* m_menu = nullptr;
    std::array<Pair, kSwitchCount> m_switches{};
    std::array<Pair, 3> m_clock{};
};
