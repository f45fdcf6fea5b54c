#include "table/AIBetting.h"

#include <array>
#include <climits>
#include <cmath>
#include <string_view>

#include "app/PlayerState.h"
#include "cards/HandEvaluator.h"
#include "cards/Random.h"
#include "engine/Log.h"
#include "engine/UniformRandom.h"
#include "table/BettingRules.h"
#include "table/ChipMath.h"

namespace {

using LevelTable = std::array<std::array<std::int8_t, 13>, 13>;  // [lower rank index][higher rank index]

constexpr int rankIndex(char letter) {
    switch (letter) {
        case 'A':
            return 0;
        case 'T':
            return 9;
        case 'J':
            return 10;
        case 'Q':
            return 11;
        case 'K':
            return 12;
        default:
            return letter - '1';  // '2' is index 1 ... '9' is index 8
    }
}

// Fills a table from lists of hands by level, each hand two rank letters ("AK").
constexpr LevelTable levelTable(const std::array<std::string_view, 9>& byLevel) {
    LevelTable table{};
    for (int level = 0; level < 9; ++level) {
        const std::string_view hands = byLevel[static_cast<std::size_t>(level)];
        for (std::size_t i = 0; i + 1 < hands.size(); i += 3) {
            int a = rankIndex(hands[i]);
            int b = rankIndex(hands[i + 1]);
            if (a > b) {
                std::swap(a, b);
            }
            table[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = static_cast<std::int8_t>(level);
        }
    }
    return table;
}

constexpr LevelTable kSuited = levelTable({
    "",
    "Q4 Q3 J6 J5 T6",
    "K4 K3 K2 Q7 Q6 Q5 J7 T7 97 87",
    "K7 K6 K5 J8 T8 98",
    "A7 A6 A5 A4 A3 A2 K9 K8 Q9 Q8 J9 T9",
    "A9 A8 QT JT",
    "AT KJ KT QJ",
    "AQ AJ KQ",
    "AK",
});

constexpr LevelTable kOffsuit = levelTable({
    "",
    "A6 A4 A3 A2 K8 K7 K6 Q8 J8 T8",
    "A7 A5 K9 Q9 J9 T9",
    "A9 A8",
    "KJ KT QJ QT JT",
    "AJ AT KQ",
    "AQ",
    "AK",
    "",
});

// Pocket pairs by rank index: aces 8, deuces and threes 0.
constexpr std::array<std::int8_t, 13> kPairs{8, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8};

int category(const char* cards, int count) {
    char out[5] = {};
    return Get_PokerHands(cards, static_cast<char>(count), out);
}

// Board bonus part one, by street (flop, turn, river).
using StreetValues = std::array<int, 3>;

StreetValues partOne(int board, int pocketPair, int withFlop) {
    if (board >= 1) {
        if (pocketPair == 0) {
            return {-20, -40, -60};
        }
        if (withFlop <= 1) {
            return {0, 0, 0};
        }
        if (withFlop == 2) {
            return {5, -10, -40};
        }
        return withFlop <= 5 ? StreetValues{5, 15, 25} : StreetValues{20, 40, 60};
    }
    if (pocketPair != 0) {
        if (withFlop <= 1) {
            return {5, -15, -45};
        }
        if (withFlop == 2) {
            return {0, 0, 0};
        }
        return withFlop <= 5 ? StreetValues{5, 15, 25} : StreetValues{20, 40, 60};
    }
    switch (withFlop) {
        case 0:
            return {-10, -30, -60};
        case 1:
            return {5, -15, -45};
        case 2:
            return {5, 10, 15};
        case 3:
            return {5, 10, 20};
        case 4:
        case 5:
            return {5, 15, 25};
        default:
            return {20, 40, 60};
    }
}

int partTwo(int board, int withBoard) {
    if (board >= 1) {
        return -15;
    }
    switch (withBoard) {
        case 0:
            return -5;
        case 1:
        case 3:
            return 13;
        case 2:
        case 7:
            return 18;
        default:
            return 28;
    }
}

// A threshold: the single-precision quotient cut toward zero, saturating at the 32-bit limits.
int threshold(float numerator, int strength) {
    const float quotient = numerator / static_cast<float>(strength);
    if (std::isnan(quotient)) {
        return INT_MAX;
    }
    if (quotient >= 2147483647.0f) {
        return INT_MAX;
    }
    if (quotient <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(quotient);
}

void diagnose(const TableState& table, const char* line) {
    if (table.config.diagnostics) {
        engine::logLine(line);
    }
}

}  // namespace

int Set_AI_Burn_BetLevel(char first, char second) {
    if (first > second) {
        std::swap(first, second);
    }
    const int lowRank = first % 13;
    const int highRank = second % 13;
    if (lowRank == highRank) {
        return kPairs[toIndex(lowRank)];
    }
    if (first / 13 == second / 13) {
        return kSuited[toIndex(lowRank)][toIndex(highRank)];
    }
    if (lowRank < highRank) {
        return kOffsuit[toIndex(lowRank)][toIndex(highRank)];
    }
    return 0;
}

void Set_Group_AddValue(TableState& table, int boardCards) {
    int street = 0;
    switch (table.m_nGameState) {
        case kStateFlopDealt:
            street = 0;
            break;
        case kStateTurnDealt:
            street = 1;
            break;
        case kStateRiverDealt:
            street = 2;
            break;
        default:
            street = boardCards <= 3 ? 0 : boardCards == 4 ? 1 : 2;
            break;
    }
    const int n = boardCards < 3 ? 3 : boardCards > 5 ? 5 : boardCards;
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        table.m_nAddValue[toIndex(seat)] = 0;
    }
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] != 0 ||
            table.m_stBetInfo[toIndex(seat)].nAction == kActionFold) {
            continue;
        }
        const auto& cards = table.m_cPlayerCard[toIndex(seat)];
        const int board = category(cards.data() + 2, n);
        const int pocketPair = category(cards.data(), 2);
        const int withFlop = category(cards.data(), 5);
        const int withBoard = category(cards.data(), 2 + n);
        table.m_nAddValue[toIndex(seat)] =
            partOne(board, pocketPair, withFlop)[toIndex(street)] + partTwo(board, withBoard);
    }
}

