// The Sharp level's decision: it sees only its view (every card it may not see can change and the
// decision stays), it plays the spots a sound player plays, and one seed replays its choices.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/PlayerState.h"
#include "cards/CardCode.h"
#include "engine/MtUniformRandom.h"
#include "table/BettingRules.h"
#include "table/ComputerSeats.h"
#include "table/SharpEquity.h"
#include "table/SharpPlayer.h"
#include "table/TableReads.h"

namespace {

char card(const char* text) { return static_cast<char>(*cards::parseCardText(text)); }

// A table in the middle of a hand, built from what a test names; the player's seat stays empty,
// so every seat in play is a computer seat.
class SharpTable {
public:
    SharpTable(const TableConfig& config, int dealer) : table(config) {
        table.m_sDealer = static_cast<std::int16_t>(dealer);
        table.m_sBigBlind = static_cast<std::int16_t>((dealer + 2) % config.seatCount);
        for (int seat = 0; seat < config.seatCount; ++seat) {
            table.m_stOtherInfo[toIndex(seat)].m_nNameIndex = seat;
        }
    }

    void sit(int seat, std::int64_t stack, const char* first = "2c", const char* second = "7d") {
        const auto i = toIndex(seat);
        table.m_bEmptySeat[i] = 0;
        table.m_nPlayState[i] = 1;
        table.m_stOtherInfo[i].m_lMoney = stack;
        table.m_cPlayerCard[i][0] = card(first);
        table.m_cPlayerCard[i][1] = card(second);
        ++table.m_nPlayerCount;
    }
    // The board up to this street's cards (0 pre-flop), copied into every seat's cards.
    void board(int state, const std::vector<const char*>& dealt) {
        table.m_nGameState = state;
        for (int seat = 0; seat < table.seatCount(); ++seat) {
            for (std::size_t b = 0; b < dealt.size(); ++b) {
                table.m_cPlayerCard[toIndex(seat)][2 + b] = card(dealt[b]);
            }
        }
    }
    // A seat's action on this street, booked by the table's rules and seen by the reads.
    void act(int seat, int action, std::int64_t chips) {
        const std::int64_t maxBefore = table.m_lMaxBet;
        const std::int64_t betBefore = table.m_stBetInfo[toIndex(seat)].lBet;
        recordAction(table, seat, action, chips);
        reads.action(table, seat, action, maxBefore, betBefore);
    }
    void blinds(std::int64_t small, std::int64_t big) {
        const int sb = (table.m_sDealer + 1) % table.seatCount();
        for (const auto& [seat, chips] :
             {std::pair{sb, small}, std::pair{static_cast<int>(table.m_sBigBlind), big}}) {
            table.m_stOtherInfo[toIndex(seat)].m_lMoney -= chips;
            table.m_stBetInfo[toIndex(seat)].lBet = chips;
            table.m_lTotalBet += chips;
        }
        table.m_lMaxBet = big;
        table.m_lLastRaise = big;
    }
    // A street closed: the bets stay in the pot, the street's records start again.
    void nextStreet(int state, const std::vector<const char*>& dealt) {
        for (auto& record : table.m_stBetInfo) {
            record.lBet = 0;
            record.nAction = record.nAction == kActionFold ? kActionFold : kActionNone;
        }
        table.m_lMaxBet = 0;
        table.m_lLastRaise = 0;
        table.m_nLastAction = kActionNone;
        board(state, dealt);
    }
    SeatChoice decide(int seat, std::uint32_t seed = 1) {
        engine::MtUniformRandom random(seed);
        table.m_nTurnPlayer = seat;
        return SharpPlayer().decide(reads.view(table, seat), random);
    }

    TableState table;
    TableReads reads;
};

class SharpPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_bigBlindBefore = ex_lBigBlindBet;
        ex_lBigBlindBet = 100;
    }
    void TearDown() override { ex_lBigBlindBet = m_bigBlindBefore; }

private:
    std::int64_t m_bigBlindBefore = 0;
};

