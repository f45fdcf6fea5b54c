/*
 * Estimates how strong two hole cards are: as a starting hand, on a given board, and as a share of
 * the pot against assumed opponent ranges. A table built on first use ranks the starting hands by
 * points and gives each two-card combination an index and a percentile. The equity calculation
 * turns an opponent's range into running weight sums over those indices, then either enumerates
 * the combinations or samples hands and boards. Card codes double as bit positions in the masks of
 * cards already in use.
 */
#include "table/SharpEquity.h"

#include <algorithm>
#include <cstddef>

#include "cards/CardCode.h"
#include "cards/HandRank.h"

namespace sharp {
namespace {

// Two cards out of 52 without regard to order: 52 * 51 / 2.
constexpr int kCombos = 1326;

struct Combo {
    char a = 0;
    char b = 0;
};

// A points count of two cards (strengths 1 deuce ... 13 ace): the high card, doubled for a pair,
// more for suits, less for gaps between the two, a little more for small connected cards.
double startingPoints(int high, int low, bool suited) {
    const auto cardPoints = [](int strength) {
        switch (strength) {
            case 13:
                return 10.0;
            case 12:
                return 8.0;
            case 11:
                return 7.0;
            case 10:
                return 6.0;
            default:
                // A deuce (strength 1) counts 1 and a ten (strength 9) counts 5.
                return (strength + 1) / 2.0;
        }
    };
    if (high == low) {
        // Small pairs are lifted to 5 points: deuces would otherwise get 2, while aces get 20.
        return std::max(5.0, 2.0 * cardPoints(high));
    }
    double points = cardPoints(high) + (suited ? 2.0 : 0.0);
    const int gap = high - low - 1;
    points -= gap == 0 ? 0 : gap == 1 ? 1 : gap == 2 ? 2 : gap == 3 ? 4 : 5;
    // Only hands up to a jack high get this point. Suited seven-five comes to 3.5 + 2 - 1 + 1 =
    // 5.5.
    if (gap <= 1 && high < 11) {
        points += 1.0;
    }
    return points;
}

struct Tables {
    std::array<Combo, kCombos> combos{};
    std::array<double, kCombos> percentile{};
    // By [high strength][low strength][suited].
    std::array<std::array<std::array<double, 2>, 14>, 14> byClass{};
};

// Requires two different cards; their order does not matter. (0, 1) gives 0, (1, 2) gives 1 * 102
// / 2 = 51 and (50, 51) gives 1325, so the results fill the table without gaps.
std::size_t comboIndexOf(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    // Pairs (a, b) with a < b in order: a's row starts after the rows of every smaller card.
    return static_cast<std::size_t>(a * (103 - a) / 2 + (b - a - 1));
}

// Takes the tables as a parameter because it also runs while they are being built; calling
// tables() from there would re-enter the initialisation of the same static.
double classPercentile(const Tables& t, char first, char second) {
    int high = cards::cardStrength(first);
    int low = cards::cardStrength(second);
    if (high < low) {
        std::swap(high, low);
    }
    const bool suited = cards::cardSuit(first) == cards::cardSuit(second) && high != low;
    return t.byClass[static_cast<std::size_t>(high)][static_cast<std::size_t>(low)][suited ? 1 : 0];
}

const Tables& tables() {
    static const Tables built = [] {
        Tables t;
        struct Class {
            int high;
            int low;
            bool suited;
            double points;
            int combos;
        };
        std::vector<Class> classes;
        for (int high = 1; high <= 13; ++high) {
            for (int low = 1; low <= high; ++low) {
                for (int suited = 0; suited < 2; ++suited) {
                    if (high == low && suited == 1) {
                        continue;
                    }
                    // Ways to deal the class: 6 for a pair, 4 suited, 12 offsuit. Over the 169
                    // classes they add up to 1326.
                    const int combos = high == low ? 6 : suited == 1 ? 4 : 12;
                    classes.push_back(
                        {high, low, suited == 1, startingPoints(high, low, suited == 1), combos});
                }
            }
        }
        // Best class first; equal points are settled by the higher card, then by the lower one, so
        // the order is fully determined.
        std::stable_sort(classes.begin(), classes.end(), [](const Class& x, const Class& y) {
            if (x.points != y.points) {
                return x.points > y.points;
            }
            return x.high != y.high ? x.high > y.high : x.low > y.low;
        });
        int seen = 0;
        for (const Class& c : classes) {
            // The class itself is counted in, so aces get 6 / 1326, about 0.0045, kings 12 / 1326,
            // and the last class exactly 1.
            seen += c.combos;
            t.byClass[static_cast<std::size_t>(c.high)][static_cast<std::size_t>(c.low)][c.suited ? 1 : 0] =
                seen / static_cast<double>(kCombos);
        }
        // Runs after byClass is complete, since each combination copies the percentile of its
        // class.
        for (int a = 0; a < cards::kCardCount; ++a) {
            for (int b = a + 1; b < cards::kCardCount; ++b) {
                const std::size_t i = comboIndexOf(a, b);
                t.combos[i] = {static_cast<char>(a), static_cast<char>(b)};
                t.percentile[i] = classPercentile(t, static_cast<char>(a), static_cast<char>(b));
            }
        }
        return t;
    }();
    return built;
}

cards::RankedCards setOf(const char* codes, int count) {
    cards::RankedCards set;
    for (int i = 0; i < count; ++i) {
        set += cards::RankedCards::card(codes[i]);
    }
    return set;
}

// The board's own category from its rank counts (and, with five cards, from the evaluator).
int boardCategory(const char* board, int count) {
    if (count == 5) {
        return cards::handRankCategory(cards::handRank(board, 5));
    }
    // Three or four cards cannot hold a straight, a flush or a full house, so counting equal ranks
    // is enough.
    std::array<int, 14> counts{};
    for (int i = 0; i < count; ++i) {
        ++counts[static_cast<std::size_t>(cards::cardStrength(board[i]))];
    }
    int pairs = 0;
    int most = 0;
    for (const int c : counts) {
        pairs += c >= 2 ? 1 : 0;
        most = std::max(most, c);
    }
    return most == 4 ? 7 : most == 3 ? 3 : pairs >= 2 ? 2 : pairs;
}

bool hasDraw(char first, char second, const char* board, int count) {
    std::array<int, 4> suits{};
    std::array<bool, 4> holeSuit{};
    unsigned ranks = 0;
    unsigned holeRanks = 0;
    const auto add = [&](char code, bool hole) {
        const int suit = cards::cardSuit(code);
        ++suits[static_cast<std::size_t>(suit)];
        const int strength = cards::cardStrength(code);
        const unsigned bits = (1u << strength) | (strength == 13 ? 1u : 0u);  // the ace also plays low
        ranks |= bits;
        if (hole) {
            holeSuit[static_cast<std::size_t>(suit)] = true;
            holeRanks |= bits;
        }
    };
    add(first, true);
    add(second, true);
    for (int i = 0; i < count; ++i) {
        add(board[i], false);
    }
    for (std::size_t s = 0; s < 4; ++s) {
        // Exactly four, at least one of them from the hand: five would be a finished flush, and
        // four on the board alone belong to everyone.
        if (suits[s] == 4 && holeSuit[s]) {
            return true;
        }
    }
    // Four in a row that a card at either end completes.
    for (int low = 1; low + 3 <= 12; ++low) {
        // The windows run from deuce-five to ten-king. Ace-four and jack-ace are left out, as a
        // card could complete them at one end only.
        const unsigned window = 0xFu << low;
        if ((ranks & window) == window && (holeRanks & window) != 0) {
            return true;
        }
    }
    return false;
}

// The weight of each starting hand in one opponent's range on this board.
void weights(const Range& range, const std::array<int, kCombos>& keepIndex,
             std::array<double, kCombos>& out) {
    const Tables& t = tables();
    // The floor keeps a very tight read from emptying the range: 0.02 still leaves aces, kings,
    // queens and suited ace-king, 22 combinations before known cards are removed.
    const double top = std::max(range.top, 0.02);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCombos); ++i) {
        const int k = keepIndex[i];
        out[i] = k < 0 || t.percentile[i] > top ? 0.0 : range.keep[static_cast<std::size_t>(k)];
    }
}

}  // namespace

