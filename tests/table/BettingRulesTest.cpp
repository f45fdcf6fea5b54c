#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "TestTables.h"
#include "cards/Random.h"
#include "table/BettingRules.h"
#include "table/TableSetup.h"

namespace {

using testsupport::TableBuilder;

class BettingRules : public testsupport::PlayerStateFixture,
                     public ::testing::WithParamInterface<const TableConfig*> {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        ex_lSmallBlindBet = 10;
        ex_lBigBlindBet = 20;
    }

    [[nodiscard]] const TableConfig& config() const { return *GetParam(); }
    [[nodiscard]] int last() const { return config().seatCount - 1; }

    // A hand at the given seats, each with the same stack, button and blinds placed and posted.
    TableState startHand(std::initializer_list<int> seats, int dealer, std::int64_t stack = 1000) {
        TableBuilder builder(config());
        for (int seat : seats) {
            builder.stacks({{seat, stack}});
        }
        TableState table = builder.build();
        table.m_sDealer = static_cast<std::int16_t>(dealer - 1);
        ScriptedRand rand({0});
        Game_Init(table, rand);
        EXPECT_EQ(table.m_sDealer, dealer);
        Set_Blind_Betting(table);
        table.m_nGameState = kStateHoleDealt;
        return table;
    }

    // The seat whose turn it is plays an action, with the chips a player would put in.
    void play(TableState& table, int action, std::int64_t raiseTo = 0) {
        const int seat = table.m_nTurnPlayer;
        ASSERT_GE(seat, 0);
        std::int64_t chips = 0;
        if (action == kActionCall) {
            chips = callAmount(table, seat);
        } else if (action == kActionAllIn) {
            chips = stackOf(table, seat);
        } else if (action == kActionRaise || action == kActionBet) {
            chips = raiseTo - table.m_stBetInfo[static_cast<std::size_t>(seat)].lBet;
        }
        recordAction(table, seat, action, chips);
    }

    // Deals the next street as the flow does: the turn passes from the small blind.
    static void dealStreet(TableState& table, int dealtState) {
        table.m_nGameState = dealtState;
        table.m_nTurnPlayer = table.m_sSmallBlind;
    }
};

TEST_P(BettingRules, HeadsUpTheButtonPostsTheBigBlindAndTheOtherActsFirstEveryStreet) {
    const int human = config().humanSeat;
    TableState table = startHand({0, human}, human);
    EXPECT_EQ(table.m_sBigBlind, human);
    EXPECT_EQ(table.m_sSmallBlind, 0);
    EXPECT_EQ(chooseNextTurn(table), 0);
    table.m_nGameState = kStatePreFlopBetting;
    play(table, kActionCall);
    EXPECT_FALSE(BurnBetOverCheck(table));
    EXPECT_EQ(chooseNextTurn(table), human);
    play(table, kActionCheck);
    ASSERT_TRUE(BurnBetOverCheck(table));
    EXPECT_EQ(table.m_nActivePlayer, 2);
    EXPECT_EQ(table.m_lMaxBet, 0);

    dealStreet(table, kStateFlopDealt);
    ASSERT_FALSE(BetOverCheck(table));
    EXPECT_EQ(chooseNextTurn(table), 0);
}

TEST_P(BettingRules, WhenEveryoneCallsTheBigBlindStillActsOnce) {
    TableState table = startHand({0, 1, 3}, 0);
    ASSERT_EQ(table.m_sBigBlind, 3);
    table.m_nGameState = kStatePreFlopBetting;
    EXPECT_EQ(chooseNextTurn(table), 0);
    play(table, kActionCall);
    EXPECT_FALSE(BurnBetOverCheck(table));
    chooseNextTurn(table);
    play(table, kActionCall);  // the small blind completes
    EXPECT_FALSE(BurnBetOverCheck(table)) << "everyone matched, but the big blind has not acted";
    EXPECT_EQ(chooseNextTurn(table), 3);
    play(table, kActionCheck);
    EXPECT_TRUE(BurnBetOverCheck(table));
    EXPECT_EQ(table.m_lTotalBet, 60);
}

TEST_P(BettingRules, AllFoldToTheBigBlindWhoStillGetsATurn) {
    TableState table = startHand({0, 1, 3}, 0);
    table.m_nGameState = kStatePreFlopBetting;
    chooseNextTurn(table);
    play(table, kActionFold);
    EXPECT_FALSE(BurnBetOverCheck(table));
    chooseNextTurn(table);
    play(table, kActionFold);
    EXPECT_FALSE(BurnBetOverCheck(table));
    EXPECT_EQ(table.m_bAllFold, 0);
    EXPECT_EQ(chooseNextTurn(table), 3);
    play(table, kActionCheck);
    EXPECT_EQ(streetStatus(table), StreetStatus::AllButOneFold);
    EXPECT_EQ(table.m_bAllFold, 1);
}

