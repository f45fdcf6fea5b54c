#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "TestTables.h"
#include "cards/Random.h"
#include "engine/Log.h"
#include "engine/ScriptedUniformRandom.h"
#include "table/AIBetting.h"
#include "table/BettingRules.h"

namespace {

using testsupport::TableBuilder;

// Card codes: suit * 13 + rank index (ace 0 ... king 12); suits clubs, diamonds, hearts, spades.
constexpr char card(char rank, char suit) {
    const char ranks[] = "A23456789TJQK";
    const char suits[] = "cdhs";
    int r = 0;
    while (ranks[r] != rank) {
        ++r;
    }
    int s = 0;
    while (suits[s] != suit) {
        ++s;
    }
    return static_cast<char>(s * 13 + r);
}

TEST(PreFlopLevel, HoleCardsAreRatedByLowerCardCodeFirst) {
    struct Case {
        char a, b;
        int level;
    };
    const Case cases[] = {
        {card('A', 'd'), card('K', 'c'), 0},  // the king of clubs has the lower code
        {card('A', 'c'), card('K', 'd'), 7},
        {card('K', 'd'), card('A', 'c'), 7},  // argument order does not matter
        {card('A', 'h'), card('A', 's'), 8},
        {card('J', 'c'), card('J', 'd'), 8},
        {card('T', 'c'), card('T', 'h'), 7},
        {card('4', 'c'), card('4', 'd'), 1},
        {card('3', 'c'), card('3', 'd'), 0},
        {card('A', 's'), card('K', 's'), 8},
        {card('K', 'h'), card('Q', 'h'), 7},
        {card('A', 'd'), card('T', 'd'), 6},
        {card('J', 'c'), card('T', 'c'), 5},
        {card('T', 'c'), card('9', 'c'), 4},
        {card('9', 'c'), card('8', 'c'), 3},
        {card('8', 'c'), card('7', 'c'), 2},
        {card('T', 'c'), card('6', 'c'), 1},
        {card('7', 'c'), card('2', 'c'), 0},
        {card('A', 'c'), card('Q', 'h'), 6},
        // Off suit, the lower code must hold the lower rank index, or the hand rates 0.
        {card('Q', 'c'), card('K', 'd'), 5},
        {card('K', 'c'), card('Q', 'd'), 0},
        {card('T', 'c'), card('J', 'd'), 4},
        {card('A', 'c'), card('8', 'd'), 3},
        {card('9', 'c'), card('T', 'd'), 2},
        {card('8', 'c'), card('T', 'd'), 1},
        {card('8', 'c'), card('9', 'd'), 0},
        {card('Q', 'c'), card('J', 'd'), 0},
        {card('Q', 'd'), card('J', 'c'), 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set_AI_Burn_BetLevel(c.a, c.b), c.level) << int(c.a) << " " << int(c.b);
    }
}

class AIBetting : public testsupport::PlayerStateFixture,
                  public ::testing::WithParamInterface<const TableConfig*> {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        ex_lSmallBlindBet = 10;
        ex_lBigBlindBet = 20;
    }
    [[nodiscard]] const TableConfig& config() const { return *GetParam(); }

    // Seats 0..players-1 with 1000 each; seat 0 acts with the given hole cards and board bonus.
    TableState table(int players, char first, char second, int addValue = 0) {
        TableBuilder builder(config());
        for (int seat = 0; seat < players; ++seat) {
            builder.stacks({{seat, 1000}});
        }
        TableState t = builder.build();
        t.m_cPlayerCard[0][0] = first;
        t.m_cPlayerCard[0][1] = second;
        t.m_nAddValue[0] = addValue;
        t.m_nTurnPlayer = 0;
        return t;
    }

    static int decide(TableState& t, int kind, int last, int draw) {
        engine::ScriptedUniformRandom uniform({draw}, {});
        return Set_AI_Action_Type(t, t.m_cPlayerCard[0][0], t.m_cPlayerCard[0][1], t.m_bAIAggressive != 0,
                                  kind, last, uniform);
    }
};

TEST_P(AIBetting, NormalPreFlopLevelSixAgainstTheBigBlindFoldsCallsOrBets) {
    for (int players : {5, config().seatCount}) {
        TableState t = table(players, card('A', 'c'), card('T', 'c'));
        t.m_lMaxBet = 20;
        t.m_nGameState = kStatePreFlopBetting;
        ASSERT_EQ(strengthValue(t, 0), 100);
        for (const auto& [draw, decision] : std::initializer_list<std::pair<int, int>>{
                 {0, 3}, {24, 3}, {25, 5}, {74, 5}, {75, 7}, {100, 7}}) {
            EXPECT_EQ(decide(t, kStreetPreFlopFirst, 0, draw), decision)
                << players << " players, draw " << draw;
        }
    }
}