double startingPercentile(char first, char second) { return classPercentile(tables(), first, second); }

BoardHand boardHand(char first, char second, const char* board, int boardCount) {
    BoardHand hand;
    if (boardCount < 3) {
        return hand;
    }
    std::array<char, 7> all{first, second};
    std::copy(board, board + boardCount, all.begin() + 2);
    const int mine = cards::handRankCategory(cards::handRank(all.data(), 2 + boardCount));
    const int own = boardCategory(board, boardCount);
    // Set before the early return below, so a hand of level 3 can carry a draw too. From a
    // straight up (category 4) nothing counts as a draw.
    hand.draw = boardCount < 5 && mine < 4 && hasDraw(first, second, board, boardCount);
    // The hole cards must improve on what the board offers everyone. King-eight on K-8-7 is level
    // 3; seven-deuce on K-K-7 also makes two pair, but one pair is the board's own, so it falls
    // through to level 1.
    if (mine > own && (mine >= 3 || (mine == 2 && own == 0))) {
        hand.level = 3;
        return hand;
    }
    int topBoard = 0;
    bool paired = false;
    const int a = cards::cardStrength(first);
    const int b = cards::cardStrength(second);
    for (int i = 0; i < boardCount; ++i) {
        const int s = cards::cardStrength(board[i]);
        topBoard = std::max(topBoard, s);
        paired = paired || s == a || s == b;
    }
    if ((a == b && a > topBoard) || a == topBoard || b == topBoard) {
        hand.level = 2;
    } else if (paired || a == b) {
        hand.level = 1;
    }
    return hand;
}