// Every card the seat cannot see is dealt anew: the deck, the other seats' hole cards and the
// board cards still to come. Over many random spots on every street, not one choice moves.
TEST_F(SharpPlayerTest, UnseenCardsNeverChangeTheDecision) {
    std::mt19937 deal(7);
    int spots = 0;
    for (int round = 0; round < 120; ++round) {
        const TableConfig& config = round % 2 == 0 ? kNineSeatTable : kFiveSeatTable;
        SharpTable t(config, round % config.seatCount);
        std::vector<char> deck(52);
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), deal);
        for (int seat = 0; seat < config.seatCount; ++seat) {
            if (seat != config.humanSeat) {
                t.sit(seat, 2000 + 500 * (seat % 3));
            }
        }
        std::size_t next = 0;
        for (int seat = 0; seat < config.seatCount; ++seat) {
            t.table.m_cPlayerCard[toIndex(seat)][0] = deck[next++];
            t.table.m_cPlayerCard[toIndex(seat)][1] = deck[next++];
        }
        for (int b = 0; b < 5; ++b) {
            for (int seat = 0; seat < config.seatCount; ++seat) {
                t.table.m_cPlayerCard[toIndex(seat)][toIndex(2 + b)] = deck[next + toIndex(b)];
            }
        }
        std::copy(deck.begin(), deck.end(), t.table.m_cDeck.begin());
        t.reads.handStarted(t.table);
        t.board(kStatePreFlopBetting, {});
        t.blinds(50, 100);
        const int street = round % 4;
        const int states[4] = {kStatePreFlopBetting, kStateFlopBetting, kStateTurnBetting,
                               kStateRiverBetting};
        if (street > 0) {
            t.table.m_nGameState = states[street];
            t.table.m_lTotalBet += 600;
        }
        const int me = (t.table.m_sBigBlind + 1 + round) % config.seatCount == config.humanSeat
                           ? (config.humanSeat + 1) % config.seatCount
                           : (t.table.m_sBigBlind + 1 + round) % config.seatCount;
        if (round % 3 == 0) {
            const int raiser = (me + config.seatCount - 1) % config.seatCount;
            if (raiser != config.humanSeat) {
                t.act(raiser, kActionRaise, 300);
            }
        }
        const SeatChoice before = t.decide(me, static_cast<std::uint32_t>(round));
        // Everything unseen dealt again from what is left.
        const int boardSeen = street == 0 ? 0 : street + 2;
        std::vector<char> unseen;
        for (char c = 0; c < 52; ++c) {
            const auto& mine = t.table.m_cPlayerCard[toIndex(me)];
            if (c != mine[0] && c != mine[1] &&
                std::find(mine.begin() + 2, mine.begin() + 2 + boardSeen, c) ==
                    mine.begin() + 2 + boardSeen) {
                unseen.push_back(c);
            }
        }
        std::shuffle(unseen.begin(), unseen.end(), deal);
        std::size_t u = 0;
        for (int seat = 0; seat < config.seatCount; ++seat) {
            auto& cards = t.table.m_cPlayerCard[toIndex(seat)];
            if (seat != me) {
                cards[0] = unseen[u++];
                cards[1] = unseen[u++];
            }
            for (int b = boardSeen; b < 5; ++b) {
                cards[toIndex(2 + b)] = unseen[u + toIndex(b)];
            }
        }
        std::shuffle(t.table.m_cDeck.begin(), t.table.m_cDeck.end(), deal);
        const SeatChoice after = t.decide(me, static_cast<std::uint32_t>(round));
        EXPECT_EQ(after.move, before.move) << "round " << round << ": " << before.reason;
        EXPECT_EQ(after.raiseTo, before.raiseTo) << "round " << round;
        EXPECT_STREQ(after.reason, before.reason) << "round " << round;
        ++spots;
    }
    EXPECT_EQ(spots, 120);
}

// Nine seats, button 0: the small blind 1, the big blind 2, under the gun 3 (the player's seat 4
// stays empty). Blinds posted, nobody has acted; `me` holds the two cards.
std::unique_ptr<SharpTable> ninePreFlop(int me, const char* first, const char* second,
                                        std::int64_t stack = 10000) {
    auto t = std::make_unique<SharpTable>(kNineSeatTable, 0);
    for (int seat : {0, 1, 2, 3, 5, 6, 7, 8}) {
        t->sit(seat, seat == me ? stack : 10000);
    }
    t->reads.handStarted(t->table);
    t->board(kStatePreFlopBetting, {});
    t->blinds(50, 100);
    t->table.m_cPlayerCard[toIndex(me)][0] = card(first);
    t->table.m_cPlayerCard[toIndex(me)][1] = card(second);
    return t;
}

// Heads-up after the flop: seat 1 (me, first to act) and seat 0 (the button), 1,000 in the pot.
std::unique_ptr<SharpTable> headsUp(int state, const std::vector<const char*>& board, const char* first,
                                    const char* second) {
    auto t = std::make_unique<SharpTable>(kFiveSeatTable, 0);
    t->sit(0, 9000);
    t->sit(1, 9000, first, second);
    t->reads.handStarted(t->table);
    t->table.m_lTotalBet = 1000;
    t->board(state, board);
    return t;
}

