#include "shell/LobbyRules.h"

#include <algorithm>
#include <cstdio>

int stakePositionForPercent(int percent, int current) {
    if (percent > kStakeTop) {
        return current;
    }
    const int snapped = (std::max(percent, 0) + kStakeStep - 1) / kStakeStep * kStakeStep;
    return std::max(snapped, kStakeStep);
}

int stakePositionDown(int position) { return std::max(position - kStakeStep, 0); }

int stakePositionUp(int position) { return std::min(position + kStakeStep, kStakeTop); }

SliderSound sliderSoundFor(int percent, int lastSoundPercent) {
    if (percent < lastSoundPercent - 9) {
        return SliderSound::Down;
    }
    if (percent > lastSoundPercent + 9) {
        return SliderSound::Up;
    }
    return SliderSound::None;
}

bool canBuyIn(std::int64_t bankroll, std::int64_t minimumBuyIn) { return bankroll >= minimumBuyIn; }

std::int64_t coolDownLeft(std::int64_t start, std::int64_t now) {
    if (start <= 0) {
        return 0;
    }
    // Differences of far-apart readings saturate instead of wrapping.
    constexpr std::int64_t kFar = std::int64_t{1} << 62;
    const std::int64_t elapsed = std::clamp(now, -kFar, kFar) - std::clamp(start, -kFar, kFar);
    return elapsed >= kBonusCoolDown ? 0 : kBonusCoolDown - elapsed;
}

void coolDownText(std::int64_t secondsLeft, char* out) {
    constexpr std::int64_t kLongestShown = 99 * 60 + 59;
    const std::int64_t shown = std::clamp<std::int64_t>(secondsLeft, 0, kLongestShown);
    std::snprintf(out, 6, "%.2d:%.2d", static_cast<int>(shown / 60), static_cast<int>(shown % 60));
}

bool CountdownBlink::step() {
    if (phase > 99 || tick > 99) {
        return true;
    }
    ++tick;
    if (tick % 6 > 2) {
        return false;
    }
    if (tick % 6 == 2) {
        ++phase;
    }
    if (phase >= 4) {
        phase = kResting;
        tick = 0;
    }
    return true;
}

std::int64_t readCoolDownStart(const char* timeInfo) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8U) | static_cast<unsigned char>(timeInfo[4 + i]);
    }
    return static_cast<std::int64_t>(value);
}

void writeCoolDownStart(char* timeInfo, std::int64_t start) {
    auto value = static_cast<std::uint64_t>(start);
    for (int i = 0; i < 8; ++i) {
        timeInfo[4 + i] = static_cast<char>(value & 0xffU);
        value >>= 8U;
    }
}