// Needs 1 to 8 opponents, since held has eight slots, and no card twice among hand and board. The
// exact river case does not touch the generator.
double equity(const EquitySpot& spot, SampleRandom& random) {
    const Tables& t = tables();
    std::uint64_t known = 0;
    const auto bit = [](char code) { return std::uint64_t{1} << static_cast<unsigned>(code); };
    known |= bit(spot.hole[0]) | bit(spot.hole[1]);
    for (int i = 0; i < spot.boardCount; ++i) {
        known |= bit(spot.board[static_cast<std::size_t>(i)]);
    }
    // Each starting hand's board level once, shared by every opponent's range.
    std::array<int, kCombos> keepIndex{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCombos); ++i) {
        const Combo c = t.combos[i];
        if ((known & (bit(c.a) | bit(c.b))) != 0) {
            keepIndex[i] = -1;
            continue;
        }
        // Before the flop boardHand returns level 0 for everything, so a range is then weighted by
        // keep[0] alone.
        const BoardHand h = boardHand(c.a, c.b, spot.board.data(), spot.boardCount);
        keepIndex[i] = h.draw ? std::max(h.level, 2) : h.level;
    }
    const std::size_t opponents = spot.opponents.size();
    std::vector<std::array<double, kCombos>> cumulative(opponents);
    for (std::size_t o = 0; o < opponents; ++o) {
        weights(spot.opponents[o], keepIndex, cumulative[o]);
        double sum = 0;
        for (double& w : cumulative[o]) {
            sum += w;
            // Running sums: weights 0, 1, 0.5 become 0, 1, 1.5, and the last entry is the range's
            // total weight.
            w = sum;
        }
        if (sum <= 0) {
            // A read that leaves nothing: any hand it could hold.
            for (std::size_t i = 0; i < static_cast<std::size_t>(kCombos); ++i) {
                sum += keepIndex[i] < 0 ? 0.0 : 1.0;
                cumulative[o][i] = sum;
            }
        }
    }
    const cards::RankedCards mineSet = setOf(spot.hole.data(), 2);
    const cards::RankedCards boardSet = setOf(spot.board.data(), spot.boardCount);

    if (opponents == 1 && spot.boardCount == 5) {
        const cards::HandRank mine = (mineSet + boardSet).rank();
        double share = 0;
        double total = 0;
        double previous = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kCombos); ++i) {
            const double w = cumulative[0][i] - previous;
            previous = cumulative[0][i];
            if (w <= 0) {
                continue;
            }
            const Combo c = t.combos[i];
            const cards::HandRank theirs =
                (boardSet + cards::RankedCards::card(c.a) + cards::RankedCards::card(c.b)).rank();
            share += w * (mine > theirs ? 1.0 : mine == theirs ? 0.5 : 0.0);
            total += w;
        }
        // With no weight at all there is nothing to divide by, so an even share is returned.
        return total > 0 ? share / total : 0.5;
    }

    double won = 0;
    std::array<Combo, 8> held{};
    for (int sample = 0; sample < kEquitySamples; ++sample) {
        std::uint64_t used = known;
        for (std::size_t o = 0; o < opponents; ++o) {
            const std::array<double, kCombos>& cum = cumulative[o];
            Combo pick{};
            // Redraws until the pick shares no card with the hands already dealt in this sample;
            // 64 tries bound the loop when ranges overlap heavily.
            for (int attempt = 0; attempt < 64; ++attempt) {
                const double x = random.unit() * cum.back();
                // Finds the first sum above x: with sums 0, 1, 1.5 a draw of 1.2 gives index 2 and
                // a draw of 0 gives index 1, so a combination of weight 0 is passed over.
                const auto at = std::upper_bound(cum.begin(), cum.end(), x) - cum.begin();
                pick = t.combos[static_cast<std::size_t>(std::min<std::ptrdiff_t>(at, kCombos - 1))];
                if ((used & (bit(pick.a) | bit(pick.b))) == 0) {
                    break;
                }
            }
            if ((used & (bit(pick.a) | bit(pick.b))) != 0) {
                // Crowded by the other hands: any two cards left.
                do {
                    pick.a = static_cast<char>(random.below(cards::kCardCount));
                } while ((used & bit(pick.a)) != 0);
                // Marked before the second card is drawn so that the two cannot be the same.
                used |= bit(pick.a);
                do {
                    pick.b = static_cast<char>(random.below(cards::kCardCount));
                } while ((used & bit(pick.b)) != 0);
            }
            used |= bit(pick.a) | bit(pick.b);
            held[o] = pick;
        }
        cards::RankedCards full = boardSet;
        for (int i = spot.boardCount; i < 5; ++i) {
            char code = 0;
            do {
                code = static_cast<char>(random.below(cards::kCardCount));
            } while ((used & bit(code)) != 0);
            used |= bit(code);
            full += cards::RankedCards::card(code);
        }
        const cards::HandRank mine = (full + mineSet).rank();
        int ties = 0;
        bool beaten = false;
        for (std::size_t o = 0; o < opponents && !beaten; ++o) {
            const cards::HandRank theirs =
                (full + cards::RankedCards::card(held[o].a) + cards::RankedCards::card(held[o].b)).rank();
            beaten = theirs > mine;
            ties += theirs == mine ? 1 : 0;
        }
        if (!beaten) {
            // A tie splits the pot: two opponents with an equal hand leave a third.
            won += 1.0 / (1 + ties);
        }
    }
    return won / kEquitySamples;
}

// Expects five board cards. It tests the combinations free of known cards whatever the opponents'
// ranges are; a hand that merely ties does not disprove the nuts.
bool holdsTheNuts(char first, char second, const char* board) {
    const Tables& t = tables();
    const cards::RankedCards boardSet = setOf(board, 5);
    const cards::HandRank mine =
        (boardSet + cards::RankedCards::card(first) + cards::RankedCards::card(second)).rank();
    std::uint64_t known = (std::uint64_t{1} << static_cast<unsigned>(first)) |
                          (std::uint64_t{1} << static_cast<unsigned>(second));
    for (int i = 0; i < 5; ++i) {
        known |= std::uint64_t{1} << static_cast<unsigned>(board[i]);
    }
    for (const Combo& c : t.combos) {
        const std::uint64_t both = (std::uint64_t{1} << static_cast<unsigned>(c.a)) |
                                   (std::uint64_t{1} << static_cast<unsigned>(c.b));
        if ((known & both) == 0 &&
            (boardSet + cards::RankedCards::card(c.a) + cards::RankedCards::card(c.b)).rank() > mine) {
            return false;
        }
    }
    return true;
}

}  // namespace sharp
