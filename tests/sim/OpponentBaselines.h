#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/UniformRandom.h"
#include "table/SeatView.h"
#include "table/SharpEquity.h"

// Two simple opponents for measuring the Sharp level against, the tests' only.

// Calls every bet, never bets or raises, never folds.
class CallingStation : public SeatPolicy {
public:
    SeatChoice decide(const SeatView& view, engine::UniformRandom&) override {
        return {view.toCall() > 0 ? SeatChoice::Move::Call : SeatChoice::Move::Check, 0, "calls"};
    }
};

// Equity against a random hand for every opponent still in, held against the pot odds: raises the
// pot well above them, calls at them, folds below.
class PotOddsPlayer : public SeatPolicy {
public:
    SeatChoice decide(const SeatView& view, engine::UniformRandom& random) override {
        sharp::EquitySpot spot;
        spot.hole = view.hole;
        spot.board = view.board;
        spot.boardCount = view.boardCount;
        for (int seat = 0; seat < view.seats; ++seat) {
            if (seat != view.me && view.seat[static_cast<std::size_t>(seat)].inHand &&
                spot.opponents.size() < 8) {
                spot.opponents.push_back(sharp::Range{});
            }
        }
        sharp::SampleRandom samples(static_cast<std::uint64_t>(random.uniformInt(0, 0x3FFFFFFF)));
        const double equity = spot.opponents.empty() ? 1.0 : sharp::equity(spot, samples);
        const auto toCall = static_cast<double>(view.toCall());
        const double pot = static_cast<double>(view.pot);
        const double need = toCall / (pot + toCall);
        const double fair = 1.0 / static_cast<double>(spot.opponents.size() + 1);
        if (equity >= std::max(need, fair) + 0.2) {
            return {SeatChoice::Move::Raise, view.maxBet + static_cast<std::int64_t>(pot + toCall), "raises"};
        }
        if (toCall == 0) {
            return {SeatChoice::Move::Check, 0, "checks"};
        }
        return {equity >= need ? SeatChoice::Move::Call : SeatChoice::Move::Fold, 0, "by pot odds"};
    }
};
