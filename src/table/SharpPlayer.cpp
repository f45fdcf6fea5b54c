/*
 * Chooses a move from what the seat can see. One pass over the seats works out depth, position and
 * the price to call; an opponent's actions and session record become a range, and the equity
 * against those ranges is compared with the pot odds. Before the flop a starting-hand percentile
 * also decides, above all in unraised pots, where no equity is computed. A single random draw per
 * turn settles the mixed choices, and the tests run in order, so the first that applies gives the
 * move and its reason.
 */
#include "table/SharpPlayer.h"

#include <algorithm>
#include <cstddef>

#include "cards/CardCode.h"
#include "engine/UniformRandom.h"
#include "table/SharpEquity.h"

namespace {

using Move = SeatChoice::Move;

// What every decision reads off the view first.
struct Spot {
    const SeatView& view;
    std::int64_t bb = 1;
    std::int64_t toCall = 0;
    std::int64_t stack = 0;      // mine, behind
    std::int64_t effective = 0;  // what the deepest opponent and I can still both put in
    int opponents = 0;           // in the hand
    int behind = 0;              // still to act after me before the flop
    bool inPosition = false;     // last to act after the flop
    double mix = 0;              // this turn's draw for the mixed choices
};

std::size_t at(int seat) { return static_cast<std::size_t>(seat); }

// Steps from first up to seat, wrapping round the table. The second remainder is needed because
// C++ keeps the sign: seat 1 counted from seat 4 at six seats is -3 first, then 3.
int orderFrom(int seat, int first, int seats) { return ((seat - first) % seats + seats) % seats; }

Spot readSpot(const SeatView& view, double mix) {
    // Binds a reference, so the spot must not outlive the view.
    Spot spot{view};
    spot.bb = view.bigBlind;
    spot.toCall = std::min(view.toCall(), view.mine().stack);
    spot.stack = view.mine().stack;
    spot.mix = mix;
    const int preFlopFirst = (view.bigBlindSeat + 1) % view.seats;
    const int myPreFlop = orderFrom(view.me, preFlopFirst, view.seats);
    const int myLater = orderFrom(view.me, (view.button + 1) % view.seats, view.seats);
    std::int64_t deepest = 0;
    spot.inPosition = true;
    for (int seat = 0; seat < view.seats; ++seat) {
        const SeatView::Seat& s = view.seat[at(seat)];
        if (seat == view.me || !s.inHand) {
            continue;
        }
        ++spot.opponents;
        deepest = std::max(deepest, s.stack + s.streetBet - view.mine().streetBet);
        // An all-in opponent still counts for the depth but has no more turns, so he affects
        // neither position nor the seats behind.
        if (s.allIn) {
            continue;
        }
        spot.behind += orderFrom(seat, preFlopFirst, view.seats) > myPreFlop ? 1 : 0;
        spot.inPosition =
            spot.inPosition && orderFrom(seat, (view.button + 1) % view.seats, view.seats) < myLater;
    }
    spot.effective = std::clamp<std::int64_t>(deepest, 0, spot.stack);
    return spot;
}

// Mixes in eight imaginary hands at the prior rate, so a short record moves the read slowly: 4 of
// 8 with a prior of 0.28 gives 6.24 / 16 = 0.39, and no hands give the prior itself.
double rate(int count, int hands, double prior) {
    constexpr double kPriorHands = 8.0;
    return (count + prior * kPriorHands) / (hands + kPriorHands);
}

// The range an opponent's actions this hand put it on, read with what it showed this session.
sharp::Range rangeOf(const SeatView::Seat& s, int street) {
    const OpponentRead& read = s.read;
    sharp::Range range;
    const double vpip = rate(read.vpip, read.hands, 0.28);
    const double pfr = rate(read.pfr, read.hands, 0.14);
    // With no record the shares are 0.28 for a call, 0.14 for one raise and 0.049 for two or more;
    // a seat that did none of these keeps the full range.
    if (s.raises[0] >= 2) {
        range.top = pfr * 0.35;
    } else if (s.raises[0] == 1) {
        range.top = pfr;
    } else if (s.calls[0] > 0) {
        range.top = vpip;
    }
    if (s.shoved && street == 0) {
        range.top = std::max(rate(read.shoves, read.hands, 0.03) * 1.5, 0.03);
    }
    range.top = std::clamp(range.top, 0.02, 1.0);
    // After the flop: a bet keeps its strong hands, its draws, and as much air as it has shown.
    const double aggression = (read.aggressive + 1.0) / (read.aggressive + read.passive + 3.0);
    // The factors of successive streets multiply, so a weak pair that bet flop and turn keeps 0.45
    // * 0.45, about 0.2. A street with neither raise nor call changes nothing. With no record
    // aggression is 1 / 3, which keeps about 0.27 of the level 0 hands.
    for (int later = 1; later <= street; ++later) {
        if (s.raises[at(later)] > 0) {
            const std::array<double, 4> keep{std::clamp(aggression * 0.8, 0.1, 0.8), 0.45, 1.0, 1.0};
            for (std::size_t k = 0; k < 4; ++k) {
                range.keep[k] *= keep[k];
            }
        } else if (s.calls[at(later)] > 0) {
            const std::array<double, 4> keep{vpip > 0.45 ? 0.55 : 0.25, 0.8, 1.0, 1.0};
            for (std::size_t k = 0; k < 4; ++k) {
                range.keep[k] *= keep[k];
            }
        }
    }
    return range;
}

// Equity against the opponents whose ranges count: before the flop those who put chips in of
// their own will (the big blind when nobody did), after it everyone still in.
double equityNow(const Spot& spot, std::uint64_t seed) {
    const SeatView& view = spot.view;
    sharp::EquitySpot es;
    es.hole = view.hole;
    es.board = view.board;
    es.boardCount = view.boardCount;
    for (int seat = 0; seat < view.seats; ++seat) {
        const SeatView::Seat& s = view.seat[at(seat)];
        if (seat == view.me || !s.inHand) {
            continue;
        }
        // Leaves out seats that have neither called nor raised; the big blind is kept even so.
        if (view.street == 0 && s.raises[0] == 0 && s.calls[0] == 0 && seat != view.bigBlindSeat) {
            continue;
        }
        es.opponents.push_back(rangeOf(s, view.street));
    }
    // Without an opponent the equity would come out as 1, so one full range is assumed.
    if (es.opponents.empty()) {
        es.opponents.push_back(sharp::Range{});
    }
    if (es.opponents.size() > 8) {
        es.opponents.resize(8);
    }
    sharp::SampleRandom random(seed);
    return sharp::equity(es, random);
}

SeatChoice choose(Move move, const char* reason) { return {move, 0, reason}; }

// A raise to the street bet `to`, all-in when it would leave too little behind to play on.
SeatChoice raiseTo(const Spot& spot, std::int64_t to, const char* reason) {
    const std::int64_t mineIn = spot.view.mine().streetBet;
    // The target includes chips already in on this street, so the cost is the difference: with
    // 1000 behind and 100 in, a raise to 1000 costs 900 and becomes all-in.
    if (to - mineIn >= spot.stack * 9 / 10 || to - mineIn >= spot.stack) {
        return {Move::AllIn, 0, reason};
    }
    return {Move::Raise, to, reason};
}

// A bet or raise of a fraction of the pot as it stands once the call is in.
SeatChoice potRaise(const Spot& spot, double fraction, const char* reason) {
    // With 300 in the pot, 100 to call and a highest bet of 100, a fraction of 0.75 adds 300 and
    // raises to 400. The addition is at least one big blind.
    const std::int64_t potAfterCall = spot.view.pot + spot.toCall;
    const auto part = static_cast<std::int64_t>(fraction * static_cast<double>(potAfterCall));
    return raiseTo(spot, spot.view.maxBet + std::max(part, spot.bb), reason);
}

// The share of starting hands opened first in, by how many may still act behind.
double openShare(int behind) {
    static constexpr std::array<double, 9> kOpen{0.10, 0.40, 0.48, 0.32, 0.24, 0.19, 0.16, 0.14, 0.13};
    return kOpen[at(std::min(behind, 8))];
}

SeatChoice preFlop(const Spot& spot, std::uint64_t seed) {
    const SeatView& view = spot.view;
    const double share = sharp::startingPercentile(view.hole[0], view.hole[1]);
    const double stackInBlinds = static_cast<double>(spot.effective) / static_cast<double>(spot.bb);
    const bool raised = view.maxBet > spot.bb;
    const bool suited = cards::cardSuit(view.hole[0]) == cards::cardSuit(view.hole[1]);
    const bool pair = cards::cardRank(view.hole[0]) == cards::cardRank(view.hole[1]);
    if (!raised) {
        const double open = openShare(spot.behind);
        // Push or fold. With two seats behind, the share of 0.48 widens to 0.768 at eight blinds
        // or fewer and to 0.6 up to twelve.
        if (stackInBlinds <= 12) {
            if (share <= open * (stackInBlinds <= 8 ? 1.6 : 1.25)) {
                return choose(Move::AllIn, "short stack: all-in with a hand in its pushing range");
            }
            return choose(spot.toCall == 0 ? Move::Check : Move::Fold,
                          "short stack: outside its pushing range");
        }
        int limpers = 0;
        for (int seat = 0; seat < view.seats; ++seat) {
            limpers += seat != view.me && view.seat[at(seat)].calls[0] > 0 ? 1 : 0;
        }
        const auto openTo = static_cast<std::int64_t>(spot.bb * 5 / 2 + spot.bb * limpers);
        if (share <= open) {
            return raiseTo(spot, openTo, "opens with a hand in its range for the position");
        }
        if (share <= open * 1.3 && suited && spot.mix < 0.3) {
            return raiseTo(spot, openTo, "opens a suited hand just outside its range, now and then");
        }
        if (spot.toCall == 0) {
            return choose(Move::Check, "checks its option in the big blind");
        }
        return choose(Move::Fold, "folds a hand outside its range for the position");
    }
    int raises = 0;
    bool allInFacing = false;
    for (int seat = 0; seat < view.seats; ++seat) {
        const SeatView::Seat& s = view.seat[at(seat)];
        if (seat != view.me) {
            raises += s.raises[0];
            allInFacing = allInFacing || (s.inHand && s.allIn && s.streetBet >= view.maxBet);
        }
    }
    const double equity = equityNow(spot, seed);
    const std::int64_t potAfterCall = view.pot + spot.toCall;
    // The price: 100 to call into 300 needs 100 / 400 = 0.25.
    double need = static_cast<double>(spot.toCall) / static_cast<double>(potAfterCall);
    // Decided by equity alone, without the position discount or the implied odds used further
    // down.
    if (allInFacing || spot.toCall >= spot.stack) {
        if (equity >= need) {
            return choose(Move::Call, "calls the all-in: its equity beats the pot odds");
        }
        return choose(Move::Fold, "folds to the all-in: not enough equity for the price");
    }
    const double valueShare = (raises >= 2 ? 0.025 : 0.05) * (view.seats <= 5 ? 1.4 : 1.0);
    if (share <= valueShare) {
        // Three times the highest bet in position, three and a half times out of it: 200 becomes
        // 600 or 700.
        const std::int64_t to = view.maxBet * (spot.inPosition ? 3 : 7) / (spot.inPosition ? 1 : 2);
        return raiseTo(spot, to, "re-raises for value with a premium hand");
    }
    if (raises == 1 && spot.opponents >= 1 && share > 0.12 && share < 0.3 && suited && spot.mix < 0.12) {
        return raiseTo(spot, view.maxBet * 3, "re-raises a suited hand as a bluff, now and then");
    }
    const double realised = spot.inPosition ? 1.0 : 0.85;
    const bool implied = (pair || suited) && stackInBlinds > 30 &&
                         static_cast<double>(spot.toCall) <= 0.08 * static_cast<double>(spot.effective);
    if (implied) {
        need *= 0.75;
    }
    if (equity * realised >= need) {
        return choose(Move::Call,
                      implied ? "calls the raise on implied odds" : "calls the raise on pot odds");
    }
    return choose(Move::Fold, "folds to the raise: its equity is below the price");
}

// How often a bluff of this pot fraction keeps the bettor unexploitable: s / (1 + 2s) of its bets.
double balancedBluff(double fraction) { return fraction / (1.0 + 2.0 * fraction); }

SeatChoice postFlop(const Spot& spot, std::uint64_t seed) {
    const SeatView& view = spot.view;
    const double equity = equityNow(spot, seed);
    const bool nuts = view.street == 3 && sharp::holdsTheNuts(view.hole[0], view.hole[1], view.board.data());
    const sharp::BoardHand hand =
        sharp::boardHand(view.hole[0], view.hole[1], view.board.data(), view.boardCount);
    const double pot = static_cast<double>(view.pot);
    const double stackToPot = static_cast<double>(spot.effective) / std::max(pot, 1.0);
    // Further opponents raise the bar: the value raise below needs 0.8 against one and 0.88
    // against three.
    const int extra = spot.opponents - 1;
    if (spot.toCall > 0) {
        const double need = static_cast<double>(spot.toCall) / (pot + static_cast<double>(spot.toCall));
        const bool canRaise = spot.toCall < spot.stack && spot.effective > spot.toCall;
        if (canRaise && (nuts || equity >= 0.8 + 0.04 * extra)) {
            return potRaise(spot, 0.75, nuts ? "raises with the nuts" : "raises for value");
        }
        if (nuts) {
            return choose(Move::Call, "never folds the nuts");
        }
        if (canRaise && hand.draw && view.street == 1 && spot.opponents == 1 && spot.mix < 0.12) {
            return potRaise(spot, 0.75, "raises a draw as a semi-bluff, now and then");
        }
        // A draw may call below the price while more than a pot is left to win: 0.25 becomes 0.2.
        // The river is excluded, as no card is to come.
        const bool drawing = hand.draw && view.street < 3 && stackToPot > 1.0;
        if (equity >= (drawing ? need * 0.8 : need)) {
            return choose(Move::Call, drawing ? "calls a draw on its pot and implied odds"
                                              : "calls: its equity beats the pot odds");
        }
        return choose(Move::Fold, "folds: its equity is below the pot odds");
    }
    if (nuts || equity >= 0.6 + 0.07 * extra) {
        if (stackToPot < 1.0) {
            return choose(Move::AllIn, "all-in for value with little behind");
        }
        return potRaise(spot, equity > 0.8 ? 0.75 : 0.55,
                        nuts ? "bets the nuts for value" : "bets for value");
    }
    // The tests from here on share one draw. A heads-up draw with a mix of 0.42 is not a
    // semi-bluff but can still become the thin bet below if its equity reaches 0.45.
    if (hand.draw && view.street < 3 && spot.mix < (spot.opponents == 1 ? 0.4 : 0.15)) {
        return potRaise(spot, 0.6, "semi-bluffs a draw");
    }
    if (equity >= 0.45 && spot.opponents <= 2 && spot.mix < 0.45) {
        return potRaise(spot, 0.5, "bets a fair hand thin, for value and protection");
    }
    if (equity < 0.3 && spot.opponents <= 2) {
        // The bluff works as often as the stubbornest opponent folds to bets.
        double folds = 1.0;
        for (int seat = 0; seat < view.seats; ++seat) {
            const SeatView::Seat& s = view.seat[at(seat)];
            if (seat != view.me && s.inHand) {
                // Six imaginary bets at a fold rate of 0.45 steady a short record: 3 folds out of
                // 4 give 5.7 / 10 = 0.57. The minimum keeps the least likely folder.
                folds = std::min(folds, (s.read.foldsToBets + 0.45 * 6) / (s.read.facedBets + 6.0));
            }
        }
        // 0.6 / 2.2 is about 0.27. Opponents folding at 0.45 leave it there, more willing ones
        // lift it by at most a fifth, and stubborn ones shrink it in proportion.
        double bluff = balancedBluff(0.6) * std::min(1.2, folds / 0.45);
        if (view.street == 1 && view.mine().raises[0] > 0) {
            bluff =
                std::max(bluff, 0.5 * std::min(1.2, folds / 0.45));  // the pre-flop raiser's continuation bet
        }
        if (spot.mix < bluff) {
            return potRaise(spot, 0.6, "bluffs at a balanced frequency");
        }
    }
    return choose(Move::Check, "checks: not strong enough to bet");
}

}  // namespace

// The equity samples run on their own generator seeded from the first draw, so a turn takes the
// same amount from the shared one whether or not equity is computed.
SeatChoice SharpPlayer::decide(const SeatView& view, engine::UniformRandom& random) {
    // Two draws a turn, always: the samples' seed and the mixed choices.
    const auto seed = static_cast<std::uint64_t>(random.uniformInt(0, 0x3FFFFFFF));
    const double mix = random.uniformReal();
    const Spot spot = readSpot(view, mix);
    return view.street == 0 ? preFlop(spot, seed) : postFlop(spot, seed);
}
