/*
 * Checks that the headless platform installs its own clock and audio while it lives, and that time
 * advances only by the frames asked for.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/backend/headless/HeadlessPlatform.h"

using namespace engine;

TEST(HeadlessPlatform, ClockMovesExactlyOneFramePerFrameAndIsTheGamesClock) {
    Clock* before = &currentClock();
    {
        HeadlessPlatform platform(1'000'000'000'000'000LL, nullptr);
        EXPECT_EQ(&currentClock(), &platform.clock());
        EXPECT_EQ(&audio(), &platform.recordingAudio());
        for (int i = 0; i < 60; ++i) EXPECT_DOUBLE_EQ(platform.nextFrame(1.0 / 60.0), 1.0 / 60.0);
        // Frames cut to 16,666 microseconds each would add up to only 999,960, so the fraction has
        // to be carried over.
        EXPECT_EQ(platform.virtualClock().unixMicros(), 1'000'000'001'000'000LL)
            << "sixty frames are one second";
        for (int i = 0; i < 30; ++i) (void)platform.nextFrame(1.0 / 60.0);
        EXPECT_EQ(currentClock().microseconds(), 500000);
        EXPECT_FALSE(platform.screenshot({}, {}).has_value()) << "no offscreen renderer was given";
    }
    EXPECT_EQ(&currentClock(), before);
}
