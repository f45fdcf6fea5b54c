#include "sim/OpponentTally.h"

#include <json/json.h>

#include <cmath>

#include "app/PlayerState.h"
#include "table/BettingRules.h"
#include "table/TableReads.h"
#include "table/TableServices.h"

double OpponentTally::Line::bbPer100() const {
    const auto n = static_cast<double>(figures.hands);
    return n > 0 ? 100.0 * sum / n : 0.0;
}

double OpponentTally::Line::halfWidth() const {
    const auto n = static_cast<double>(figures.hands);
    if (n < 2) {
        return 0.0;
    }
    const double mean = sum / n;
    const double variance = std::max(0.0, (squares - n * mean * mean) / (n - 1));
    return 100.0 * 1.96 * std::sqrt(variance / n);
}

std::size_t OpponentTally::lineOf(int seat) const {
    if (seat == m_config->humanSeat) {
        return kPlayer;
    }
    return seatPlaysSharp(m_level, *m_config, seat) ? kSharp : kOther;
}

void OpponentTally::booked(const TableState& table, int seat, int action) {
    const int street = streetOfState(table.m_nGameState);
    if (street != m_street) {
        m_street = street;
        m_streetMax = street == 0 ? ex_lBigBlindBet : 0;
    }
    if (street >= 1 && !m_flopSeen) {
        // Everyone still in at the flop's first action saw it, the seat acting now too.
        m_flopSeen = true;
        for (int other = 0; other < table.seatCount(); ++other) {
            m_hand[toIndex(other)].sawFlop = isInHand(table, other) || other == seat;
        }
    }
    SeatHand& hand = m_hand[toIndex(seat)];
    const std::int64_t bet = table.m_stBetInfo[toIndex(seat)].lBet;
    const bool puts =
        action == kActionCall || action == kActionRaise || action == kActionBet || action == kActionAllIn;
    if (puts && bet > 0) {
        const bool raises = bet > m_streetMax;
        ++(raises ? hand.betsAndRaises : hand.calls);
        if (street == 0) {
            hand.vpip = true;
            hand.pfr = hand.pfr || raises;
            hand.shoved = hand.shoved || action == kActionAllIn;
        }
    }
    m_streetMax = std::max(m_streetMax, table.m_lMaxBet);
}

void OpponentTally::settled(const TableState& table, const HandOutcome& outcome) {
    const double bigBlind =
        static_cast<double>(outcome.stakeRow >= 0 ? ex_lBetInfo[outcome.stakeRow][1]
                                                  : std::max<std::int64_t>(1, ex_lBigBlindBet));
    for (int seat = 0; seat < m_config->seatCount; ++seat) {
        const auto i = toIndex(seat);
        if (!outcome.dealtIn[i]) {
            continue;
        }
        const SeatHand& hand = m_hand[i];
        Line& line = m_lines[lineOf(seat)];
        const double net = static_cast<double>(outcome.credited[i] - outcome.putIn[i]) / bigBlind;
        line.sum += net;
        line.squares += net * net;
        StatsFigures& f = line.figures;
        ++f.hands;
        f.net += outcome.credited[i] - outcome.putIn[i];
        f.voluntaryPreflop += hand.vpip ? 1 : 0;
        f.raisedPreflop += hand.pfr ? 1 : 0;
        f.betsAndRaises += hand.betsAndRaises;
        f.calls += hand.calls;
        // An all-in before the flop that went to a showdown saw the flop without a flop action.
        const bool stillIn = table.m_nPlayState[i] == 1;
        const bool sawFlop = hand.sawFlop || (outcome.showdown && stillIn && !m_flopSeen);
        f.sawFlop += sawFlop ? 1 : 0;
        f.showdowns += outcome.showdown && stillIn && sawFlop ? 1 : 0;
        if (static_cast<double>(outcome.stacksBefore[i]) >= kDeepBlinds * bigBlind) {
            ++line.deepHands;
            line.deepShoves += hand.shoved ? 1 : 0;
        }
    }
    m_hand = {};
    m_street = -1;
    m_flopSeen = false;
}

void OpponentTally::writeJson(Json::Value& out) const {
    Json::Value all(Json::objectValue);
    const auto write = [&all](const std::string& name, const Line& line) {
        Json::Value v(Json::objectValue);
        const double rate = line.bbPer100();
        const double half = line.halfWidth();
        v["hands"] = Json::Int64(line.figures.hands);
        v["bb_per_100"] = std::round(rate * 100.0) / 100.0;
        v["ci_low"] = std::round((rate - half) * 100.0) / 100.0;
        v["ci_high"] = std::round((rate + half) * 100.0) / 100.0;
        v["vpip"] = std::round(line.figures.vpipPercent() * 10.0) / 10.0;
        v["pfr"] = std::round(line.figures.pfrPercent() * 10.0) / 10.0;
        v["went_to_showdown"] = std::round(line.figures.wtsdPercent() * 10.0) / 10.0;
        v["aggression_factor"] = std::round(line.figures.aggressionFactor() * 100.0) / 100.0;
        v["deep_hands"] = Json::Int64(line.deepHands);
        v["deep_preflop_allin_percent"] = line.deepHands > 0
                                              ? std::round(1000.0 * static_cast<double>(line.deepShoves) /
                                                           static_cast<double>(line.deepHands)) /
                                                    10.0
                                              : 0.0;
        all[name] = v;
    };
    if (m_level != OpponentLevel::Classic) {
        write("sharp", m_lines[kSharp]);
    }
    if (m_level != OpponentLevel::Sharp) {
        write(m_otherName, m_lines[kOther]);
    }
    write("player", m_lines[kPlayer]);
    out["opponents"] = all;
}
