/*
 * Checks the seeded generator, the scripted one that plays back given values, and the process-wide
 * source that callers share. Both generators are used through the same interface, so the helper
 * can draw from either. The shared source is global state that outlasts a test, which is why the
 * last test takes its local generator out again before returning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/MtUniformRandom.h"
#include "engine/ScriptedUniformRandom.h"
#include "engine/UniformRandom.h"

namespace {

std::vector<int> draws(engine::UniformRandom& random, int count, int a, int b) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.uniformInt(a, b));
    }
    return out;
}

TEST(MtUniformRandom, SameSeedReplaysAndOtherSeedDiffers) {
    engine::MtUniformRandom first(42);
    engine::MtUniformRandom second(42);
    engine::MtUniformRandom other(43);
    const auto a = draws(first, 50, 0, 1000000);
    EXPECT_EQ(a, draws(second, 50, 0, 1000000));
    EXPECT_NE(a, draws(other, 50, 0, 1000000));
    // Reseeding must discard the state left by the 50 draws above and start the sequence over.
    first.seed(42);
    EXPECT_EQ(a, draws(first, 50, 0, 1000000));
}

TEST(MtUniformRandom, IntsStayInTheClosedRangeAndReachBothEnds) {
    struct Range {
        int a;
        int b;
    };
    // Besides plain ranges these cover a single value, reversed bounds, the full int width, where
    // high - low + 1 does not fit in 32 bits, and a range ending at INT_MAX, where counting one
    // past the end would overflow.
    const Range ranges[] = {{0, 3}, {-5, 5}, {7, 7}, {9, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    engine::MtUniformRandom random(7);
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range.a << ".." << range.b);
        const int low = std::min(range.a, range.b);
        const int high = std::max(range.a, range.b);
        bool sawLow = false;
        bool sawHigh = false;
        // The widest narrow range, -5..5, has 11 values, so 2000 even draws practically cannot
        // miss an end.
        for (int i = 0; i < 2000; ++i) {
            const int value = random.uniformInt(range.a, range.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            sawLow = sawLow || value == low;
            sawHigh = sawHigh || value == high;
        }
        // A full-width range is too wide to hit its ends; every narrow one must.
        if (static_cast<std::int64_t>(high) - low < 100) {
            // The width is taken in 64 bits because INT_MAX - INT_MIN overflows int.
            EXPECT_TRUE(sawLow);
            EXPECT_TRUE(sawHigh);
        }
    }
}

TEST(MtUniformRandom, RealsAreInHalfOpenUnitRangeAndSpreadOut) {
    engine::MtUniformRandom random(11);
    int below = 0;
    for (int i = 0; i < 10000; ++i) {
        const double value = random.uniformReal();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        below += value < 0.5 ? 1 : 0;
    }
    // Fixed seed, so this is a fixed number; the bound only guards against a stuck or biased draw.
    EXPECT_NEAR(below, 5000, 300);
}

TEST(ScriptedUniformRandom, ReturnsScriptInOrderThenRepeatsLast) {
    engine::ScriptedUniformRandom random({3, 1, 4}, {0.25, 0.75});
    EXPECT_EQ(draws(random, 5, 0, 10), (std::vector<int>{3, 1, 4, 4, 4}));
    EXPECT_DOUBLE_EQ(random.uniformReal(), 0.25);
    EXPECT_DOUBLE_EQ(random.uniformReal(), 0.75);
    EXPECT_DOUBLE_EQ(random.uniformReal(), 0.75);
    // The counters count calls, including those that repeated the last value, not the script
    // entries used up.
    EXPECT_EQ(random.intDraws(), 5u);
    EXPECT_EQ(random.realDraws(), 3u);

    random.setInts({8});
    EXPECT_EQ(random.uniformInt(0, 10), 8);
    // A new script also restarts the counter: 1 here, not 6.
    EXPECT_EQ(random.intDraws(), 1u);
}

TEST(ScriptedUniformRandom, ClampsIntoAskedRangeAndHasDefaultsWhenEmpty) {
    engine::ScriptedUniformRandom random({50, -50, 5}, {});
    // Scripted values outside the range move to its nearest end: 50 becomes 10 and -50 becomes 0.
    EXPECT_EQ(random.uniformInt(0, 10), 10);
    EXPECT_EQ(random.uniformInt(0, 10), 0);
    EXPECT_EQ(random.uniformInt(10, 0), 5);  // reversed bounds behave like (0, 10)

    engine::ScriptedUniformRandom empty;
    // With no script an int draw gives the lower bound, whichever argument holds it.
    EXPECT_EQ(empty.uniformInt(3, 9), 3);
    EXPECT_EQ(empty.uniformInt(9, 3), 3);
    EXPECT_DOUBLE_EQ(empty.uniformReal(), 0.0);
}

TEST(SharedRandom, InstalledSourceIsUsedAndSeedRestoresReplayableDefault) {
    engine::seedSharedRandom(2026);
    const auto seeded = draws(engine::sharedRandom(), 20, 0, 999);

    engine::ScriptedUniformRandom scripted({6}, {});
    // The shared slot takes a plain pointer to this local object, so it must be cleared or
    // replaced before the object goes out of scope.
    engine::setSharedRandom(&scripted);
    EXPECT_EQ(&engine::sharedRandom(), &scripted);
    EXPECT_EQ(engine::sharedRandom().uniformInt(0, 9), 6);

    // --seed N: the default comes back and replays the same draws.
    engine::seedSharedRandom(2026);
    EXPECT_NE(&engine::sharedRandom(), &scripted);
    EXPECT_EQ(draws(engine::sharedRandom(), 20, 0, 999), seeded);
    engine::MtUniformRandom fresh(2026);
    EXPECT_EQ(draws(fresh, 20, 0, 999), seeded);

    engine::setSharedRandom(&scripted);
    // Null brings back the default source and leaves no pointer to the local behind.
    engine::setSharedRandom(nullptr);
    EXPECT_NE(&engine::sharedRandom(), &scripted);
}

}  // namespace
