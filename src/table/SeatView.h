#pragma once

#include <array>
#include <cstdint>

#include "table/TableConfig.h"

namespace engine {
class UniformRandom;
}

// What a computer seat saw of one opponent this session, counted from the table's actions.
struct OpponentRead {
    int hands = 0;        // hands it was dealt in
    int vpip = 0;         // ... in which it put chips in before the flop of its own will
    int pfr = 0;          // ... in which it raised before the flop
    int shoves = 0;       // ... in which it went all-in before the flop
    int aggressive = 0;   // bets, raises and all-ins after the flop
    int passive = 0;      // checks and calls after the flop
    int facedBets = 0;    // turns after the flop with chips to call
    int foldsToBets = 0;  // ... that it folded
};

// Everything one computer seat may know when it acts: the public state of the table, this hand's
// actions, what it saw of each opponent, and its own two cards. No deck, no other hole cards.
struct SeatView {
    struct Seat {
        bool dealtIn = false;  // someone sits there and holds cards this hand
        bool inHand = false;   // dealt in and not folded
        bool allIn = false;
        std::int64_t stack = 0;      // chips behind
        std::int64_t streetBet = 0;  // chips put in on this street
        // This hand's own-will actions by street (0 pre-flop ... 3 river).
        std::array<std::uint8_t, 4> raises{};  // bets, raises and all-ins
        std::array<std::uint8_t, 4> calls{};
        bool shoved = false;  // went all-in this hand
        OpponentRead read;
    };

    int seats = 0;
    int me = 0;
    int button = 0;
    int bigBlindSeat = 0;
    std::array<char, 2> hole{};
    std::array<char, 5> board{};
    int boardCount = 0;          // 0, 3, 4 or 5
    int street = 0;              // 0 pre-flop, 1 flop, 2 turn, 3 river
    std::int64_t pot = 0;        // everything in the middle, this street's bets included
    std::int64_t maxBet = 0;     // the street's highest bet
    std::int64_t lastRaise = 0;  // the street's largest raise over the bet before it
    std::int64_t bigBlind = 0;
    bool streetOpened = false;  // someone checked, called, bet or raised on this street
    std::array<Seat, kMaxSeats> seat{};

    [[nodiscard]] const Seat& mine() const { return seat[static_cast<std::size_t>(me)]; }
    [[nodiscard]] std::int64_t toCall() const {
        const std::int64_t owed = maxBet - mine().streetBet;
        return owed > 0 ? owed : 0;
    }
};

// What a seat chooses; the table turns it into a legal action of its own rules.
struct SeatChoice {
    enum class Move { Fold, Check, Call, Raise, AllIn };
    Move move = Move::Fold;
    std::int64_t raiseTo = 0;  // Raise: the street bet to reach
    const char* reason = "";   // why, in a few words (tests and diagnostics)
};

// A way of choosing a computer seat's action from its view, drawing only from the table's
// generator. The Sharp player is one; the tests' baselines are others.
class SeatPolicy {
public:
    virtual ~SeatPolicy() = default;
    [[nodiscard]] virtual SeatChoice decide(const SeatView& view, engine::UniformRandom& random) = 0;
};
