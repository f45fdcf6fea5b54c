#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/PlayerStats.h"
#include "table/OpponentLevel.h"
#include "table/TableState.h"

namespace Json {
class Value;
}
struct HandOutcome;

// The comparison of opponent levels in a simulated run: each computer seat's result per hand in
// big blinds, filed under its level (the player's seat as a third line), and its play counted
// into the game's statistics figures (VPIP, PFR, went to showdown). TableSimulation feeds it every
// booked action and every settled hand.
class OpponentTally {
public:
    // What one level came to.
    struct Line {
        StatsFigures figures;         // computed as the player's statistics are
        double sum = 0;               // of the per-hand results, in big blinds
        double squares = 0;           // ... and of their squares
        std::int64_t deepHands = 0;   // hands begun with at least kDeepBlinds
        std::int64_t deepShoves = 0;  // ... with an all-in before the flop

        [[nodiscard]] double bbPer100() const;
        // The 95 % confidence interval of bbPer100, from the spread of the per-hand results.
        [[nodiscard]] double halfWidth() const;
    };
    static constexpr double kDeepBlinds = 40.0;

    OpponentTally(OpponentLevel level, const TableConfig& config, std::string otherName)
        : m_level(level), m_config(&config), m_otherName(std::move(otherName)) {}

    // An action the table booked, with the table as it stands after it.
    void booked(const TableState& table, int seat, int action);
    // A settled hand, with the table as it stands at the settlement.
    void settled(const TableState& table, const HandOutcome& outcome);
    // "opponents": one object per line.
    void writeJson(Json::Value& out) const;

    [[nodiscard]] const Line& sharp() const { return m_lines[kSharp]; }
    [[nodiscard]] const Line& other() const { return m_lines[kOther]; }
    [[nodiscard]] const Line& player() const { return m_lines[kPlayer]; }

private:
    static constexpr std::size_t kSharp = 0;
    static constexpr std::size_t kOther = 1;
    static constexpr std::size_t kPlayer = 2;
    struct SeatHand {
        bool vpip = false;
        bool pfr = false;
        int betsAndRaises = 0;
        int calls = 0;
        bool sawFlop = false;
        bool shoved = false;  // all-in before the flop
    };
    [[nodiscard]] std::size_t lineOf(int seat) const;

    OpponentLevel m_level;
    const TableConfig* m_config;
    std::string m_otherName;
    std::array<Line, 3> m_lines{};
    std::array<SeatHand, kMaxSeats> m_hand{};
    std::int64_t m_streetMax = 0;  // the street's highest bet before the action being booked
    int m_street = -1;
    bool m_flopSeen = false;
};
