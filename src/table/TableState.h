#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cards/HandEvaluator.h"
#include "table/TableConfig.h"

// An array index from a seat number, a deck position or another count that is never negative.
[[nodiscard]] constexpr std::size_t toIndex(int index) { return static_cast<std::size_t>(index); }

// Action codes of a seat on the current street; the same numbers tag the player's action buttons.
inline constexpr int kActionNone = 0;
inline constexpr int kActionSmallBlind = 1;
inline constexpr int kActionBigBlind = 2;
inline constexpr int kActionFold = 3;  // also "out of the remaining pots" during the settlement
inline constexpr int kActionCheck = 4;
inline constexpr int kActionCall = 5;
inline constexpr int kActionRaise = 6;
inline constexpr int kActionBet = 7;
inline constexpr int kActionAllIn = 8;

// States of the hand's flow, polled by the table timer.
inline constexpr int kStateSearching = 1;
inline constexpr int kStateSitChoice = 2;
inline constexpr int kStateBlinds = 3;
inline constexpr int kStateHoleDealt = 6;
inline constexpr int kStatePreFlopBetting = 7;
inline constexpr int kStateFlopDealt = 8;
inline constexpr int kStateFlopBetting = 9;
inline constexpr int kStateTurnDealt = 10;
inline constexpr int kStateTurnBetting = 11;
inline constexpr int kStateRiverDealt = 12;
inline constexpr int kStateRiverBetting = 13;
inline constexpr int kStateResult = 14;
inline constexpr int kStateBetweenHands =
    15;  // the hand is settled: its results clear, the next one is set up

// A seat's record of the current street.
struct BetRecord {
    std::int32_t nSeat = 0;    // the seat's own number, rewritten with every action
    std::int32_t nAction = 0;  // action code, kAction...
    std::int64_t lBet = 0;     // chips put in on this street
};

// A computer player in a seat (the human seat's entry is never used).
struct OtherInfo {
    std::int32_t m_nNameIndex = -1;  // into ex_szOtherName, -1 = nobody
    std::int64_t m_lMoney = -1;      // table stack, -1 = nobody
    char m_szName[16] = {};          // copy of the name
};

// Everything one table holds about its seats, cards, betting and hand. One per table screen; the
// rules are functions over it, and the screen shows what they change. Per-seat arrays are sized
// for the larger table and used up to config.seatCount.
struct TableState {
    explicit TableState(const TableConfig& tableConfig) : config(tableConfig) {}

    const TableConfig& config;

    [[nodiscard]] int seatCount() const { return config.seatCount; }
    [[nodiscard]] int humanSeat() const { return config.humanSeat; }

    // ---- seating ----
    std::array<std::int8_t, kMaxSeats> m_bEmptySeat{1, 1, 1, 1, 1, 1, 1, 1, 1};  // 1 = nobody sits there
    std::int32_t m_nPlayerCount = 0;  // occupied seats, the player included once seated
    std::array<OtherInfo, kMaxSeats> m_stOtherInfo{};
    std::array<std::int32_t, 60> m_nNameOrder{};  // order in which computer players take names
    std::int32_t m_nNameCursor = 0;               // next position in m_nNameOrder, 0..59

    // ---- cards ----
    std::array<char, 52> m_cDeck{};                              // shuffled card codes
    std::array<std::array<char, 7>, kMaxSeats> m_cPlayerCard{};  // two hole cards, then the board
    std::array<_stPokerHand, kMaxSeats> m_stPokerHand{};         // best hand, filled at the showdown

    // ---- button and turn ----
    std::int16_t m_sDealer = -1;  // button seat, -1 before the first hand
    std::int16_t m_sSmallBlind = 0;
    std::int16_t m_sBigBlind = 0;
    std::int32_t m_nTurnPlayer = -1;  // seat 0..N-1 to act, -1 for none

    // ---- street betting ----
    std::int64_t m_lTotalBet = 0;                      // the pot
    std::int64_t m_lMaxBet = 0;                        // highest street bet, which everyone must reach
    std::int64_t m_lLastRaise = 0;                     // the street's largest raise over the bet before it
    std::array<std::int64_t, kMaxSeats> m_lHandBet{};  // chips each seat put in this hand
    std::array<BetRecord, kMaxSeats> m_stBetInfo{};
    std::array<std::int32_t, kMaxSeats> m_nPlayState{};  // 0 nobody, 1 in the hand, 2 folded
    std::int32_t m_nLastAction = 0;                      // latest check/call/raise/bet/all-in on the street
    std::int32_t m_nActivePlayer = 0;  // seats able to act when the street began; 0 pre-flop
    std::int8_t m_bBigBlindActed = 0;
    std::int8_t m_bUserActed = 0;
    std::int8_t m_bUserTimeout = 0;
    std::int8_t m_bAllFold = 0;      // the hand ended with all players but one folded
    std::int32_t m_nBetTime = 12;    // seconds of a turn
    std::int32_t m_nReserveBet = 0;  // the player's pre-selected action

    // ---- the player's raise panel ----
    std::int64_t m_lRaiseMoney = 0;     // what the raise panel would put in now
    std::int8_t m_bRaiseAllin = 0;      // the raise panel is in all-in mode
    std::int32_t m_nSliderPercent = 0;  // slider position of the last slider sound
    std::int8_t m_bMaxSound = 0;        // the 100 % sound played since the slider left 100 %

    // ---- computer players ----
    std::array<std::int32_t, kMaxSeats> m_nAddValue{};  // board bonus per seat, recomputed per street
    std::int32_t m_nAIBetType = 0;                      // street kind of the latest computer decision
    std::int8_t m_bAIAggressive = 0;                    // this hand's computer style

    // ---- hand flow ----
    std::int32_t m_nGameState = kStateSearching;
    std::int32_t m_nStateTick = 0;  // 0.1 s ticks since the state began or the last action
    std::int16_t m_sDealSeat = 0;   // hole-card seat counter, used modulo N
    std::int32_t m_nCardIndex = 0;  // deck position of the next board card once hole cards are out
    std::int32_t m_nHoleDealt = 0;
    std::int32_t m_nHoleLanded = 0;
    std::int32_t m_nFlopDealt = 0;  // 0..3
    std::int8_t m_bDealerAniDone = 0;
    std::int8_t m_bCardAniDone = 0;
    float m_fSearchTime = 0;        // opening wait, in ticks
    std::int32_t m_nSearchDot = 0;  // next searching dot, 0..5

    // ---- showdown ----
    std::array<std::int8_t, kMaxSeats> m_bWinner{};  // 1 = wins the pot being paid
    std::int32_t m_nWinner = -1;                     // lowest seat with the best hand, -1 = none eligible
    std::int8_t m_bDraw = 0;                         // the deciding comparison found equal hands
};

// The stack of a seat: the player's table stack (ex_lMyInGameMoney) for the human seat, the
// computer player's otherwise.
[[nodiscard]] std::int64_t& stackOf(TableState& table, int seat);
[[nodiscard]] std::int64_t stackOf(const TableState& table, int seat);
