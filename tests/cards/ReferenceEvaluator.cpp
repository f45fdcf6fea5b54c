#include "ReferenceEvaluator.h"

#include <algorithm>
#include <cstring>

#include "cards/CardCode.h"

namespace reference {

namespace {

int rankOf(char code) { return code % 13; }
int strengthOf(char code) { return rankOf(code) == 0 ? 13 : rankOf(code); }

// A list of at most seven cards on the stack (the reference stays cheap under the sanitizers).
struct List {
    char card[7] = {};
    int size = 0;
    void add(char c) { card[size++] = c; }
    [[nodiscard]] const char* begin() const { return card; }
    [[nodiscard]] const char* end() const { return card + size; }
};

// Insertion sort: stable, so cards that compare equal keep their order.
template <typename Before>
void stableSort(char* first, int n, Before before) {
    for (int i = 1; i < n; ++i) {
        const char card = first[i];
        int j = i;
        for (; j > 0 && before(card, first[j - 1]); --j) first[j] = first[j - 1];
        first[j] = card;
    }
}

// Cards of a list ordered strongest first, keeping the sorted order among equals.
List strongestFirst(const List& cards) {
    List ordered = cards;
    stableSort(ordered.card, ordered.size, [](char a, char b) { return strengthOf(a) > strengthOf(b); });
    return ordered;
}

// Strongest rank index (by strength) with at least `need` cards, except `skip`; -1 if none.
int strongestRankWith(const int counts[13], int need, int skip) {
    for (int strength = 13; strength >= 1; --strength) {
        const int rank = strength == 13 ? 0 : strength;
        if (rank != skip && counts[rank] >= need) {
            return rank;
        }
    }
    return -1;
}

}  // namespace

bool runTest(const char* sorted, int m, char* out) {
    if (m <= 4) {
        return false;
    }
    if (rankOf(sorted[0]) == 0 && rankOf(sorted[m - 1]) == 12 && rankOf(sorted[m - 2]) == 11 &&
        rankOf(sorted[m - 3]) == 10 && rankOf(sorted[m - 4]) == 9) {
        const char run[5] = {sorted[0], sorted[m - 1], sorted[m - 2], sorted[m - 3], sorted[m - 4]};
        std::memcpy(out, run, 5);
        return true;
    }
    // Windows of five neighbouring places, from the top down.
    for (int first = (m == 7 ? 2 : m == 6 ? 1 : 0); first >= 0; --first) {
        const int r = rankOf(sorted[first]);
        if (rankOf(sorted[first + 1]) == r + 1 && rankOf(sorted[first + 2]) == r + 2 &&
            rankOf(sorted[first + 3]) == r + 3 && rankOf(sorted[first + 4]) == r + 4) {
            for (int k = 0; k < 5; ++k) {
                out[k] = sorted[first + 4 - k];
            }
            return true;
        }
    }
    return false;
}

char evaluate(const char* input, int count, char* out) {
    // Step 1: seven places, fillers beyond count, the real cards sorted by rank index.
    char work[7];
    for (int i = 0; i < 7; ++i) {
        work[i] = i < count ? input[i] : cards::kNoCard;
    }
    stableSort(work, count, [](char a, char b) { return rankOf(a) < rankOf(b); });
    List sorted;
    for (int i = 0; i < count; ++i) sorted.add(work[i]);
    const int places = std::min(count, 5);
    auto put = [&](const List& chosen) {
        for (int i = 0; i < places && i < chosen.size; ++i) {
            out[i] = chosen.card[i];
        }
    };

    // Step 2.
    int rankCount[13] = {};
    for (char c : sorted) {
        ++rankCount[rankOf(c)];
    }
    int largest = 0;
    int second = 0;
    for (int n : rankCount) {
        if (n > largest) {
            second = largest;
            largest = n;
        } else if (n > second) {
            second = n;
        }
    }

    // Step 3: flush suit and straight flush.
    int flushSuit = -1;
    List suited;
    if (count >= 5) {
        int suitCount[4] = {};
        for (char c : sorted) {
            ++suitCount[c / 13];
        }
        for (int s = 0; s < 4; ++s) {
            if (suitCount[s] >= 5) flushSuit = s;
        }
        if (flushSuit >= 0) {
            for (char c : sorted) {
                if (c / 13 == flushSuit) suited.add(c);
            }
            List run;
            run.size = 5;
            if (runTest(suited.card, suited.size, run.card)) {
                put(run);
                return (rankOf(run.card[0]) == 0 && rankOf(run.card[1]) == 12) ? 9 : 8;
            }
        }
    }

    // Step 4: four of a kind.
    if (count >= 4) {
        for (int rank = 0; rank < 13; ++rank) {
            if (rankCount[rank] != 4) continue;
            List chosen;
            List rest;
            for (char c : sorted) {
                if (rankOf(c) == rank) {
                    chosen.add(c);
                } else {
                    rest.add(c);
                }
            }
            bool aceLeft = false;
            for (char c : rest) {
                if (rankOf(c) == 0 && !aceLeft) {
                    chosen.add(c);
                    aceLeft = true;
                }
            }
            if (!aceLeft && rest.size > 0) chosen.add(rest.card[rest.size - 1]);
            put(chosen);
            return 7;
        }
    }

    // Step 5: full house.
    if (count >= 5 && largest == 3 && second >= 2) {
        const int trips = strongestRankWith(rankCount, 3, -1);
        const int pair = strongestRankWith(rankCount, 2, trips);
        List chosen;
        for (char c : sorted) {
            if (rankOf(c) == trips) chosen.add(c);
        }
        int taken = 0;
        for (char c : sorted) {
            if (rankOf(c) == pair && taken < 2) {
                chosen.add(c);
                ++taken;
            }
        }
        put(chosen);
        return 6;
    }

    // Step 6: flush.
    if (flushSuit >= 0) {
        put(strongestFirst(suited));
        return 5;
    }

    // Step 7: straight on the distinct ranks.
    if (count >= 5) {
        List distinct;
        for (char c : sorted) {
            if (distinct.size == 0 || rankOf(distinct.card[distinct.size - 1]) != rankOf(c)) distinct.add(c);
        }
        List run;
        run.size = 5;
        if (distinct.size >= 5 && runTest(distinct.card, distinct.size, run.card)) {
            put(run);
            return 4;
        }
    }

    // Steps 8-11: groups first, then the strongest others.
    auto groupThenOthers = [&](int firstRank, int secondRank, int othersWanted) {
        List chosen;
        for (int rank : {firstRank, secondRank}) {
            if (rank < 0) continue;
            for (char c : sorted) {
                if (rankOf(c) == rank) chosen.add(c);
            }
        }
        int added = 0;
        for (char c : strongestFirst(sorted)) {
            if (added == othersWanted) break;
            if (rankOf(c) != firstRank && rankOf(c) != secondRank) {
                chosen.add(c);
                ++added;
            }
        }
        put(chosen);
    };
    if (largest == 3) {
        groupThenOthers(strongestRankWith(rankCount, 3, -1), -1, 2);
        return 3;
    }
    int pairRanks = 0;
    for (int n : rankCount) {
        if (n == 2) ++pairRanks;
    }
    if (largest == 2 && pairRanks >= 2) {
        const int high = strongestRankWith(rankCount, 2, -1);
        const int low = strongestRankWith(rankCount, 2, high);
        groupThenOthers(high, low, 1);
        return 2;
    }
    if (largest == 2) {
        groupThenOthers(strongestRankWith(rankCount, 2, -1), -1, 3);
        return 1;
    }
    groupThenOthers(-1, -1, 5);
    return 0;
}

char compare(const _stPokerHand& a, const _stPokerHand& b) {
    if (a.cHand != b.cHand) return a.cHand > b.cHand ? 0 : 1;
    if (a.cHand < 0 || a.cHand > 9) return 2;
    for (int i = 0; i < 5; ++i) {
        const int sa = cards::isCardCode(a.cCard[i]) ? strengthOf(a.cCard[i]) : 0;
        const int sb = cards::isCardCode(b.cCard[i]) ? strengthOf(b.cCard[i]) : 0;
        if (sa != sb) return sa > sb ? 0 : 1;
    }
    return 2;
}

std::optional<std::string> checkAgainstFast(const char* input, int count, _stPokerHand* fastOut,
                                            _stPokerHand* slowOut) {
    constexpr char kUntouched = 77;  // not a card code: shows any place written without reason
    char copy[7];
    std::memcpy(copy, input, static_cast<std::size_t>(count));
    _stPokerHand fast{};
    _stPokerHand slow{};
    std::memset(fast.cCard, kUntouched, 5);
    std::memset(slow.cCard, kUntouched, 5);
    fast.cHand = Get_PokerHands(copy, static_cast<char>(count), fast.cCard);
    slow.cHand = evaluate(input, count, slow.cCard);
    if (fastOut) *fastOut = fast;
    if (slowOut) *slowOut = slow;

    auto describe = [&](const char* what) {
        std::string text = std::string(what) + " for cards";
        for (int i = 0; i < count; ++i) text += ' ' + std::to_string(input[i]);
        text += ": fast " + std::to_string(fast.cHand) + " /";
        for (char c : fast.cCard) text += ' ' + std::to_string(c);
        text += ", reference " + std::to_string(slow.cHand) + " /";
        for (char c : slow.cCard) text += ' ' + std::to_string(c);
        return text;
    };

    if (std::memcmp(copy, input, static_cast<std::size_t>(count)) != 0) return describe("input changed");
    if (fast.cHand != slow.cHand) return describe("category differs");
    const int places = std::min(count, 5);
    for (int i = 0; i < 5; ++i) {
        if (i >= places) {
            if (fast.cCard[i] != kUntouched) return describe("unwritten place touched");
            continue;
        }
        const char c = fast.cCard[i];
        if (std::find(input, input + count, c) == input + count) return describe("card not in the input");
        if (std::find(fast.cCard, fast.cCard + i, c) != fast.cCard + i) return describe("card written twice");
        if (strengthOf(c) != strengthOf(slow.cCard[i])) return describe("ranks differ");
    }
    const bool flush = fast.cHand == 5 || fast.cHand == 8 || fast.cHand == 9;
    if (flush && std::memcmp(fast.cCard, slow.cCard, 5) != 0) return describe("flush cards differ");
    return std::nullopt;
}

}  // namespace reference
