#include "cards/Equity.h"

#include <algorithm>
#include <bit>

#include "cards/CardCode.h"
#include "cards/EquityMemo.h"
#include "cards/HandRank.h"

namespace equity {
namespace {

using cards::HandRank;
using cards::RankedCards;

constexpr int kWinnerMasks = 1 << kMaxHands;

// The boards are dealt as combinations of the cards left, each card added once to a running
// set, so a board of five shares its first four cards' work with its neighbours. The last card's
// boards go to lastCards together (the board so far and where its last card may start).
template <int Left, class Visit>
void dealBoards(const std::vector<RankedCards>& deck, std::size_t from, RankedCards board, Visit& lastCards) {
    if constexpr (Left == 1) {
        lastCards(board, from);
    } else {
        for (std::size_t i = from; i + Left <= deck.size(); ++i) {
            dealBoards<Left - 1>(deck, i + 1, board + deck[i], lastCards);
        }
    }
}

// Every way to take `left` of cards[from..], each as the sum `taken` plus the cards, to emit.
template <class Emit>
void choose(const std::vector<RankedCards>& cards, std::size_t from, int left, RankedCards taken,
            Emit& emit) {
    if (left == 0) {
        emit(taken);
        return;
    }
    for (std::size_t i = from; i + static_cast<std::size_t>(left) <= cards.size(); ++i) {
        choose(cards, i + 1, left - 1, taken + cards[i], emit);
    }
}

// Boards of five with at most two cards of each suit, counted by their ranks. A state is the
// cards of each suit so far, 0..2, as four base-3 digits.
constexpr int kSuitStates = 81;
using SuitWays = std::array<std::int64_t, kSuitStates>;

constexpr auto kSuitSteps = [] {
    // The state after adding one card of each suit in the 4-bit set, or -1 past two of a suit.
    std::array<std::array<int, 16>, kSuitStates> steps{};
    for (int state = 0; state < kSuitStates; ++state) {
        for (int suits = 0; suits < 16; ++suits) {
            int next = state;
            int place = 1;
            for (int suit = 0; suit < 4 && next >= 0; ++suit, place *= 3) {
                if ((suits >> suit & 1) != 0) {
                    next = (state / place) % 3 == 2 ? -1 : next + place;
                }
            }
            steps[static_cast<std::size_t>(state)][static_cast<std::size_t>(suits)] = next;
        }
    }
    return steps;
}();

// Before the flop: every board of five with at most two cards of each suit, by its ranks. On such
// a board no hand holds five of a suit, so only ranks count: each rank pattern is ranked once,
// with how many boards of the cards left have it (the suits chosen so that none comes three times).
template <class Emit>
void dealFiveByRanks(std::uint64_t used, Emit& emit) {
    std::array<unsigned, cards::kRankCount> suitsOf{};  // the suits left of each rank index
    for (int code = 0; code < cards::kCardCount; ++code) {
        if (((used >> code) & 1) == 0) {
            suitsOf[static_cast<std::size_t>(code % cards::kRankCount)] |= 1u << (code / cards::kRankCount);
        }
    }
    SuitWays none{};
    none[0] = 1;
    auto walk = [&](auto& self, int rank, int left, const SuitWays& ways, RankedCards board) -> void {
        if (left == 0) {
            std::int64_t times = 0;
            for (std::int64_t w : ways) {
                times += w;
            }
            if (times != 0) {
                emit(board, times);
            }
            return;
        }
        if (rank == cards::kRankCount) {
            return;
        }
        self(self, rank + 1, left, ways, board);
        const unsigned suitsLeft = suitsOf[static_cast<std::size_t>(rank)];
        const RankedCards one = RankedCards::rankOnly(rank);
        RankedCards more = board;
        for (int m = 1; m <= left && m <= std::popcount(suitsLeft); ++m) {
            more += one;
            std::array<unsigned, 6> takings{};  // the sets of m suits left of this rank
            int count = 0;
            for (unsigned taken = suitsLeft; taken != 0; taken = (taken - 1) & suitsLeft) {
                if (std::popcount(taken) == m) {
                    takings[static_cast<std::size_t>(count++)] = taken;
                }
            }
            SuitWays next{};
            for (int state = 0; state < kSuitStates; ++state) {
                const std::int64_t w = ways[static_cast<std::size_t>(state)];
                if (w == 0) {
                    continue;
                }
                for (int i = 0; i < count; ++i) {
                    const int to =
                        kSuitSteps[static_cast<std::size_t>(state)][takings[static_cast<std::size_t>(i)]];
                    if (to >= 0) {
                        next[static_cast<std::size_t>(to)] += w;
                    }
                }
            }
            self(self, rank + 1, left - m, next, more);
        }
    };
    walk(walk, 0, 5, none, RankedCards{});
}

// Before the flop: every board of five with three or more cards of one suit (never of two), dealt
// out card by card.
template <class Emit>
void dealFiveWithThreeOfASuit(std::uint64_t used, Emit& emit) {
    for (int suit = 0; suit < 4; ++suit) {
        std::vector<RankedCards> same;
        std::vector<RankedCards> other;
        for (int code = 0; code < cards::kCardCount; ++code) {
            if (((used >> code) & 1) == 0) {
                (code / cards::kRankCount == suit ? same : other).push_back(RankedCards::card(code));
            }
        }
        for (int k = 3; k <= 5; ++k) {
            auto rest = [&](RankedCards ofSuit) { choose(other, 0, 5 - k, ofSuit, emit); };
            choose(same, 0, k, RankedCards{}, rest);
        }
    }
}

std::string checkSpot(const Spot& spot) {
    const std::size_t hands = spot.hands.size();
    if (hands == 0 || hands > kMaxHands) {
        return "a spot needs 1 to 9 hands";
    }
    if (spot.pots.size() > kMaxPots) {
        return "more than 9 pots";
    }
    const std::size_t board = spot.board.size();
    if (board == 1 || board == 2 || board > 5) {
        return "the board holds 0, 3, 4 or 5 cards";
    }
    std::uint64_t seen = 0;
    auto take = [&seen](char code) {
        if (!cards::isCardCode(code) || ((seen >> code) & 1) != 0) {
            return false;
        }
        seen |= std::uint64_t{1} << code;
        return true;
    };
    for (const auto& hand : spot.hands) {
        if (!take(hand[0]) || !take(hand[1])) {
            return "a hole card is no card or is given twice";
        }
    }
    for (char code : spot.board) {
        if (!take(code)) {
            return "a board card is no card or is given twice";
        }
    }
    for (char code : spot.dead) {
        if (!take(code)) {
            return "a dead card is no card or is given twice";
        }
    }
    if (cards::kCardCount - std::popcount(seen) < static_cast<int>(5 - board)) {
        return "too few cards left for the board";
    }
    const std::uint32_t everyone = (1u << hands) - 1;
    for (const Pot& pot : spot.pots) {
        if (pot.amount < 0) {
            return "a pot of fewer than no chips";
        }
        if (pot.eligible == 0 || (pot.eligible & ~everyone) != 0) {
            return "a pot that no hand of the spot may win";
        }
    }
    return {};
}

// Deals out every board of a checked spot and counts, per group of hands, how often each set of
// winners took it.
DealtCounts dealOut(const Spot& spot, const std::vector<std::uint32_t>& groups) {
    const int handCount = static_cast<int>(spot.hands.size());
    std::array<RankedCards, kMaxHands> holes{};
    std::uint64_t used = 0;
    for (int h = 0; h < handCount; ++h) {
        const auto& hand = spot.hands[static_cast<std::size_t>(h)];
        holes[static_cast<std::size_t>(h)] = RankedCards::card(hand[0]) + RankedCards::card(hand[1]);
        used |= std::uint64_t{1} << hand[0] | std::uint64_t{1} << hand[1];
    }
    RankedCards known;
    for (char code : spot.board) {
        known += RankedCards::card(code);
        used |= std::uint64_t{1} << code;
    }
    for (char code : spot.dead) {
        used |= std::uint64_t{1} << code;
    }
    std::vector<RankedCards> deck;
    for (int code = 0; code < cards::kCardCount; ++code) {
        if (((used >> code) & 1) == 0) {
            deck.push_back(RankedCards::card(code));
        }
    }

    // Each group's hands as a list, so a board's winners come from two passes without a branch on
    // the ranks (the strongest rank, then every hand that has it).
    struct Members {
        std::array<std::uint8_t, kMaxHands> hands{};
        int count = 0;
    };
    std::vector<Members> members(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::uint32_t left = groups[g]; left != 0; left &= left - 1) {
            members[g].hands[static_cast<std::size_t>(members[g].count++)] =
                static_cast<std::uint8_t>(std::countr_zero(left));
        }
    }
    using Counters = std::array<std::uint32_t, kWinnerMasks>;  // by set of winners (0: none yet)
    std::vector<Counters> winnerCounts(groups.size());
    std::int64_t boards = 0;
    // The winners of each group on `count` boards, the ranks of board j at ranks[j].
    std::array<std::array<HandRank, kMaxHands>, cards::kCardCount> runRanks{};  // by board, then hand
    auto winnersAmong = [&runRanks](std::size_t board, const Members& group) {
        const auto& ranks = runRanks[board];
        HandRank best = 0;
        for (int i = 0; i < group.count; ++i) {
            best = std::max(best, ranks[group.hands[static_cast<std::size_t>(i)]]);
        }
        std::uint32_t winners = 0;
        for (int i = 0; i < group.count; ++i) {
            const unsigned h = group.hands[static_cast<std::size_t>(i)];
            winners |= static_cast<std::uint32_t>(ranks[h] == best) << h;
        }
        return winners;
    };
    // Boards side by side mostly have the same winners: each group counts them as runs.
    auto countRuns = [](Counters& counters, const std::uint32_t* winners, std::size_t count) {
        std::uint32_t last = 0;
        std::uint32_t times = 0;
        for (std::size_t j = 0; j < count; ++j) {
            if (winners[j] != last) {
                counters[last] += times;
                last = winners[j];
                times = 0;
            }
            ++times;
        }
        counters[last] += times;
    };
    std::array<std::uint32_t, cards::kCardCount> overall{};
    std::array<std::uint32_t, cards::kCardCount> inGroup{};
    auto tally = [&](std::size_t count) {
        for (std::size_t j = 0; j < count; ++j) {
            overall[j] = winnersAmong(j, members[0]);
        }
        countRuns(winnerCounts[0], overall.data(), count);
        // A group that holds one of the best hands of all has exactly those among its winners.
        for (std::size_t g = 1; g < groups.size(); ++g) {
            for (std::size_t j = 0; j < count; ++j) {
                const std::uint32_t best = overall[j] & groups[g];
                inGroup[j] = best != 0 ? best : winnersAmong(j, members[g]);
            }
            countRuns(winnerCounts[g], inGroup.data(), count);
        }
        boards += static_cast<std::int64_t>(count);
    };
    // Boards whose ranks are in runRanks[0], `times` of them.
    auto tallyTimes = [&](std::int64_t times) {
        const std::uint32_t first = winnersAmong(0, members[0]);
        winnerCounts[0][first] += static_cast<std::uint32_t>(times);
        for (std::size_t g = 1; g < groups.size(); ++g) {
            const std::uint32_t best = first & groups[g];
            winnerCounts[g][best != 0 ? best : winnersAmong(0, members[g])] +=
                static_cast<std::uint32_t>(times);
        }
        boards += times;
    };
    std::size_t pending = 0;
    // Every board that ends with one of deck[from..]: all their ranks first, so the lookups of a
    // whole run are under way together, then the winners.
    auto lastCards = [&](RankedCards board, std::size_t from) {
        const std::size_t run = deck.size() - from;
        for (std::size_t j = 0; j < run; ++j) {
            RankedCards::ranksOn(board + deck[from + j], holes.data(), handCount, runRanks[j].data());
        }
        tally(run);
    };
    if (spot.board.size() == 5) {
        RankedCards::ranksOn(known, holes.data(), handCount, runRanks[0].data());
        tally(1);
    } else if (spot.board.empty()) {
        auto byRanks = [&](RankedCards board, std::int64_t times) {
            RankedCards::ranksOn(board, holes.data(), handCount, runRanks[0].data());
            tallyTimes(times);
        };
        dealFiveByRanks(used, byRanks);
        auto oneByOne = [&](RankedCards board) {
            RankedCards::ranksOn(board, holes.data(), handCount, runRanks[pending].data());
            if (++pending == runRanks.size()) {
                tally(pending);
                pending = 0;
            }
        };
        dealFiveWithThreeOfASuit(used, oneByOne);
        tally(pending);
    } else if (spot.board.size() == 4) {
        dealBoards<1>(deck, 0, known, lastCards);
    } else if (spot.board.size() == 3) {
        dealBoards<2>(deck, 0, known, lastCards);
    } else {
        dealBoards<5>(deck, 0, known, lastCards);
    }

