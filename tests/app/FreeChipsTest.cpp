#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "HostEventsFixture.h"
#include "app/FreeChips.h"
#include "app/PlayerState.h"
#include "engine/Log.h"

namespace {

class FreeChips : public testsupport::HostEventsFixture {};

// Free chips make chips out of nothing, so the count of what they make must be exact: the books
// of the simulation add it up, and a bankroll a purchase already lifted gets nothing more.
TEST_F(FreeChips, BringTheBankrollUpToAThousandAndCountWhatTheyMake) {
    struct Case {
        const char* name;
        std::int64_t before;
        std::int64_t after;
        std::int64_t made;
        std::int8_t grade;
    };
    const Case cases[] = {
        {"broke", 0, 1000, 1000, 0},
        {"below the lowest buy-in", 19, 1000, 981, 0},
        {"in debt", -250, 1000, 1250, 0},
        {"exactly a thousand", 1000, 1000, 0, 0},
        {"a purchase came first", 60019, 60019, 0, 0},
        {"a big purchase came first", 2000005, 2000005, 0, 1},
        {"the most there is", std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int64_t>::max(), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bankrollWithFreeChips(c.before), c.after);
        EXPECT_EQ(freeChipsFor(c.before), c.made);
        EXPECT_EQ(c.before + freeChipsFor(c.before), bankrollWithFreeChips(c.before));

        ex_lMyMoney = c.before;
        ex_cInfo[kInfoGrade] = 2;
        ex_bFreeCharge = 0;
        (void)infoRead();
        const FreeChipsGrant grant = grantFreeChips();
        EXPECT_EQ(grant.chips, c.made);
        EXPECT_TRUE(grant.saved);
        EXPECT_EQ(ex_lMyMoney, c.after);
        EXPECT_EQ(savedBankroll(), c.after);
        EXPECT_EQ(ex_cInfo[kInfoGrade], c.grade);
        EXPECT_EQ(testsupport::fileBytes(dir.file("zentavo.dat")).at(kInfoGrade), c.grade);
        EXPECT_EQ(ex_bFreeCharge, 1);
    }
}

TEST_F(FreeChips, AMoneyFileThatCannotBeWrittenIsSaidOnce) {
    resetPlayerState();  // the money file has no path yet: its write fails
    engine::setWritablePath(dir.path());
    (void)infoRead();
    ex_lMyMoney = 3;
    engine::ScopedLogCapture log;
    const FreeChipsGrant grant = grantFreeChips();
    EXPECT_FALSE(grant.saved);
    EXPECT_EQ(grant.chips, 997);
    EXPECT_EQ(ex_lMyMoney, 1000);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("money file"), std::string::npos);
}

}  // namespace
