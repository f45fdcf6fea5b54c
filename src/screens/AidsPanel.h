#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/AidSettings.h"
#include "engine/Scene.h"
#include "screens/TableControlsGroup.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
}  // namespace engine

// The options' second page, "more settings", in two tabs. The first holds the player's aids,
// each showing its value as it is now: the hand helper, the four-colour deck, the misclick guard
// and the opponent level (on: Sharp, off: the book's Classic players) are switches, the game speed a choice
// of four steps, and the keyboard's keys at the table are listed below them. The second holds the table
// controls (TableControlsGroup). Every press is saved at once through setAidSettings; a table opened
// afterwards plays with it. Close (and the host's back key, through OptionPopup) report to `closed`.
class AidsPanel : public engine::Layer {
public:
    enum class Switch { HandHelper = 0, FourColourDeck = 1, MisclickGuard = 2, SharpOpponents = 3 };
    static constexpr int kSwitchCount = 4;
    static constexpr int kTagClose = 3;
    static constexpr int kTagAidsTab = 4;
    static constexpr int kTagTableTab = 5;

    // Null when it cannot be built.
    [[nodiscard]] static std::unique_ptr<AidsPanel> create(std::function<void()> closed);

    // Reports as Close would.
    void close();

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::MenuItemImage* closeButton() const { return m_close; }
    // The switch as it shows now (the on or the off picture, whichever is up).
    [[nodiscard]] engine::MenuItemImage* switchButton(Switch which) const;
    [[nodiscard]] bool switchShowsOn(Switch which) const;
    [[nodiscard]] engine::MenuItemImage* speedButton(AidSettings::Speed speed) const;
    // The speed step shown as chosen.
    [[nodiscard]] AidSettings::Speed speedShown() const;
    [[nodiscard]] engine::Label* keysText() const { return m_keys; }
    // The opponent level's row name: it names the level the switch stands at.
    [[nodiscard]] engine::Label* opponentsName() const { return m_opponentsName; }
    // The second tab's group, shown once its tab is pressed.
    [[nodiscard]] TableControlsGroup& tableControls() const { return *m_tableControls; }
    [[nodiscard]] engine::MenuItemImage* tab(int tag) const;
    [[nodiscard]] bool showsTableControls() const;

private:
    struct SwitchView {
        engine::MenuItemImage* on = nullptr;
        engine::MenuItemImage* off = nullptr;
    };
    struct StepView {
        engine::MenuItemImage* plain = nullptr;
        engine::MenuItemImage* chosen = nullptr;
    };

    bool init(std::function<void()> closed);
    void buildAids(float top, float cx, float left);
    void buildTabs(float top, float cx);
    void pressed(engine::MenuItemImage* button);
    void show();
    void showTab(bool tableControls);

    std::function<void()> m_closed;
    AidSettings m_aids;
    engine::Menu* m_menu = nullptr;      // close, the tabs, and the first tab's aids
    engine::Node* m_aidsRows = nullptr;  // the first tab's names and keys
    TableControlsGroup* m_tableControls = nullptr;
    engine::MenuItemImage* m_close = nullptr;
    std::array<StepView, 2> m_tabs{};
    std::array<SwitchView, kSwitchCount> m_switches{};
    std::array<StepView, 4> m_steps{};
    engine::Label* m_keys = nullptr;
    engine::Label* m_opponentsName = nullptr;
};