    DealtCounts dealt;
    dealt.boards = boards;
    for (const Counters& counts : winnerCounts) {
        GroupCounts& group = dealt.groups.emplace_back();
        for (std::uint32_t winners = 1; winners < kWinnerMasks; ++winners) {
            const std::int64_t times = counts[winners];
            if (times != 0) {
                group.emplace_back(winners, times);
            }
        }
    }
    return dealt;
}

// Never destroyed: a luck worker may still be counting while the program ends.
EquityMemo& sharedMemo() {
    static auto* memo = new EquityMemo;
    return *memo;
}

}  // namespace

Result compute(const Spot& spot) { return compute(spot, &sharedMemo()); }

Result compute(const Spot& spot, EquityMemo* memo) {
    Result result;
    result.error = checkSpot(spot);
    if (!result.error.empty()) {
        return result;
    }
    const int handCount = static_cast<int>(spot.hands.size());
    const std::uint32_t everyone = (1u << handCount) - 1;

    // Pots with the same hands share one count; the first "pot" is always every hand, for the
    // percentages.
    std::vector<std::uint32_t> groups{everyone};
    std::vector<std::size_t> groupOfPot;
    for (const Pot& pot : spot.pots) {
        std::size_t g = 0;
        while (g < groups.size() && groups[g] != pot.eligible) {
            ++g;
        }
        if (g == groups.size()) {
            groups.push_back(pot.eligible);
        }
        groupOfPot.push_back(g);
    }

    // How often each set of winners took each group: everything else follows from these counts.
    DealtCounts dealt;
    if (memo == nullptr) {
        dealt = dealOut(spot, groups);
    } else {
        const std::string key = EquityMemo::keyOf(spot.hands, spot.board, spot.dead, groups);
        if (std::optional<DealtCounts> known = memo->find(key)) {
            dealt = std::move(*known);
        } else {
            dealt = dealOut(spot, groups);
            memo->store(key, dealt);
        }
    }
    const std::int64_t boards = dealt.boards;

    result.ok = true;
    result.boards = boards;
    result.hands.resize(static_cast<std::size_t>(handCount));
    for (const auto& [winners, times] : dealt.groups[0]) {
        const int w = std::popcount(winners);
        for (std::uint32_t left = winners; left != 0; left &= left - 1) {
            HandEquity& hand = result.hands[static_cast<std::size_t>(std::countr_zero(left))];
            (w == 1 ? hand.wins : hand.ties) += times;
            hand.shareUnits += times * (kShareUnits / w);
        }
    }

    const long double perBoard = 1.0L / static_cast<long double>(boards);
    std::vector<long double> gross(static_cast<std::size_t>(handCount), 0.0L);
    std::vector<long double> credited(static_cast<std::size_t>(handCount), 0.0L);
    long double fees = 0;
    long double remainders = 0;
    for (std::size_t p = 0; p < spot.pots.size(); ++p) {
        const std::int64_t amount = spot.pots[p].amount;
        for (const auto& [winners, times] : dealt.groups[groupOfPot[p]]) {
            const int w = std::popcount(winners);
            const std::int64_t share = amount / w;
            const std::int64_t fee = spot.fee ? spot.fee(share) : 0;
            fees +=
                static_cast<long double>(times) * static_cast<long double>(w) * static_cast<long double>(fee);
            remainders += static_cast<long double>(times) * static_cast<long double>(amount - share * w);
            for (std::uint32_t left = winners; left != 0; left &= left - 1) {
                const auto h = static_cast<std::size_t>(std::countr_zero(left));
                HandEquity& hand = result.hands[h];
                hand.potShareUnits[p] += times * (kShareUnits / w);
                hand.potWins[p][static_cast<std::size_t>(w - 1)] += times;
                credited[h] += static_cast<long double>(times) * static_cast<long double>(share - fee);
            }
        }
        for (int h = 0; h < handCount; ++h) {
            const auto k = static_cast<std::size_t>(h);
            gross[k] += static_cast<long double>(amount) *
                        static_cast<long double>(result.hands[k].potShareUnits[p]) * perBoard /
                        static_cast<long double>(kShareUnits);
        }
    }
    for (int h = 0; h < handCount; ++h) {
        const auto k = static_cast<std::size_t>(h);
        HandEquity& hand = result.hands[k];
        hand.percent = static_cast<double>(100.0L * static_cast<long double>(hand.shareUnits) * perBoard /
                                           static_cast<long double>(kShareUnits));
        hand.expectedGross = static_cast<double>(gross[k]);
        hand.expectedChips = static_cast<double>(credited[k] * perBoard);
    }
    result.expectedFees = static_cast<double>(fees * perBoard);
    result.expectedRemainders = static_cast<double>(remainders * perBoard);
    return result;
}

}  // namespace equity