TEST_P(BettingRules, ShortAllInKeepsTheBetButALargerOneReopensTheBetting) {
    TableState table = startHand({0, 1, 3}, 0);
    stackOf(table, 0) = 15;  // seat 0 can only put in 15 of the 20
    table.m_nGameState = kStatePreFlopBetting;
    chooseNextTurn(table);
    play(table, kActionAllIn);
    EXPECT_EQ(table.m_lMaxBet, 20);
    chooseNextTurn(table);
    play(table, kActionCall);
    chooseNextTurn(table);
    play(table, kActionCheck);
    EXPECT_TRUE(BurnBetOverCheck(table)) << "the short all-in counts as settled";
    EXPECT_EQ(table.m_nActivePlayer, 2);

    dealStreet(table, kStateFlopDealt);
    table.m_nGameState = kStateFlopBetting;
    table.m_nTurnPlayer = 1;
    play(table, kActionBet, 100);
    chooseNextTurn(table);
    ASSERT_EQ(table.m_nTurnPlayer, 3);
    stackOf(table, 3) = 500;
    play(table, kActionAllIn);
    EXPECT_EQ(table.m_lMaxBet, 500);
    EXPECT_EQ(streetStatus(table), StreetStatus::Open)
        << "two could act on the flop: an all-in above the other's bet must be answered";
    EXPECT_EQ(chooseNextTurn(table), 1);
    play(table, kActionCall);
    EXPECT_EQ(streetStatus(table), StreetStatus::Closed);
}

TEST_P(BettingRules, AnAllInThatDoesNotExceedTheBetOrAFoldEndsAHeadsUpStreet) {
    for (const bool fold : {false, true}) {
        SCOPED_TRACE(fold ? "fold" : "short all-in");
        TableState table = startHand({0, 1, 3}, 0);
        table.m_nGameState = kStatePreFlopBetting;
        chooseNextTurn(table);
        play(table, kActionFold);
        chooseNextTurn(table);
        play(table, kActionCall);
        chooseNextTurn(table);
        play(table, kActionCheck);
        ASSERT_TRUE(BurnBetOverCheck(table));
        ASSERT_EQ(table.m_nActivePlayer, 2);

        dealStreet(table, kStateFlopDealt);
        table.m_nGameState = kStateFlopBetting;
        table.m_nTurnPlayer = 1;
        play(table, kActionBet, 100);
        chooseNextTurn(table);
        ASSERT_EQ(table.m_nTurnPlayer, 3);
        if (fold) {
            play(table, kActionFold);
            EXPECT_EQ(streetStatus(table), StreetStatus::AllButOneFold);
        } else {
            stackOf(table, 3) = 60;
            play(table, kActionAllIn);
            EXPECT_EQ(table.m_lMaxBet, 100);
            EXPECT_EQ(streetStatus(table), StreetStatus::Closed)
                << "nobody is asked to call a smaller all-in";
        }
    }
}

TEST_P(BettingRules, AllInAboveTheBetMakesMatchedSeatsActAgain) {
    TableState table = startHand({0, 1, 2, 3}, 0);
    ASSERT_EQ(table.m_sBigBlind, 2);
    table.m_nGameState = kStatePreFlopBetting;
    EXPECT_EQ(chooseNextTurn(table), 3);
    play(table, kActionCall);
    EXPECT_EQ(chooseNextTurn(table), 0);
    play(table, kActionCall);
    EXPECT_EQ(chooseNextTurn(table), 1);
    play(table, kActionCall);
    EXPECT_EQ(chooseNextTurn(table), 2);
    stackOf(table, 2) = 300;
    play(table, kActionAllIn);  // the big blind shoves 300 more
    EXPECT_EQ(table.m_lMaxBet, 320);
    EXPECT_FALSE(BurnBetOverCheck(table));
    EXPECT_EQ(chooseNextTurn(table), 3);
    play(table, kActionCall);
    EXPECT_FALSE(BurnBetOverCheck(table));
    EXPECT_EQ(chooseNextTurn(table), 0) << "the seat that had matched 20 must act again";
}

