#include <gtest/gtest.h>

#include "engine/Clock.h"

namespace {

struct DateCase {
    const char* text;
    std::int64_t unixSeconds;
};

TEST(VirtualClock, ParsesLocalTimeAndCountsFromIt) {
    const DateCase cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2026-01-01 12:00:00", 1767268800},
        {"2000-02-29 23:59:59", 951868799},
        {"2038-01-19 03:14:08", 2147483648},  // past the 32-bit rollover
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::VirtualClock clock;
        ASSERT_TRUE(clock.setLocal(c.text));
        EXPECT_EQ(clock.unixSeconds(), c.unixSeconds);
        EXPECT_EQ(clock.microseconds(), 0);
        const engine::LocalDateTime back = clock.localDateTime();
        char printed[32];
        std::snprintf(printed, sizeof printed, "%04d-%02d-%02d %02d:%02d:%02d", back.year, back.month,
                      back.day, back.hour, back.minute, back.second);
        EXPECT_STREQ(printed, c.text);
    }
}

TEST(VirtualClock, RejectsMalformedTimes) {
    for (const char* text : {"", "2026-13-01 00:00:00", "2026-04-31 10:00:00", "2026-01-01",
                             "2026-01-01 24:00:00", "2026-01-01 12:00:00x", "yesterday"}) {
        SCOPED_TRACE(text);
        engine::VirtualClock clock(5);
        EXPECT_FALSE(clock.setLocal(text));
        EXPECT_EQ(clock.unixMicros(), 5);
    }
}

TEST(VirtualClock, SixtyFramesMakeExactlyOneSecondAndTimeNeverRunsBack) {
    engine::VirtualClock clock(1'000'000'000'000'000 - 1);
    for (int frame = 0; frame < 60; ++frame) {
        clock.advanceSeconds(1.0 / 60.0);
    }
    EXPECT_EQ(clock.unixMicros(), 1'000'000'000'000'000 - 1 + 1'000'020);  // 60 x 16667 us
    clock.advanceMicros(-5);
    clock.advanceSeconds(-1.0);
    EXPECT_EQ(clock.unixMicros(), 1'000'000'000'000'000 - 1 + 1'000'020);
    EXPECT_EQ(clock.microseconds(), 19);
}

TEST(CurrentClock, ScopedClockInstallsAndRestores) {
    engine::Clock* before = &engine::currentClock();
    engine::VirtualClock clock(42'000'000);
    {
        engine::ScopedClock use(clock);
        EXPECT_EQ(engine::currentClock().unixSeconds(), 42);
    }
    EXPECT_EQ(&engine::currentClock(), before);
}

}  // namespace
