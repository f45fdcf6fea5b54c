#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "sim/HandBooks.h"

using testsupport::TableBuilder;

namespace {

class Books : public testsupport::PlayerStateFixture {};

// A heads-up hand that balances: 100 + 100 in, 5 % of the 40 chip pot to the house.
HandOutcome balancedHand() {
    HandOutcome hand;
    hand.chipsBefore = 200;
    hand.chipsAfter = 198;
    hand.fees = 2;
    hand.dealtIn[0] = hand.dealtIn[1] = true;
    hand.stacksBefore[0] = hand.stacksBefore[1] = 100;
    hand.putIn[0] = hand.putIn[1] = 20;
    hand.credited[1] = 38;
    return hand;
}

}  // namespace

TEST_F(Books, EachKindOfFaultInASettledHandIsCounted) {
    struct Case {
        const char* name;
        void (*spoil)(HandOutcome&);
        long long BooksViolations::*counter;
    };
    const Case cases[] = {
        {"chips made", [](HandOutcome& h) { h.chipsAfter += 1; }, &BooksViolations::conservation},
        {"a 0-chip seat dealt in", [](HandOutcome& h) { h.stacksBefore[0] = 0; },
         &BooksViolations::emptySeatsDealt},
        {"a negative seat dealt in", [](HandOutcome& h) { h.stacksBefore[1] = -4; },
         &BooksViolations::emptySeatsDealt},
        {"paid without a stake", [](HandOutcome& h) { h.putIn[1] = 0; },
         &BooksViolations::awardsWithoutStake},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandBooks books;
        books.settled(balancedHand(), 1);
        EXPECT_EQ(books.violations().total(), 0);
        HandOutcome spoilt = balancedHand();
        c.spoil(spoilt);
        books.settled(spoilt, 2);
        EXPECT_EQ(books.violations().*c.counter, 1);
        EXPECT_EQ(books.violations().total(), 1);
    }
    // A seat that sat out with nothing is no fault, nor is a lucky-machine prize in the hand.
    HandOutcome fine = balancedHand();
    fine.stacksBefore[2] = 0;
    fine.bonus = 10;
    fine.chipsAfter += 10;
    HandBooks books;
    books.settled(fine, 1);
    EXPECT_EQ(books.violations().total(), 0);
}

TEST_F(Books, ANegativeStackCountsOnceAHand) {
    TableState table = TableBuilder(kFiveSeatTable).stacks({{0, 0}, {1, 500}, {3, 300}}).build();
    HandBooks books;
    books.observe(table);
    EXPECT_EQ(books.violations().negativeStacks, 0);
    table.m_stOtherInfo[3].m_lMoney = -2;
    books.observe(table);
    books.observe(table);
    EXPECT_EQ(books.violations().negativeStacks, 1);
    books.settled(balancedHand(), 1);
    books.observe(table);
    EXPECT_EQ(books.violations().negativeStacks, 2);
}

TEST_F(Books, AStreetThatNeverEndsIsAViolation) {
    TableState table = TableBuilder(kFiveSeatTable).stacks({{0, 0}, {1, 500}, {3, 300}}).build();
    table.m_nGameState = kStatePreFlopBetting;
    HandBooks books;
    // Two seats checking to each other for ever.
    for (int turn = 0; turn < HandBooks::kMostTurnsPerStreet; ++turn) {
        table.m_nTurnPlayer = turn % 2 == 0 ? 1 : 3;
        books.observe(table);
        books.observe(table);  // the same turn seen on several frames is one turn
    }
    EXPECT_EQ(books.violations().endlessStreets, 0);
    EXPECT_EQ(books.mostTurnsInAStreet(), HandBooks::kMostTurnsPerStreet);
    table.m_nTurnPlayer = 1;
    books.observe(table);
    table.m_nTurnPlayer = 3;
    books.observe(table);
    EXPECT_EQ(books.violations().endlessStreets, 1);
    // The next street counts afresh.
    table.m_nGameState = kStateFlopBetting;
    books.observe(table);
    EXPECT_EQ(books.violations().endlessStreets, 1);
}