TEST_P(BettingRules, StreetIsSkippedWhenAtMostOneSeatCanAct) {
    TableState table = startHand({0, 1, 3}, 0);
    table.m_nGameState = kStatePreFlopBetting;
    chooseNextTurn(table);
    stackOf(table, 0) = 40;
    play(table, kActionAllIn);
    chooseNextTurn(table);
    stackOf(table, 1) = 50;
    play(table, kActionAllIn);
    chooseNextTurn(table);
    play(table, kActionCall);
    ASSERT_TRUE(BurnBetOverCheck(table));
    EXPECT_EQ(table.m_nActivePlayer, 1);
    dealStreet(table, kStateFlopDealt);
    EXPECT_TRUE(BetOverCheck(table));
}

TEST_P(BettingRules, NobodyAbleToActEndsTheBettingState) {
    TableState table = startHand({0, last()}, 0);
    stackOf(table, 0) = 0;
    stackOf(table, last()) = 0;
    table.m_nGameState = kStateFlopBetting;
    table.m_nTurnPlayer = 0;
    EXPECT_EQ(chooseNextTurn(table), -1);
    EXPECT_EQ(table.m_nGameState, kStateTurnDealt);
    table.m_nGameState = kStateTurnBetting;
    EXPECT_EQ(chooseNextTurn(table), -1);
    EXPECT_EQ(table.m_nGameState, kStateTurnBetting) << "the turn street moves on at the flow's next tick";
}

TEST_P(BettingRules, FirstActorSearchWrapsAndSkipsFoldedAndAllIn) {
    TableState table = startHand({0, 1, last()}, 1);
    ASSERT_EQ(table.m_sBigBlind, 0);
    table.m_stBetInfo[1].nAction = kActionFold;
    table.m_stBetInfo[static_cast<std::size_t>(last())].nAction = kActionAllIn;
    EXPECT_EQ(Find_FirstBetPlayer(table, 1), 0);
    table.m_stBetInfo[0].nAction = kActionFold;
    EXPECT_EQ(Find_FirstBetPlayer(table, 0), -1);
}

TEST_P(BettingRules, AllInCompareAndTheLargestStackLeftAfterCalling) {
    const int human = config().humanSeat;
    TableState table = startHand({0, 1, human}, 0);
    table.m_lMaxBet = 100;
    stackOf(table, 0) = 500;
    stackOf(table, 1) = 50;
    ex_lMyInGameMoney = 700;
    EXPECT_EQ(Get_Compare_Max_Bet(table, human), 500 - (100 - table.m_stBetInfo[0].lBet));
    EXPECT_FALSE(Can_User_Allin_Bet(table));
    stackOf(table, 1) = 800;
    EXPECT_TRUE(Can_User_Allin_Bet(table));
    table.m_stBetInfo[1].nAction = kActionFold;
    EXPECT_FALSE(Can_User_Allin_Bet(table));
    EXPECT_FALSE(AllinBetCheck(table));
    table.m_stBetInfo[0].nAction = kActionAllIn;
    EXPECT_TRUE(AllinBetCheck(table));
}

ZENTAVO_ON_EVERY_TABLE(BettingRules);

TEST(BetAnnouncement, TextsOfEveryAction) {
    EXPECT_EQ(betAnnouncement(kActionFold, 0), "Fold");
    EXPECT_EQ(betAnnouncement(kActionCheck, 0), "Check");
    EXPECT_EQ(betAnnouncement(kActionCall, 0), "Call");
    EXPECT_EQ(betAnnouncement(kActionCall, 1500), "Call : 1,500");
    EXPECT_EQ(betAnnouncement(kActionRaise, 20000), "Raise : 20,000");
    EXPECT_EQ(betAnnouncement(kActionBet, 40), "Bet : 40");
    EXPECT_EQ(betAnnouncement(kActionAllIn, 100000000000), "All-in : 100,000,000,000");
    EXPECT_EQ(betAnnouncement(kActionSmallBlind, 10), "");
    EXPECT_EQ(betAnnouncement(kActionNone, 0), "");
}

TEST(BetAnnouncement, SpeaksThePlayersLanguageAndEnglishOutsideTheSixteen) {
    EXPECT_EQ(betAnnouncementIn(0, kActionCall, 1500, "1,500"), "콜 : 1,500");
    EXPECT_EQ(betAnnouncementIn(0, kActionCall, 0, "0"), "콜");
    EXPECT_EQ(betAnnouncementIn(8, kActionRaise, 40, "40"), "Erhöhen : 40");
    EXPECT_EQ(betAnnouncementIn(8, kActionFold, 0, "0"), "Passen");
    EXPECT_EQ(betAnnouncementIn(11, kActionAllIn, 9, "9"), "ออลอิน : 9");
    EXPECT_EQ(betAnnouncementIn(16, kActionBet, 40, "40"), "Bet : 40");
    EXPECT_EQ(betAnnouncementIn(0, kActionBigBlind, 2, "2"), "");
}

}  // namespace
