#include <gtest/gtest.h>

#include <cstdint>

#include "app/Chips.h"

namespace {

constexpr std::int64_t kMost = INT64_MAX;
constexpr std::int64_t kLeast = INT64_MIN;

TEST(AddChips, SumsInRangeAndStopsAtEitherEnd) {
    struct Case {
        const char* name;
        std::int64_t a;
        std::int64_t b;
        std::int64_t sum;
    };
    const Case cases[] = {
        {"plain win", 1000, 250, 1250},
        {"loss into debt", 1000, -1500, -500},
        {"lands exactly on the top", kMost - 412, 412, kMost},
        {"one past the top", kMost - 411, 412, kMost},
        {"a big win on a big bankroll", 9223372036854775407, 412, kMost},
        {"top plus top", kMost, kMost, kMost},
        {"lands exactly on the bottom", kLeast + 5, -5, kLeast},
        {"one past the bottom", kLeast + 4, -5, kLeast},
        {"bottom minus one", kLeast, -1, kLeast},
        {"bottom plus bottom", kLeast, kLeast, kLeast},
        {"the ends cancel", kMost, kLeast, -1},
        {"nothing added to the top", kMost, 0, kMost},
        {"nothing added to the bottom", kLeast, 0, kLeast},
        {"a loss taken from the top", kMost, -1, kMost - 1},
        {"a win added to the bottom", kLeast, 1, kLeast + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addChips(c.a, c.b), c.sum);
        EXPECT_EQ(addChips(c.b, c.a), c.sum) << "the order of the amounts must not matter";
    }
}

}  // namespace