TEST_P(AIBetting, StrengthZeroFoldsToEveryBetButChecksLastOnTheRiver) {
    TableState t = table(3, card('Q', 'c'), card('4', 'c'), -75);
    ASSERT_EQ(strengthValue(t, 0), 0);
    t.m_lMaxBet = 100;
    for (int draw : {0, 50, 100}) {
        EXPECT_EQ(decide(t, kStreetFacingAction, kActionBet, draw), kActionFold);
    }
    t.m_lMaxBet = 0;
    EXPECT_EQ(decide(t, kStreetLaterFirst, 0, 100), kActionFold);
    // The river after everyone else checked or folded: checking is free and nobody can be beaten by folding.
    t.m_nGameState = kStateRiverBetting;
    t.m_stBetInfo[1].nAction = kActionCheck;
    t.m_stBetInfo[2].nAction = kActionFold;
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionCheck, 100), kActionCheck);
    t.m_stBetInfo[2].nAction = kActionNone;
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionCheck, 100), kActionFold);
}

TEST_P(AIBetting, NegativeStrengthAlwaysPushes) {
    TableState t = table(3, card('7', 'c'), card('2', 'd'), -75);
    ASSERT_EQ(strengthValue(t, 0), -5);
    t.m_lMaxBet = 100;
    for (int draw : {0, 100}) {
        EXPECT_EQ(decide(t, kStreetFacingAction, kActionBet, draw), kActionRaise);
        EXPECT_EQ(decide(t, kStreetFacingAction, kActionAllIn, draw), kActionAllIn);
    }
    stackOf(t, 0) = 80;  // the call would take everything
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionRaise, 0), kActionAllIn);
    stackOf(t, 0) = 1000;
    t.m_lMaxBet = 0;
    EXPECT_EQ(decide(t, kStreetLaterFirst, 0, 0), kActionBet);
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionCheck, 50), kActionBet);
}

TEST_P(AIBetting, TopStackWhenNobodyCoversTheSeat) {
    // Loose style, two players: F = 5, B = 35; a draw between them takes branch X.
    TableState t = table(2, card('A', 'c'), card('T', 'c'));
    t.m_bAIAggressive = 1;
    t.m_lMaxBet = 0;
    stackOf(t, 1) = 300;
    EXPECT_EQ(decide(t, kStreetLaterFirst, 0, 20), kActionCheck) << "C = 25";
    EXPECT_EQ(decide(t, kStreetLaterFirst, 0, 30), kDecisionBetTopStack) << "between C and B, not covered";
    EXPECT_EQ(decide(t, kStreetLaterFirst, 0, 35), kActionBet);
    t.m_bAIAggressive = 0;
    stackOf(t, 0) = 1000;
    // Normal style, two players, pre-flop first action: F = 10, B = 7: e < B is below F, so no X.
    t.m_lMaxBet = 20;
    EXPECT_EQ(decide(t, kStreetPreFlopFirst, 0, 5), kActionFold);
    // Facing a bet with loose style and two players: F = 5, B = 35, R = 37.
    t.m_bAIAggressive = 1;
    t.m_lMaxBet = 100;
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionBet, 10), kDecisionRaiseTopStack);
    stackOf(t, 1) = 5000;
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionBet, 10), kActionAllIn) << "covered: all-in instead";
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionBet, 36), kActionCall);
    EXPECT_EQ(decide(t, kStreetFacingAction, kActionBet, 37), kActionRaise);
}

TEST_P(AIBetting, ImpossibleInputsDecideNothingAndOnlyTheNineSeatTableSaysSo) {
    TableState t = table(3, card('A', 'c'), card('T', 'c'));
    t.m_nGameState = kStateFlopBetting;
    t.m_nLastAction = kActionCall;
    t.m_lMaxBet = 10;
    t.m_stBetInfo[0] = {0, kActionCall, 50};  // bet above the highest bet
    t.m_sBigBlind = 0;
    engine::ScopedLogCapture log;
    engine::ScriptedUniformRandom uniform({50}, {});
    ScriptedRand rand({0});
    const std::int64_t potBefore = t.m_lTotalBet;
    const AiTurn turn = AI_Betting(t, uniform, rand);
    EXPECT_EQ(turn.decision, kDecisionNone);
    EXPECT_EQ(turn.action, kActionCall);
    EXPECT_EQ(turn.chips, 0);
    EXPECT_EQ(t.m_lTotalBet, potBefore);
    EXPECT_EQ(t.m_bBigBlindActed, 1);
    EXPECT_EQ(log.lines().size(), config().diagnostics ? 1u : 0u);
    EXPECT_EQ(decide(t, kStreetFacingAction, 2, 50), kDecisionNone);
}

