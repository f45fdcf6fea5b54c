#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/BonusButtons.h"
#include "screens/BonusResult.h"
#include "screens/BonusWheel.h"

class RandSource;
class SlotListView;
namespace engine {
class KeyListener;
class MenuItemImage;
class Sprite;
class TouchListener;
struct Touch;
enum class KeyCode;
}  // namespace engine

// What the bonus screen needs from the application. The defaults are the game's own.
struct BonusServices {
    // The rand()-style source of the draw; when null the screen keeps its own, reseeded from the
    // engine clock's whole seconds as the game's is.
    RandSource* rand = nullptr;
    // Builds the screen that follows (the lobby) once the winnings are collected; without it the
    // screen stays where it is, paid and with its buttons off.
    std::function<std::unique_ptr<engine::Scene>()> nextScreen;
    // Told the chips once they are paid into the bankroll (the statistics count them).
    std::function<void(std::int64_t chips)> collected;
};

// The daily bonus slot game: a multiplier wheel and a one-column reel of base prizes. Both
// results are drawn when the spin starts (or is skipped); the wheel and the reel only reveal
// them, and the player collects base x multiplier chips into the bankroll. Opened at start-up
// on the first run of a day (chance false) and from the lobby's bonus button (chance true).
// Its parts: the draw (BonusResult), the wheel with its light and multiplier (BonusWheel) and
// the buttons (BonusButtons); the screen keeps the flow, the reel and the way out.
class BonusLayer : public engine::Layer {
public:
    BonusLayer(bool chance, BonusServices services);
    ~BonusLayer() override;

    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(bool chance, BonusServices services = {});

    void setNextScreen(std::function<std::unique_ptr<engine::Scene>()> nextScreen);

    void onEnter() override;
    // One frame while the wheel turns (and after, for the blinking light).
    void update(float dt) override;

    void Callback_Btn_Touched(engine::MenuItemImage* button);
    void Callback_SlotRolling_Done(SlotListView* reel);
    // Leaving: the winnings go into the bankroll and the money file, once however often this
    // runs; the timers, pulses and listeners stop and the buttons go off.
    void Pre_ReplaceScene();
    // The run ends or the game goes to the background: a prize already drawn is paid now (the day
    // is marked used), once; a collect afterwards pays nothing more. Nothing drawn, nothing paid.
    void payDrawnPrize();

    // ---- for tests and the shell ----
    [[nodiscard]] bool chance() const { return m_chance; }
    [[nodiscard]] const BonusResult& result() const { return m_result; }
    [[nodiscard]] const BonusWheel& wheel() const { return m_wheel; }
    [[nodiscard]] const BonusButtons& buttons() const { return m_buttons; }
    [[nodiscard]] bool isSettled() const { return m_settled; }
    [[nodiscard]] bool reelStarted() const { return m_reelStarted; }
    [[nodiscard]] engine::Sprite* title() const { return m_title; }
    [[nodiscard]] SlotListView* reel() const { return m_reel; }

private:
    void build();
    void drawResult(bool showMultiplier);
    void startSpin();
    void skip();
    void collect();
    bool onTouchBegan(const engine::Touch& touch) const;
    void onTouchEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);

    BonusServices m_services;
    std::unique_ptr<RandSource> m_ownRand;  // used when the services give none
    RandSource* m_rand = nullptr;
    bool m_chance = false;
    BonusResult m_result;
    BonusWheel m_wheel;
    BonusButtons m_buttons;
    bool m_reelStarted = false;
    bool m_settled = false;  // paid and leaving: nothing more happens on this screen

    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_title = nullptr;
    SlotListView* m_reel = nullptr;
    engine::TouchListener* m_touchListener = nullptr;
    engine::KeyListener* m_keyListener = nullptr;
};
