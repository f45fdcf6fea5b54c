#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/PopupDelegates.h"
#include "screens/StatsBoard.h"

class PlayerStats;
namespace engine {
class KeyListener;
class Menu;
class MenuItemImage;
class Sprite;
enum class KeyCode;
}  // namespace engine

// What the statistics screen needs from the application.
struct StatsServices {
    PlayerStats* stats = nullptr;  // not owned, outlives the screen; the game's own when null
    // The screen the back button and the back key return to (the lobby); without one they do nothing.
    std::function<std::unique_ptr<engine::Scene>()> nextScreen;
};

// The statistics screen, reached from the lobby: the bankroll over the last hands as a plot, the
// figures of all stakes or of one stakes row the player has played (the arrows step through
// them), and a reset that asks first in a message popup. The back button and the back key return
// to the lobby; with the question open the back key only closes it.
class StatsLayer : public engine::Layer, public MessagePopupDelegate {
public:
    static constexpr int kTagBack = 0;
    static constexpr int kTagPrevious = 1;
    static constexpr int kTagNext = 2;
    static constexpr int kTagReset = 3;

    explicit StatsLayer(StatsServices services);
    ~StatsLayer() override;
    StatsLayer(const StatsLayer&) = delete;
    StatsLayer& operator=(const StatsLayer&) = delete;

    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(StatsServices services);

    void onEnter() override;

    void Callback_StatsMenu_Touched(engine::MenuItemImage* button);
    void onKeyReleased(engine::KeyCode key);
    void MessagePopupClose(MessagePopup* popup) override;
    void MessagePopupYes(MessagePopup* popup) override;
    void MessagePopupNo(MessagePopup* popup) override;

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] const StatsBoard& board() const { return m_board; }
    [[nodiscard]] MessagePopup* resetPopup() const { return m_pResetPopup; }
    // -1 for all stakes, else the stakes row shown.
    [[nodiscard]] int shownRow() const { return m_shownRow; }

private:
    void build();
    void showFigures();
    void step(int direction);
    void openResetQuestion();
    void closeResetQuestion();
    void leave();
    [[nodiscard]] PlayerStats& stats() const;

    StatsServices m_services;
    int m_shownRow = -1;
    bool m_left = false;

    // ---- nodes (owned by the scene graph) ----
    StatsBoard m_board;
    engine::Menu* m_menu = nullptr;
    engine::Sprite* m_backdrop = nullptr;
    MessagePopup* m_pResetPopup = nullptr;
    engine::KeyListener* m_keyListener = nullptr;
};
