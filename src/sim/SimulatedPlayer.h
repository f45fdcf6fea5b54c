#pragma once

#include <cstdint>
#include <random>

#include "engine/Node.h"

namespace engine {
class Menu;
class MenuItemImage;
class Slider;
}  // namespace engine
class HandBooks;
class HandLogPanel;
class ZentavoBaseLayer;
struct SimulationReport;

// Plays the player's seat of a table headless through the real controls: it taps buttons at
// their places on screen, drags the raise slider, makes reservations and now and then lets the
// clock run out, with its own seeded choices. It sits in the table's scene and looks once a frame;
// TableSimulation puts one into every table it opens.
class SimulatedPlayer : public engine::Node {
public:
    // report, when given, counts the pause windows opened and the tables left on purpose; books,
    // when given, looks at the table every frame.
    // reckless: calls and shoves his stack far more often than a careful player (--simulate-busts).
    SimulatedPlayer(ZentavoBaseLayer& table, std::uint32_t seed, SimulationReport* report = nullptr,
                    HandBooks* books = nullptr, bool reckless = false);

    void update(float dt) override;

private:
    // Where a raise of this turn stands.
    enum class RaiseStage {
        None,
        Drag,        // the panel is open: drag the slider or press Max / All-in
        Confirm,     // OK or Cancel
        RunningOut,  // left open for the clock to run out
    };

    void tap(const engine::Node* node);
    void tapAt(engine::Vec2 world);
    void decideTurn();
    void moveRaiseSlider(engine::Menu* raise);
    // The standard raises' panel: a preset, or a drag along its big-blind steps.
    void choosePreset(engine::Menu* presets);
    // A drag of the thumb to percent of the slider's length.
    void dragSlider(engine::Slider& slider, int percent);
    void confirmRaise(engine::Menu* raise);
    void letClockRunOut(engine::Menu* actions);
    void chooseAction(engine::Menu* actions);
    void maybeReserve();
    // Now and then plays with the frame while the hand goes on: the pause window (button, back
    // key, a touch outside it, continue), the stakes box and the machine; true when it tapped.
    bool maybeUseFrame();
    // The pause window's choices, with it open.
    void usePauseWindow(int choice);
    // Now and then, with the hand log open: a row, a step, auto-play, or closing it.
    bool useHandLog(HandLogPanel& log);
    bool maybeStrayTap();
    void pressBack();
    // Answers the question up (the misclick guard's, the leave question, the top-up): true when
    // one was up.
    bool answerQuestion();
    [[nodiscard]] engine::MenuItemImage* shown(engine::Node* menu, int tag) const;

    ZentavoBaseLayer& m_table;
    std::mt19937 m_random;
    int m_wait = 0;            // frames before the next tap
    int m_plannedFrames = -1;  // frames this turn waits before acting, -1 to decide
    bool m_timingOut = false;  // this turn is left to run out
    RaiseStage m_raiseStage = RaiseStage::None;
    SimulationReport* m_report = nullptr;
    HandBooks* m_books = nullptr;
    bool m_reckless = false;
};