TEST_P(AIBetting, RaiseSizeIsAFractionOfWhatIsLeftAfterCalling) {
    TableState t = table(3, card('7', 'c'), card('2', 'd'), -75);  // always raises facing a bet
    t.m_nGameState = kStateTurnBetting;
    t.m_nLastAction = kActionBet;
    t.m_lMaxBet = 200;
    t.m_stBetInfo[1] = {1, kActionBet, 200};
    engine::ScriptedUniformRandom uniform({0}, {});
    ScriptedRand rand({10}, [] { return std::int64_t{1767268800}; });  // raise fraction 0.75
    const AiTurn turn = AI_Betting(t, uniform, rand);
    EXPECT_EQ(turn.action, kActionRaise);
    EXPECT_EQ(turn.chips, 200 + 600);  // call 200, then 3/4 of the 800 left
    EXPECT_EQ(stackOf(t, 0), 200);
    EXPECT_EQ(t.m_lMaxBet, 800);
    EXPECT_EQ(rand.seeds(), std::vector<unsigned>{1767268800u});
}

ZENTAVO_ON_EVERY_TABLE(AIBetting);

TEST(BetFraction, DrawsByAction) {
    engine::ScopedLogCapture log;
    const std::tuple<int, int, float> cases[] = {
        {kActionRaise, 10, 0.75f}, {kActionRaise, 11, 0.5f}, {kActionRaise, 20, 0.5f},
        {kActionRaise, 21, 0.25f}, {kActionBet, 20, 0.75f},  {kActionBet, 21, 0.5f},
        {kActionBet, 30, 0.5f},    {kActionBet, 131, 0.25f},
    };
    for (const auto& [action, draw, fraction] : cases) {
        ScriptedRand rand({draw});
        EXPECT_EQ(Get_Bet_Money(action, rand), fraction) << action << " " << draw;
    }
    ScriptedRand rand({0});
    EXPECT_EQ(Get_Bet_Money(kActionCall, rand), 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);
}

class BoardBonus : public testsupport::PlayerStateFixture {};

TEST_F(BoardBonus, BonusFitsTheCardsToTheBoardOnEachStreet) {
    struct Case {
        const char* name;
        char hole[2];
        char board[5];
        int state;
        int cards;
        int bonus;
    };
    const Case cases[] = {
        // Flop: top pair with nothing on the board: one pair (+5) and one pair (+13).
        {"top pair flop",
         {card('K', 'c'), card('7', 'd')},
         {card('K', 'h'), card('9', 's'), card('2', 'c'), 0, 0},
         kStateFlopDealt,
         3,
         18},
        // River: no pair, nothing: -60 - 5.
        {"air river",
         {card('K', 'c'), card('7', 'd')},
         {card('A', 'h'), card('9', 's'), card('2', 'c'), card('4', 'd'), card('J', 'h')},
         kStateRiverDealt,
         5,
         -65},
        // A paired board without a pocket pair on the river: -60 - 15.
        {"paired board river",
         {card('Q', 'c'), card('4', 'c')},
         {card('9', 'h'), card('9', 's'), card('2', 'c'), card('6', 'd'), card('J', 'h')},
         kStateRiverDealt,
         5,
         -75},
        // A pocket pair that makes a set on the flop, turn blank: 15 + 13.
        {"set on the turn",
         {card('8', 'c'), card('8', 'd')},
         {card('8', 'h'), card('K', 's'), card('2', 'c'), card('5', 'd'), 0},
         kStateTurnDealt,
         4,
         28},
        // A flush on the flop: straight or flush band (+5) and +28.
        {"flush flop",
         {card('A', 'h'), card('7', 'h')},
         {card('K', 'h'), card('9', 'h'), card('2', 'h'), 0, 0},
         kStateFlopDealt,
         3,
         33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState t = TableBuilder(kNineSeatTable).stacks({{0, 1000}, {1, 1000}}).build();
        t.m_cPlayerCard[0] = {c.hole[0],  c.hole[1],  c.board[0], c.board[1],
                              c.board[2], c.board[3], c.board[4]};
        t.m_cPlayerCard[1] = t.m_cPlayerCard[0];
        t.m_stBetInfo[1].nAction = kActionFold;
        t.m_nAddValue[1] = 99;
        t.m_nGameState = c.state;
        Set_Group_AddValue(t, c.cards);
        EXPECT_EQ(t.m_nAddValue[0], c.bonus);
        EXPECT_EQ(t.m_nAddValue[1], 0) << "a folded seat gets no bonus";
    }
}

}  // namespace