int strengthValue(const TableState& table, int seat) {
    const auto& cards = table.m_cPlayerCard[toIndex(seat)];
    return 5 * Set_AI_Burn_BetLevel(cards[0], cards[1]) + table.m_nAddValue[toIndex(seat)] + 70;
}

bool Can_AI_Allin_Bet(const TableState& table) {
    const int seat = table.m_nTurnPlayer;
    if (seat < 0) {
        return false;
    }
    const std::int64_t mine = stackAfterCall(table, seat);
    for (int other = 0; other < table.seatCount(); ++other) {
        if (other != seat && isInHand(table, other) && stackAfterCall(table, other) >= mine) {
            return true;
        }
    }
    return false;
}

float Get_Bet_Money(int action, RandSource& rand) {
    rand.reseedFromClock();
    const int r = rand.rand() % 100;
    if (action == kActionRaise) {
        return r <= 10 ? 0.75f : r <= 20 ? 0.5f : 0.25f;
    }
    if (action == kActionBet) {
        return r <= 20 ? 0.75f : r <= 30 ? 0.5f : 0.25f;
    }
    engine::logf("AI betting: wrong betting amount asked for action %d", action);
    return 0.0f;
}

int Set_AI_Action_Type(TableState& table, char first, char second, bool loose, int streetKind, int lastAction,
                       engine::UniformRandom& uniform) {
    const int seat = table.m_nTurnPlayer;
    const std::int64_t stack = stackOf(table, seat);
    const std::int64_t call = callAmount(table, seat);
    const std::int64_t rest = stack - call;

    const bool shortStack = static_cast<float>(ex_lSmallBlindBet) * 0.1f > static_cast<float>(rest);
    float foldBase = loose ? (shortStack ? 6.25f : 12.5f) : (shortStack ? 12.5f : 25.0f);
    const float checkConstant = loose ? 2500.0f : 5000.0f;
    const float bigBetConstant = loose ? 3500.0f : 700.0f;
    const float raiseConstant = loose ? 3750.0f : 7500.0f;

    int players = 0;
    for (int other = 0; other < table.seatCount(); ++other) {
        players += isInHand(table, other) ? 1 : 0;
    }
    if (players == 2) {
        foldBase *= 0.4f;
    } else if (players == 3) {
        foldBase *= 0.3f;
    } else if (players == 4) {
        foldBase *= 0.2f;
    }

    const int strength = 5 * Set_AI_Burn_BetLevel(first, second) + table.m_nAddValue[toIndex(seat)] + 70;
    int fold = threshold(foldBase * 100.0f, strength);
    const int check = threshold(checkConstant, strength);
    const int bigBet = threshold(bigBetConstant, strength);
    const int raise = threshold(raiseConstant, strength);

    const int e = uniform.uniformInt(0, 100);
    const bool covered = Can_AI_Allin_Bet(table);
    const auto orTopStack = [covered](int topStackCode) { return covered ? kActionAllIn : topStackCode; };
    // First to act on a later street, or after a check: fold, check, bet, or the deep bet.
    const auto checkOrBet = [&](int foldBelow) {
        if (e < foldBelow) {
            return kActionFold;
        }
        if (e < check) {
            return kActionCheck;
        }
        return e >= bigBet ? kActionBet : orTopStack(kDecisionBetTopStack);
    };

    switch (streetKind) {
        case kStreetPreFlopFirst:
            if (e < fold) {
                return kActionFold;
            }
            if (e < bigBet) {
                return orTopStack(kDecisionBetTopStack);
            }
            if (e < raise) {
                if (call == 0) {
                    diagnose(table, "AI betting: error in the very first bet of the pre-flop street");
                    return kActionBet;
                }
                return call < stack ? kActionCall : kActionAllIn;
            }
            return kActionBet;
        case kStreetLaterFirst:
            return checkOrBet(fold);
        default:
            break;
    }

    switch (lastAction) {
        case kActionCall:
        case kActionRaise:
        case kActionBet:
            if (table.m_lMaxBet < table.m_stBetInfo[toIndex(seat)].lBet) {
                diagnose(table,
                         "AI betting: a computer player's betting error (street bet above the highest bet)");
                return kDecisionNone;
            }
            if (call >= stack) {
                return e < fold ? kActionFold : kActionAllIn;
            }
            if (e < fold) {
                return kActionFold;
            }
            if (e >= bigBet) {
                return e >= raise ? kActionRaise : kActionCall;
            }
            return orTopStack(kDecisionRaiseTopStack);
        case kActionAllIn:
            if (e < fold) {
                return kActionFold;
            }
            return covered ? kActionAllIn : kActionCall;
        case kActionCheck: {
            if (table.m_nGameState == kStateRiverBetting) {
                int done = 0;
                for (int other = 0; other < table.seatCount(); ++other) {
                    const int action = table.m_stBetInfo[toIndex(other)].nAction;
                    if (table.m_bEmptySeat[toIndex(other)] == 0 &&
                        (action == kActionFold || action == kActionCheck || action == kActionAllIn)) {
                        ++done;
                    }
                }
                if (table.m_nPlayerCount - done == 1) {
                    fold = 0;
                }
            } else {
                fold = static_cast<int>(static_cast<float>(fold) * 0.3f);
            }
            return checkOrBet(fold);
        }
        default:
            diagnose(table, "AI betting: a computer player's betting error (unknown last action)");
            return kDecisionNone;
    }
}

