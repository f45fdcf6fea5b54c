#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "HostEventsFixture.h"
#include "app/HostEvents.h"
#include "app/PlayerState.h"
#include "host/MessageQueue.h"

namespace {

using testsupport::kMostChips;

class HostEvents : public testsupport::HostEventsFixture {};

TEST_F(HostEvents, PriceListFillsTheSixSlots) {
    struct Case {
        const char* name;
        const char* text;
        std::array<const char*, 6> slots;
    };
    const Case cases[] = {
        {"six prices",
         "$0.99|$4.99|$9.99|$19.99|$49.99|$2.99",
         {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$2.99"}},
        {"three prices: the last is the offer's", "A|B|C", {"A", "B", "", "", "", "C"}},
        {"one price", "Free", {"", "", "", "", "", "Free"}},
        {"an empty price keeps the rest in place", "A||C|D|E|F", {"A", "", "C", "D", "E", "F"}},
        {"an over-long price keeps the rest in place",
         "A|1234567890123456|C|D|E|F",
         {"A", "", "C", "D", "E", "F"}},
        {"15 bytes fit",
         "123456789012345|B|C|D|E|123456789012345",
         {"123456789012345", "B", "C", "D", "E", "123456789012345"}},
        {"the last one too long", "A|B|C|D|E|1234567890123456", {"A", "B", "C", "D", "E", ""}},
        {"bytes are counted, not characters",
         "€1,234,567.89|€12,345,678.90|C|D|E|₩₩₩₩₩",
         {"€1,234,567.89", "", "C", "D", "E", "₩₩₩₩₩"}},
        {"never cut inside a character", "1€€€€€|B|C|D|E|1€€€€€", {"", "B", "C", "D", "E", ""}},
        {"more than six: the offer takes the rest", "A|B|C|D|E|F|G", {"A", "B", "C", "D", "E", "F|G"}},
        {"nothing", "", {"", "", "", "", "", ""}},
        {"only separators", "|||||", {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers from an earlier list must not survive.
        std::memset(ex_szChargeMoney, 'x', sizeof ex_szChargeMoney);
        setChargePrices(c.text);
        for (std::size_t slot = 0; slot < 6; ++slot) {
            ASSERT_EQ(ex_szChargeMoney[slot][15], '\0') << slot;
            EXPECT_STREQ(ex_szChargeMoney[slot], c.slots[slot]) << slot;
        }
    }
    setChargePrices(nullptr);
    EXPECT_STREQ(ex_szChargeMoney[5], "");
}

TEST_F(HostEvents, PurchasesChangeTheBankrollAtOnceWithinItsLimits) {
    struct Case {
        const char* name;
        std::int64_t bankroll;
        int chips;
        std::int64_t after;
    };
    const Case cases[] = {
        {"a pack", 1000, 5000, 6000},
        {"stops at the 64-bit limit", kMostChips - 10, std::numeric_limits<int>::max(), kMostChips},
        {"at the limit already", kMostChips, 1, kMostChips},
        {"a refund", 1000, -400, 600},
        {"a refund larger than the bankroll", 1000, -5000, 0},
        {"the most negative refund", 7, std::numeric_limits<int>::min(), 0},
        {"a refund of an empty bankroll", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostCalls.clear();
        ex_lMyMoney = c.bankroll;
        ex_cCharge = 0;
        setMoneyCharge(c.chips);
        EXPECT_EQ(ex_lMyMoney, c.after);
        EXPECT_EQ(ex_cCharge, 1);
        EXPECT_EQ(savedBankroll(), c.after);
        EXPECT_EQ(reportedBankrolls(), std::vector<std::int64_t>{c.after});
    }
}

TEST_F(HostEvents, RewardsCreditOnlyPositiveAmounts) {
    struct Case {
        const char* name;
        std::int64_t bankroll;
        int chips;
        std::int64_t after;
        bool written;
    };
    const Case cases[] = {
        {"a reward", 1000, 500, 1500, true},
        {"stops at the 64-bit limit", kMostChips - 1, 100, kMostChips, true},
        {"nothing", 1000, 0, 1000, false},
        {"a negative reward is only recorded", 1000, -5, 1000, false},
    };
    for (void (*reward)(int) : {&setMoneyReward, &setMoneyRewardAd}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            hostCalls.clear();
            ex_lMyMoney = c.bankroll;
            reward(c.chips);
            EXPECT_EQ(ex_lMyMoney, c.after);
            EXPECT_EQ(ex_nRewardMoney, c.chips);
            EXPECT_EQ(reportedBankrolls().size(), c.written ? 1u : 0u);
            if (c.written) {
                EXPECT_EQ(savedBankroll(), c.after);
            }
        }
    }
}

TEST_F(HostEvents, GetMessageClearsTheCodeAndTakesTheHead) {
    ex_cMsg[0] = 103;
    ex_cMsg[1] = 1;
    getMessage();
    EXPECT_EQ(ex_cMsg[0], 0);
    EXPECT_EQ(ex_cMsg[1], 1);  // an empty queue leaves the value byte
    setMessage(7, 3);
    setMessage(103, 0);
    getMessage();
    EXPECT_EQ(ex_cMsg[0], 7);
    EXPECT_EQ(ex_cMsg[1], 3);
    EXPECT_EQ(getMessageCount(), 1);
}

TEST_F(HostEvents, CloudBankrollIsAdoptedOnlyWhenLarger) {
    struct Case {
        const char* name;
        std::int64_t cloud;
        std::int64_t bankroll;
        std::int64_t after;
        std::int64_t cloudAfter;
        bool changed;
    };
    const Case cases[] = {
        {"larger", 900000, 1000, 900000, 0, true},
        {"the largest", kMostChips, 1000, kMostChips, 0, true},
        {"equal: dropped", 1000, 1000, 1000, 0, false},
        {"smaller: dropped", 5, 1000, 1000, 0, false},
        {"zero is left alone", 0, 1000, 1000, 0, false},
        {"negative is left alone", -5, 1000, 1000, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostCalls.clear();
        ex_lMyMoney = c.bankroll;
        ex_cInfo[kInfoGrade] = 0;
        setMyMoney(c.cloud);
        EXPECT_EQ(ex_lMyMoney, c.bankroll);  // only the lobby adopts it
        const HostPollResult polled = pollHostEvents();
        EXPECT_EQ(polled.moneyChanged, c.changed);
        EXPECT_EQ(ex_lMyMoney, c.after);
        EXPECT_EQ(ex_lCloudMoney, c.cloudAfter);
        EXPECT_EQ(reportedBankrolls().size(), c.changed ? 1u : 0u);
        EXPECT_EQ(ex_cInfo[kInfoGrade], c.changed ? gradeForBankroll(c.after) : 0);
        ex_lCloudMoney = 0;
    }
    EXPECT_FALSE(pollHostEvents().signInChanged);
}

TEST_F(HostEvents, APurchaseIsSavedAtOnceAndShownAtTheNextTick) {
    ex_lMyMoney = 799000;
    setMoneyCharge(5000);
    EXPECT_EQ(ex_lMyMoney, 804000);
    EXPECT_EQ(savedBankroll(), 804000);
    EXPECT_EQ(reportedBankrolls(), std::vector<std::int64_t>{804000});
    EXPECT_EQ(ex_cInfo[kInfoGrade], 0);  // the grade waits for the lobby
    const HostPollResult polled = pollHostEvents();
    EXPECT_TRUE(polled.moneyChanged);
    EXPECT_EQ(ex_cCharge, 0);
    EXPECT_EQ(ex_cInfo[kInfoGrade], 1);
    EXPECT_FALSE(pollHostEvents().moneyChanged);
}

TEST_F(HostEvents, RewardsRefreshTheDisplayOnlyWhenPositive) {
    for (const int reward : {250, -3}) {
        SCOPED_TRACE(reward);
        setMoneyRewardAd(reward);
        EXPECT_EQ(pollHostEvents().moneyChanged, reward > 0);
        EXPECT_EQ(ex_nRewardMoney, 0);
    }
}

TEST_F(HostEvents, OneMessagePerTickInArrivalOrder) {
    struct Tick {
        bool taken;
        bool signedIn;
        bool plusHidden;
    };
    setMessage(103, 1);
    setMessage(5, 0);  // another code: dropped, the buttons still refreshed as signed in
    setMessage(103, 0);
    setMessage(103, 2);  // anything but 1 is signed out
    setMessage(103, 1);
    const Tick ticks[] = {
        {true, true, false}, {true, true, false}, {true, false, true},
        {true, false, true}, {true, true, false}, {false, true, false},
    };
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        SCOPED_TRACE(i);
        hostCalls.clear();
        const HostPollResult polled = pollHostEvents();
        EXPECT_EQ(polled.signInChanged, ticks[i].taken);
        if (ticks[i].taken) {
            EXPECT_EQ(polled.signedIn, ticks[i].signedIn);
            EXPECT_EQ(ex_cLogin == 1, ticks[i].signedIn);
        }
        EXPECT_EQ(polled.plusButtonHidden, ticks[i].plusHidden);
        const auto plus = hostCalls.callsNamed("doPlusBtn_visible");
        ASSERT_EQ(plus.size(), ticks[i].plusHidden ? 1u : 0u);
        if (!plus.empty()) {
            EXPECT_FALSE(std::get<bool>(plus[0].arguments.at(0)));
            EXPECT_FALSE(std::get<bool>(plus[0].arguments.at(1)));
        }
    }
    EXPECT_EQ(ex_cLogin, 1);
}

TEST(HostCredits, BankrollAfterACredit) {
    struct Case {
        std::int64_t bankroll;
        std::int64_t chips;
        std::int64_t after;
    };
    const Case cases[] = {
        {10, 5, 15},   {kMostChips, 1, kMostChips}, {10, -5, 5}, {10, -50, 0}, {0, -1, 0}, {-20, -5, -20},
        {-20, 5, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bankroll) + " + " + std::to_string(c.chips));
        EXPECT_EQ(creditedBankroll(c.bankroll, c.chips), c.after);
    }
}

}  // namespace
