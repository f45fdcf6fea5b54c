// What one Sharp decision costs at the nine-seat table: the costliest spots are the ones with the
// most opponents still in, whose ranges the equity samples (every seat in after the flop, and a
// raise called all round before it). Each must stay under 2 ms.
#include <benchmark/benchmark.h>

#include "engine/MtUniformRandom.h"
#include "table/SharpPlayer.h"

namespace {

// Nine seats, seat 4 to act, every other seat still in with a bet or a call on each street so far.
SeatView nineWay(int street) {
    SeatView view;
    view.seats = 9;
    view.me = 4;
    view.button = 0;
    view.bigBlindSeat = 2;
    view.hole = {13 + 0, 26 + 12};  // ace of diamonds, king of hearts
    view.street = street;
    view.boardCount = street == 0 ? 0 : street + 2;
    const char board[5] = {2, 16, 30, 44, 7};
    for (int i = 0; i < view.boardCount; ++i) {
        view.board[static_cast<std::size_t>(i)] = board[i];
    }
    view.bigBlind = 100;
    view.pot = 2400;
    view.maxBet = street == 0 ? 300 : 200;
    view.lastRaise = 200;
    view.streetOpened = true;
    for (int seat = 0; seat < 9; ++seat) {
        SeatView::Seat& s = view.seat[static_cast<std::size_t>(seat)];
        s.dealtIn = true;
        s.inHand = true;
        s.stack = 10000;
        s.streetBet = seat == 4 ? 0 : view.maxBet;
        for (int before = 0; before <= street; ++before) {
            s.raises[static_cast<std::size_t>(before)] = seat == 3 ? 1 : 0;
            s.calls[static_cast<std::size_t>(before)] = seat == 3 ? 0 : 1;
        }
        s.read.hands = 40;
        s.read.vpip = 20;
        s.read.pfr = 8;
    }
    return view;
}

void BM_SharpDecisionNineWay(benchmark::State& state) {
    const SeatView view = nineWay(static_cast<int>(state.range(0)));
    engine::MtUniformRandom random(3);
    SharpPlayer sharp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sharp.decide(view, random));
    }
}
BENCHMARK(BM_SharpDecisionNineWay)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
