#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "shell/LobbyRules.h"

TEST(LobbyRules, SliderPercentSnapsUpToAStakePosition) {
    struct Case {
        int percent;
        int current;
        int position;
    };
    const Case cases[] = {
        {0, 50, 10},  {1, 50, 10},   {10, 50, 10},   {11, 50, 20},  {20, 50, 20},
        {21, 50, 30}, {91, 50, 100}, {100, 50, 100}, {101, 50, 50}, {-3, 50, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(stakePositionForPercent(c.percent, c.current), c.position);
    }
}

TEST(LobbyRules, MinusAndPlusStopAtTheEnds) {
    EXPECT_EQ(stakePositionDown(10), 0);  // the one way to reach 0
    EXPECT_EQ(stakePositionDown(0), 0);
    EXPECT_EQ(stakePositionDown(100), 90);
    EXPECT_EQ(stakePositionUp(90), 100);
    EXPECT_EQ(stakePositionUp(100), 100);
    EXPECT_EQ(stakePositionUp(0), 10);
}

TEST(LobbyRules, SliderSoundsNeedAMoveOfTen) {
    EXPECT_EQ(sliderSoundFor(9, 0), SliderSound::None);
    EXPECT_EQ(sliderSoundFor(10, 0), SliderSound::Up);
    EXPECT_EQ(sliderSoundFor(41, 50), SliderSound::None);
    EXPECT_EQ(sliderSoundFor(40, 50), SliderSound::Down);
}

TEST(LobbyRules, BuyInNeedsTheTablesLeastBuyIn) {
    EXPECT_TRUE(canBuyIn(20, 20));
    EXPECT_FALSE(canBuyIn(19, 20));
    EXPECT_FALSE(canBuyIn(-5, 20));
}

TEST(LobbyRules, CoolDownCountsDownInSixtyFourBits) {
    constexpr std::int64_t kStart = 1767268800;  // 2026-01-01 12:00:00
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t now;
        std::int64_t left;
    };
    const Case cases[] = {
        {"no cool-down", 0, kStart, 0},
        {"just started", kStart, kStart, 600},
        {"one second left", kStart, kStart + 599, 1},
        {"over at 600 s", kStart, kStart + 600, 0},
        {"clock moved back", kStart, kStart - 100, 700},
        // The low 32 bits of these readings would say the cool-down just began.
        {"clock far forward", kStart, kStart + (std::int64_t{1} << 32), 0},
        {"start past 2^32", (std::int64_t{1} << 32) + 5, (std::int64_t{1} << 32) + 65, 540},
        {"clock at the far past", kStart, kMin, kBonusCoolDown + (std::int64_t{1} << 62) + kStart},
        {"start at the far future", kMax, kStart, kBonusCoolDown + (std::int64_t{1} << 62) - kStart},
        {"both at the end", kMax, kMax, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coolDownLeft(c.start, c.now), c.left);
    }
}

TEST(LobbyRules, CountdownTextStaysWithinItsLabel) {
    const std::pair<std::int64_t, std::string> cases[] = {
        {600, "10:00"},
        {599, "09:59"},
        {59, "00:59"},
        {700, "11:40"},
        {99 * 60 + 59, "99:59"},
        {100 * 60, "99:59"},
        {std::numeric_limits<std::int64_t>::max(), "99:59"},
        {-1, "00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        std::array<char, 8> out{};
        out.fill('#');
        coolDownText(seconds, out.data());
        EXPECT_EQ(std::string(out.data()), text);
        EXPECT_EQ(out[6], '#');  // nothing past the terminator
    }
}

TEST(LobbyRules, CountdownBlinksThenRestsShown) {
    CountdownBlink blink;
    EXPECT_TRUE(blink.step());  // at rest it stays shown
    EXPECT_EQ(blink.phase, CountdownBlink::kResting);

    blink.restart();
    std::string shown;
    for (int i = 0; i < 26; ++i) {
        shown += blink.step() ? '+' : '-';
    }
    // Shown on ticks 1 and 2 of every six, hidden on 3 to 5; the fourth count ends it.
    EXPECT_EQ(shown, "++---+++---+++---+++++++++");
    EXPECT_EQ(blink.phase, CountdownBlink::kResting);
    EXPECT_EQ(blink.tick, 0);
}

TEST(LobbyRules, CoolDownStartIsLittleEndianInBytesFourToEleven) {
    char info[12] = {'0', '3', '1', '5', 0, 0, 0, 0, 0, 0, 0, 0};
    writeCoolDownStart(info, 0x0102030405060708);
    EXPECT_EQ(std::string(info, 4), "0315");
    EXPECT_EQ(info[4], 0x08);
    EXPECT_EQ(info[11], 0x01);
    EXPECT_EQ(readCoolDownStart(info), 0x0102030405060708);
    writeCoolDownStart(info, -2);
    EXPECT_EQ(readCoolDownStart(info), -2);
}
