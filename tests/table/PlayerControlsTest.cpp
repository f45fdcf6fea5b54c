#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "TestTables.h"
#include "engine/Log.h"
#include "table/BettingRules.h"
#include "table/ChipMath.h"
#include "table/PlayerControls.h"

namespace {

using testsupport::TableBuilder;
using Kind = UserTurn::Kind;

class PlayerControls : public testsupport::PlayerStateFixture,
                       public ::testing::WithParamInterface<const TableConfig*> {
protected:
    [[nodiscard]] int human() const { return GetParam()->humanSeat; }

    // The player against one opponent (seat 0, stack 5000) on the flop.
    TableState table(std::int64_t maxBet, std::int64_t userBet, std::int64_t money, int lastAction,
                     int reserve) {
        TableState t = TableBuilder(*GetParam()).stacks({{0, 5000}, {human(), money}}).build();
        t.m_nGameState = kStateFlopBetting;
        t.m_lMaxBet = maxBet;
        t.m_stBetInfo[0] = {0, kActionBet, maxBet};
        t.m_stBetInfo[static_cast<std::size_t>(human())] = {human(), kActionNone, userBet};
        t.m_nLastAction = lastAction;
        t.m_nReserveBet = reserve;
        t.m_nTurnPlayer = human();
        return t;
    }
};

TEST_P(PlayerControls, EveryReservationCaseOfTheTurnStart) {
    struct Case {
        const char* name;
        int reserve;
        std::int64_t maxBet, userBet, money;
        int lastAction;
        Kind kind;
        int buttons;  // for Choose
        int action;   // for Acted
        std::int64_t chips;
        int logLines;
    };
    const Case cases[] = {
        {"nothing bet", kReserveNone, 0, 0, 1000, 0, Kind::Choose, kButtonsFoldCheckBet, 0, 0, 0},
        {"call takes all", kReserveNone, 1000, 0, 1000, 7, Kind::Choose, kButtonsFoldAllIn, 0, 0, 0},
        {"facing a bet", kReserveNone, 100, 20, 1000, 7, Kind::Choose, kButtonsFoldCallRaise, 0, 80, 0},
        {"big blind after calls", kReserveNone, 20, 20, 1000, 5, Kind::Choose, kButtonsFoldCallRaise, 0, 0,
         0},
        {"bet above the highest", kReserveNone, 10, 20, 1000, 5, Kind::ShowNothing, 0, 0, 0, 1},
        {"fold", kReserveFold, 100, 0, 1000, 7, Kind::Acted, 0, kActionFold, 0, 0},
        {"check/fold after a check", kReserveCheckFold, 0, 0, 1000, 4, Kind::Acted, 0, kActionCheck, 0, 0},
        {"check/fold nothing to call", kReserveCheckFold, 50, 50, 1000, 5, Kind::Acted, 0, kActionCheck, 0,
         0},
        {"check/fold negative call", kReserveCheckFold, 10, 50, 1000, 5, Kind::EndedWithoutAction, 0, 0, 0,
         1},
        {"check/fold call takes all", kReserveCheckFold, 2000, 0, 1000, 7, Kind::Acted, 0, kActionFold, 0, 0},
        {"check/fold facing a bet", kReserveCheckFold, 100, 0, 1000, 7, Kind::Choose, kButtonsFoldCallRaise,
         0, 100, 0},
        {"call of nothing", kReserveCall, 50, 50, 1000, 5, Kind::Acted, 0, kActionCall, 0, 0},
        {"call negative", kReserveCall, 10, 50, 1000, 5, Kind::EndedWithoutAction, 0, 0, 0, 1},
        {"call takes all", kReserveCall, 1000, 0, 1000, 5, Kind::Choose, kButtonsFoldAllIn, 0, 0, 0},
        {"call after a call", kReserveCall, 100, 0, 1000, 5, Kind::Acted, 0, kActionCall, 100, 0},
        {"call after a bet", kReserveCall, 100, 0, 1000, 7, Kind::Choose, kButtonsFoldCallRaise, 0, 100, 0},
        {"check after a check", kReserveCheck, 0, 0, 1000, 4, Kind::Acted, 0, kActionCheck, 0, 0},
        {"check nothing to call", kReserveCheck, 30, 30, 1000, 6, Kind::Acted, 0, kActionCheck, 0, 0},
        {"check negative", kReserveCheck, 10, 30, 1000, 6, Kind::EndedWithoutAction, 0, 0, 0, 1},
        {"check call takes all", kReserveCheck, 1500, 0, 1000, 7, Kind::Choose, kButtonsFoldAllIn, 0, 0, 0},
        {"check facing a bet", kReserveCheck, 100, 0, 1000, 7, Kind::Choose, kButtonsFoldCallRaise, 0, 100,
         0},
        {"call any nothing", kReserveCallAny, 40, 40, 1000, 5, Kind::Acted, 0, kActionCall, 0, 0},
        {"call any negative", kReserveCallAny, 10, 40, 1000, 5, Kind::EndedWithoutAction, 0, 0, 0, 1},
        {"call any takes all", kReserveCallAny, 3000, 0, 1000, 7, Kind::Acted, 0, kActionAllIn, 1000, 0},
        {"call any facing a raise", kReserveCallAny, 300, 100, 1000, 6, Kind::Acted, 0, kActionCall, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState t = table(c.maxBet, c.userBet, c.money, c.lastAction, c.reserve);
        engine::ScopedLogCapture log;
        const UserTurn turn = User_Betting(t);
        EXPECT_EQ(turn.kind, c.kind);
        EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(c.logLines));
        if (c.kind == Kind::Choose) {
            EXPECT_EQ(turn.buttons, c.buttons);
            if (c.buttons == kButtonsFoldCallRaise) {
                EXPECT_EQ(turn.callLabel, c.chips);
            }
            EXPECT_EQ(t.m_nReserveBet, c.reserve) << "kept until the player touches a button";
            EXPECT_EQ(t.m_bUserActed, 0);
        } else if (c.kind == Kind::Acted) {
            EXPECT_EQ(turn.action, c.action);
            EXPECT_EQ(turn.chips, c.chips);
            EXPECT_EQ(ex_lMyInGameMoney, c.money - c.chips);
            EXPECT_EQ(t.m_stBetInfo[static_cast<std::size_t>(human())].nAction, c.action);
            EXPECT_EQ(t.m_nReserveBet, kReserveNone);
            EXPECT_EQ(t.m_bUserActed, 1);
        } else if (c.kind == Kind::EndedWithoutAction) {
            EXPECT_EQ(t.m_stBetInfo[static_cast<std::size_t>(human())].nAction, kActionNone);
            EXPECT_EQ(ex_lMyInGameMoney, c.money);
            EXPECT_EQ(t.m_bUserActed, 1);
        }
    }
}

TEST_P(PlayerControls, CallThatTakesEverythingIsAnAllInButCountsAsACall) {
    TableState t = table(2000, 100, 1000, kActionBet, kReserveNone);
    EXPECT_EQ(userActionButton(t, kActionCall), 1000);
    EXPECT_EQ(t.m_stBetInfo[static_cast<std::size_t>(human())].nAction, kActionAllIn);
    EXPECT_EQ(t.m_stBetInfo[static_cast<std::size_t>(human())].lBet, 1100);
    EXPECT_EQ(t.m_nLastAction, kActionCall);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    EXPECT_EQ(t.m_lMaxBet, 2000);
    EXPECT_EQ(t.m_lHandBet[static_cast<std::size_t>(human())], 1000);
}

TEST_P(PlayerControls, BigBlindCallsNothingAndIsAnnouncedAsCall) {
    TableState t = table(20, 20, 1000, kActionCall, kReserveNone);
    t.m_sBigBlind = static_cast<std::int16_t>(human());
    EXPECT_EQ(userActionButton(t, kActionCall), 0);
    EXPECT_EQ(t.m_bBigBlindActed, 1);
    EXPECT_EQ(t.m_bUserActed, 1);
    EXPECT_EQ(betAnnouncement(t.m_stBetInfo[static_cast<std::size_t>(human())].nAction, 0), "Call");
}

TEST_P(PlayerControls, SliderCoversTheDeepestOpponentOrTheWholeStack) {
    TableState t = table(100, 0, 1000, kActionBet, kReserveCall);
    stackOf(t, 0) = 600;  // it already matched the 100, so all 600 are left after calling
    userActionButton(t, kActionRaise);
    EXPECT_EQ(t.m_nReserveBet, kReserveNone);
    EXPECT_EQ(t.m_bRaiseAllin, 0) << "the opponent cannot cover the player";
    EXPECT_EQ(t.m_lRaiseMoney, 100);
    EXPECT_EQ(raiseAmount(t, 0), 100);
    EXPECT_EQ(raiseAmount(t, 100), 100 + 600);
    EXPECT_EQ(raiseAmount(t, 33), 100 + 198);
    EXPECT_EQ(raiseAmount(t, 1), 100 + 6);

    stackOf(t, 0) = 5000;
    openRaisePanel(t, kActionRaise);
    EXPECT_EQ(t.m_bRaiseAllin, 1);
    EXPECT_EQ(raiseAmount(t, 0), 1000);
    EXPECT_EQ(raiseAmount(t, 57), 1000);
}

TEST_P(PlayerControls, SliderNeverComesToMoreThanTheStackAndTheWholeStackIsAllIn) {
    // Nearly equal deep stacks: in single precision 100 % of the opponent's 35,227,350 plus the
    // call of 259 comes to one chip more than the player's 35,227,610.
    TableState t = table(259, 0, 35227610, kActionBet, kReserveNone);
    stackOf(t, 0) = 35227350;
    openRaisePanel(t, kActionRaise);
    ASSERT_EQ(t.m_bRaiseAllin, 0);
    EXPECT_EQ(raiseAmount(t, 100), 35227610);
    EXPECT_EQ(raiseAmount(t, 50), 259 + chipsFromFloat(static_cast<float>(35227350LL * 50) * 0.01f));
    t.m_lRaiseMoney = raiseAmount(t, 100);
    EXPECT_EQ(closeRaisePanel(t, kRaiseOk), 35227610);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    EXPECT_EQ(t.m_stBetInfo[static_cast<std::size_t>(human())].nAction, kActionAllIn);
    EXPECT_EQ(t.m_nLastAction, kActionAllIn);
}

TEST_P(PlayerControls, RaisePanelConfirmsCancelsOrStaysOpen) {
    TableState t = table(0, 0, 1000, kActionNone, kReserveNone);
    stackOf(t, 0) = 600;  // cannot cover the player: the slider runs over the opponent's 600
    userActionButton(t, kActionBet);
    ASSERT_EQ(t.m_bRaiseAllin, 0);
    t.m_lRaiseMoney = raiseAmount(t, 0);
    EXPECT_EQ(closeRaisePanel(t, kRaiseOk), 0) << "a bet of nothing leaves the turn open";
    EXPECT_EQ(t.m_bUserActed, 0);
    EXPECT_EQ(ex_lMyInGameMoney, 1000);

    openRaisePanel(t, kActionBet);
    EXPECT_EQ(closeRaisePanel(t, kRaiseCancel), 0);
    EXPECT_EQ(t.m_stBetInfo[static_cast<std::size_t>(human())].nAction, kActionNone);
    EXPECT_EQ(t.m_lRaiseMoney, 0);

    openRaisePanel(t, kActionBet);
    t.m_lRaiseMoney = raiseAmount(t, 50);
    const std::int64_t expected = t.m_lRaiseMoney;
    ASSERT_GT(expected, 0);
    EXPECT_EQ(closeRaisePanel(t, kRaiseOk), expected);
    EXPECT_EQ(t.m_nLastAction, kActionBet);
    EXPECT_EQ(t.m_lMaxBet, expected);
    EXPECT_EQ(t.m_lTotalBet, expected);
    EXPECT_EQ(t.m_bUserActed, 1);
    EXPECT_EQ(t.m_lRaiseMoney, 0);
}

TEST_P(PlayerControls, ReserveButtonTogglesAndMoves) {
    TableState t = table(0, 0, 1000, kActionNone, kReserveNone);
    toggleReservation(t, kReserveCall);
    EXPECT_EQ(t.m_nReserveBet, kReserveCall);
    toggleReservation(t, kReserveCallAny);
    EXPECT_EQ(t.m_nReserveBet, kReserveCallAny);
    toggleReservation(t, kReserveCallAny);
    EXPECT_EQ(t.m_nReserveBet, kReserveNone);
    toggleReservation(t, 5);
    EXPECT_EQ(t.m_nReserveBet, kReserveNone);
}

ZENTAVO_ON_EVERY_TABLE(PlayerControls);

}  // namespace
