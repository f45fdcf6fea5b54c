#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "table/TableLayout.h"

class RandSource;
class SlotListView;
namespace engine {
class Label;
class Sprite;
struct Animation;
}  // namespace engine

// States of the lucky machine.
inline constexpr int kMachineIdle = 0;
inline constexpr int kMachineStarting = 1;  // the reels are being started one by one
inline constexpr int kMachineSpinning = 2;
inline constexpr int kMachineResult = 3;

// The lucky machine in the table's top bar: seven lamps that count the hands, the lever, three
// reels and the prize chips that fly to the player's seat. A child of the table screen, drawn over
// the top bar; its pictures are its own children. The table counts every hand into it and runs
// its timer; the machine tells the table what it paid, and the table books it.
class LuckyMachinePanel final : public engine::Node {
public:
    // rand draws the outcome (reseeded from the clock); playerSeat is where the prize lands, in
    // design units from the visible area's top-left; paid gets every prize as it is won; reset
    // runs whenever the machine is made ready for the next game.
    LuckyMachinePanel(RandSource& rand, Place playerSeat, std::function<void(std::int64_t prize)> paid,
                      std::function<void()> reset);

    // Builds the machine's pictures. Called once, once the panel is in the table screen.
    void build();

    // A hand has ended; one the player's clock ran out in does not count. The seventh counted
    // hand pulls the lever.
    void countHand(bool timedOut);
    // One tick of the machine's 0.1 s timer, which the table runs.
    void Callback_MiniGame_Timer(float dt);
    // The table is being left: a game under way (lever pulled or reels turning) pays its prize at
    // once, so the table can still take it in; then the lever stops and the animations are let go.
    void stop();

    // The prize text "+amount" into text (at least 32 bytes), capped for display at 999999999999999.
    static void Set_Bonus_Money(std::int64_t amount, char* text);

    [[nodiscard]] SlotListView* reel(int r) const { return m_reels[static_cast<std::size_t>(r)]; }
    [[nodiscard]] engine::Sprite* litLamp(int lamp) const {
        return m_lampsLit[static_cast<std::size_t>(lamp)];
    }
    [[nodiscard]] engine::Label* prizeText() const { return m_prizeText; }

    std::int32_t m_nMiniGameState = kMachineIdle;
    std::int32_t m_nMiniGameTick = 0;
    std::array<std::int32_t, 3> m_nSlotNumber{100, 100, 100};  // each reel's target stop; 100 idle
    std::array<std::int8_t, 3> m_bSlotStop{};                  // the reel has come to rest
    std::int32_t m_nMiniGameWin = 0;                           // the symbol of the line, 0 none
    std::int32_t m_nMiniGameCount = 0;                         // counted hands since the last game

private:
    void buildReels();
    void buildLightsAndLever();
    void buildPrize();
    void Callback_StickAnimationFinished();
    void Callback_SlotRollong_Done(int reel);
    void MiniGame_Result();
    void MiniGame_Init();
    void sendBonusChips();
    void Callback_BonusChipMove_Finished(engine::Node* chip);
    void Callback_BonusTwinkle_Finished();

    RandSource& m_rand;
    Place m_playerSeat;
    std::function<void(std::int64_t)> m_paid;
    std::function<void()> m_reset;
    engine::Sprite* m_lever = nullptr;
    std::shared_ptr<engine::Animation> m_leverAnimation;
    std::shared_ptr<engine::Animation> m_sparkleAnimation;
    std::array<SlotListView*, 3> m_reels{};
    std::array<engine::Sprite*, 7> m_lampsUnlit{};
    std::array<engine::Sprite*, 7> m_lampsLit{};
    std::array<engine::Sprite*, 2> m_lights{};      // MiniGame00, MiniGame01
    std::array<engine::Sprite*, 2> m_bonusSigns{};  // Bonus00, Bonus01
    engine::Sprite* m_bigChip = nullptr;
    std::array<engine::Sprite*, 5> m_flyingChips{};
    engine::Label* m_prizeText = nullptr;
    engine::Sprite* m_sparkle = nullptr;
};
