#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "cards/Random.h"

namespace {

std::vector<int> draw(RandSource& rng, int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(rng.rand());
    return values;
}

TEST(ScriptedRand, ReturnsTheListThenRepeatsTheLast) {
    ScriptedRand rng({5, 0, 9});
    EXPECT_EQ(draw(rng, 6), (std::vector<int>{5, 0, 9, 9, 9, 9}));
    EXPECT_EQ(rng.drawCount(), 6u);

    ScriptedRand empty({});
    EXPECT_EQ(draw(empty, 2), (std::vector<int>{0, 0}));
}

TEST(ScriptedRand, RecordsReseedsWithoutRestartingTheList) {
    std::int64_t now = 1767268800;
    ScriptedRand rng({1, 2, 3}, [&now] { return now; });
    EXPECT_EQ(rng.rand(), 1);
    rng.reseedFromClock();
    now += 7;
    rng.reseedFromClock();
    rng.srand(42);
    EXPECT_EQ(rng.rand(), 2);
    EXPECT_EQ(rng.reseedCount(), 3u);
    EXPECT_EQ(rng.seeds(), (std::vector<unsigned>{1767268800u, 1767268807u, 42u}));
}

TEST(RandSource, ReseedCutsSecondsToUnsignedAndSkipsWithoutProvider) {
    ScriptedRand wide({}, [] { return (std::int64_t{1} << 32) + 7; });
    wide.reseedFromClock();
    EXPECT_EQ(wide.seeds(), (std::vector<unsigned>{7u}));

    ScriptedRand none({}, RandSource::SecondsProvider{});
    none.reseedFromClock();
    EXPECT_EQ(none.reseedCount(), 0u);
}

TEST(StdRand, SameSecondGivesTheSameSequence) {
    std::int64_t now = 1000;
    StdRand rng([&now] { return now; });
    rng.reseedFromClock();
    const std::vector<int> first = draw(rng, 20);
    rng.reseedFromClock();
    EXPECT_EQ(draw(rng, 20), first);
    now = 1001;
    rng.reseedFromClock();
    EXPECT_NE(draw(rng, 20), first);
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, RAND_MAX);
    }
}

}  // namespace