AiTurn AI_Betting(TableState& table, engine::UniformRandom& uniform, RandSource& rand) {
    AiTurn turn;
    const int seat = table.m_nTurnPlayer;
    turn.seat = seat;
    if (seat < 0 || seat >= table.seatCount()) {
        return turn;
    }
    int kind = table.m_nGameState == kStatePreFlopBetting ? kStreetPreFlopFirst : kStreetLaterFirst;
    if (table.m_nLastAction != kActionNone && table.m_nLastAction != kActionFold) {
        kind = kStreetFacingAction;
    }
    const auto& cards = table.m_cPlayerCard[toIndex(seat)];
    turn.decision = Set_AI_Action_Type(table, cards[0], cards[1], table.m_bAIAggressive != 0, kind,
                                       table.m_nLastAction, uniform);

    const std::int64_t stack = stackOf(table, seat);
    const std::int64_t call = callAmount(table, seat);
    switch (turn.decision) {
        case kActionFold:
        case kActionCheck:
            turn.action = turn.decision;
            break;
        case kActionCall:
            turn.action = kActionCall;
            turn.chips = call;
            break;
        case kActionRaise:
        case kActionBet: {
            turn.action = turn.decision;
            std::int64_t part = 0;
            if (Can_AI_Allin_Bet(table)) {
                part = chipsFromFloat(Get_Bet_Money(turn.decision, rand) * static_cast<float>(stack - call));
            } else {
                part = Get_Compare_Max_Bet(table, seat);
            }
            turn.chips = call + part;
            break;
        }
        case kActionAllIn:
            turn.action = kActionAllIn;
            turn.chips = stack;
            break;
        case kDecisionBetTopStack:
        case kDecisionRaiseTopStack:
            turn.action = turn.decision == kDecisionBetTopStack ? kActionBet : kActionRaise;
            turn.chips = call + Get_Compare_Max_Bet(table, seat);
            break;
        default:
            // Nothing moves; the seat repeats its current action and keeps its turn for later.
            turn.action = table.m_stBetInfo[toIndex(seat)].nAction;
            turn.chips = 0;
            if (seat == table.m_sBigBlind) {
                table.m_bBigBlindActed = 1;
            }
            table.m_nStateTick = 0;
            return turn;
    }
    // A seat can never pay more than it has: such a bet becomes its whole stack, all-in.
    if (turn.chips > stack) {
        engine::logf("AI betting: seat %d asked to put in %lld with %lld left; all-in instead", seat,
                     static_cast<long long>(turn.chips), static_cast<long long>(stack));
        turn.action = kActionAllIn;
        turn.chips = stack;
    }
    if (turn.chips < 0) {
        turn.chips = 0;
    }
    recordAction(table, seat, turn.action, turn.chips);
    return turn;
}
