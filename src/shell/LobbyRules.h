#pragma once

#include <cstdint>

// The lobby's rules without its pictures: the stake slider, the buy-in check, the bonus
// cool-down and the countdown's blink. MainLayer shows what these decide.

// The least buy-in of the lowest stakes row: below it no table can be entered at all.
inline constexpr std::int64_t kLowestBuyIn = 20;

// Stake positions run 10..100 in steps of 10; 0 is what the minus button can reach.
inline constexpr int kStakeStep = 10;
inline constexpr int kStakeTop = 100;

// The slider's percent snapped up to its stake position: 0-10 gives 10, 11-20 gives 20, ...,
// 91-100 gives 100. A percent above 100 keeps the current position.
[[nodiscard]] int stakePositionForPercent(int percent, int current);
// The minus and plus buttons: one step down (not below 0) or up (not above 100).
[[nodiscard]] int stakePositionDown(int position);
[[nodiscard]] int stakePositionUp(int position);

// Which slider sound a move from the last sound position calls for, if any: a move of more
// than 9 in either direction.
enum class SliderSound { None, Down, Up };
[[nodiscard]] SliderSound sliderSoundFor(int percent, int lastSoundPercent);

// Whether the bankroll reaches the chosen table's least buy-in: otherwise the board offers the
// shop instead of the table buttons.
[[nodiscard]] bool canBuyIn(std::int64_t bankroll, std::int64_t minimumBuyIn);

// The bonus button's cool-down, in whole seconds.
inline constexpr std::int64_t kBonusCoolDown = 600;

// Seconds left of a cool-down that started at start (0 when it is over). Computed in 64 bits,
// so a clock moved far forward ends it and one moved back shows more than the full wait.
[[nodiscard]] std::int64_t coolDownLeft(std::int64_t start, std::int64_t now);

// "MM:SS" of the seconds left into out (at least 6 bytes). Never more than "99:59": a clock
// moved back by days must still fit the label.
void coolDownText(std::int64_t secondsLeft, char* out);

// The countdown label's blink, stepped by the lobby timer. A touch on the covered bonus button
// restarts it; it blinks four times and then rests shown.
struct CountdownBlink {
    static constexpr int kResting = 100;
    int phase = kResting;  // finished blinks; kResting = not blinking
    int tick = 0;          // timer ticks since the restart

    void restart() {
        phase = 0;
        tick = 0;
    }
    // One timer tick while the cool-down picture shows; returns whether the label is shown.
    bool step();
};

// The cool-down start kept in bytes 4-11 of the time info, little-endian.
[[nodiscard]] std::int64_t readCoolDownStart(const char* timeInfo);
void writeCoolDownStart(char* timeInfo, std::int64_t start);