// Spots with one right answer, and the reason the decision gives.
TEST_F(SharpPlayerTest, PlaysTheSpotsASoundPlayerPlays) {
    using Move = SeatChoice::Move;
    struct Case {
        const char* name;
        std::vector<Move> allowed;
        const char* reason;  // part of the reason given
        SeatChoice (*play)();
    };
    const Case cases[] = {
        {"folds seven-deuce offsuit under the gun at 9 seats",
         {Move::Fold},
         "outside its range",
         [] { return ninePreFlop(3, "7d", "2c")->decide(3); }},
        {"opens aces under the gun",
         {Move::Raise},
         "opens",
         [] { return ninePreFlop(3, "As", "Ah")->decide(3); }},
        {"re-raises kings facing a raise",
         {Move::Raise},
         "re-raises for value",
         [] {
             auto t = ninePreFlop(5, "Kc", "Kd");
             t->act(3, kActionBet, 300);
             return t->decide(5);
         }},
        {"folds nine-four offsuit to a raise and a re-raise",
         {Move::Fold},
         "folds",
         [] {
             auto t = ninePreFlop(7, "9c", "4d");
             t->act(3, kActionBet, 300);
             t->act(5, kActionRaise, 900);
             return t->decide(7);
         }},
        {"checks its option in the big blind with a weak hand",
         {Move::Check},
         "checks",
         [] {
             auto t = ninePreFlop(2, "8c", "3d");
             t->act(3, kActionCall, 100);
             t->act(1, kActionCall, 50);
             return t->decide(2);
         }},
        {"goes all-in with ace-king on the button with 8 big blinds",
         {Move::AllIn},
         "short stack",
         [] { return ninePreFlop(0, "Ac", "Kd", 800)->decide(0); }},
        {"calls a nut flush draw getting five to one",
         {Move::Call},
         "draw",
         [] {
             auto t = headsUp(kStateFlopBetting, {"Ah", "7h", "2c"}, "Kh", "Qh");
             t->act(0, kActionBet, 250);
             return t->decide(1, 3);
         }},
        {"never folds the nuts on the river to an all-in",
         {Move::Call, Move::AllIn, Move::Raise},
         "nuts",
         [] {
             auto t = headsUp(kStateRiverBetting, {"As", "Ks", "Qs", "4d", "2h"}, "Js", "Ts");
             t->act(0, kActionAllIn, 9000);
             return t->decide(1);
         }},
        {"bets the nuts when checked to on the river",
         {Move::Raise, Move::AllIn},
         "nuts",
         [] {
             auto t = headsUp(kStateRiverBetting, {"Kh", "9d", "8c", "4s", "2h"}, "Kc", "Kd");
             t->act(0, kActionCheck, 0);
             return t->decide(1);
         }},
        {"folds a missed draw to a pot-sized river bet after bets on every street",
         {Move::Fold},
         "below the pot odds",
         [] {
             auto t = headsUp(kStateFlopBetting, {"Kd", "9s", "4c"}, "6h", "5h");
             t->act(0, kActionBet, 500);
             t->act(1, kActionCall, 500);
             t->nextStreet(kStateTurnBetting, {"Kd", "9s", "4c", "2h"});
             t->act(0, kActionBet, 1200);
             t->act(1, kActionCall, 1200);
             t->nextStreet(kStateRiverBetting, {"Kd", "9s", "4c", "2h", "Jd"});
             t->act(0, kActionBet, 3400);
             return t->decide(1);
         }},
    };
    for (const Case& c : cases) {
        const SeatChoice choice = c.play();
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), choice.move), c.allowed.end())
            << c.name << ": chose " << static_cast<int>(choice.move) << " (" << choice.reason << ")";
        EXPECT_NE(std::string(choice.reason).find(c.reason), std::string::npos)
            << c.name << ": the reason given was \"" << choice.reason << "\"";
    }
}

// One seed, one sequence of choices: the draws come from the generator the table gives it.
TEST_F(SharpPlayerTest, TheSameSeedReplaysTheSameChoicesAndAnotherSeedVaries) {
    const auto play = [](std::uint32_t seed) {
        engine::MtUniformRandom random(seed);
        std::vector<std::string> choices;
        // A spot where it mixes: a draw checked to heads-up, semi-bluffed now and then.
        for (int turn = 0; turn < 40; ++turn) {
            auto t = headsUp(kStateFlopBetting, {"Ah", "7h", "2c"}, "9h", "8h");
            t->act(0, kActionCheck, 0);
            t->table.m_nTurnPlayer = 1;
            const SeatChoice c = SharpPlayer().decide(t->reads.view(t->table, 1), random);
            choices.push_back(std::to_string(static_cast<int>(c.move)) + ":" + std::to_string(c.raiseTo));
        }
        return choices;
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
}

// The seat's choice goes through the table's rules: a raise below the minimum becomes the
// minimum, one that needs the whole stack an all-in, and a fold with nothing to call a check.
TEST_F(SharpPlayerTest, ChoicesAreBookedAsLegalActions) {
    auto t = ninePreFlop(3, "As", "Ah", 1000);
    t->table.m_nTurnPlayer = 3;
    AiTurn turn = playChoice(t->table, 3, {SeatChoice::Move::Raise, 150, ""});
    EXPECT_EQ(turn.action, kActionBet);
    EXPECT_EQ(t->table.m_stBetInfo[3].lBet, 200);  // the big blind plus a raise of one big blind
    turn = playChoice(t->table, 5, {SeatChoice::Move::Raise, 20000, ""});
    EXPECT_EQ(turn.action, kActionAllIn);
    EXPECT_EQ(turn.chips, 10000);
    EXPECT_EQ(t->table.m_stOtherInfo[5].m_lMoney, 0);
    auto h = headsUp(kStateFlopBetting, {"Ah", "7h", "2c"}, "Kh", "Qh");
    turn = playChoice(h->table, 1, {SeatChoice::Move::Fold, 0, ""});
    EXPECT_EQ(turn.action, kActionCheck);
}

}  // namespace
