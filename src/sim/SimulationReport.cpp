#include "sim/SimulationReport.h"

#include <json/json.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "table/TableServices.h"

namespace {

// A line "Key:   54321 kB" of /proc/self/status in megabytes, or -1.
double statusMb(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) {
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
        }
    }
    return -1;
}

}  // namespace

namespace process_figures {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The kernel's high-water mark, which getrusage updates only now and then.
double peakRssMb() {
    if (const double peak = statusMb("VmHWM:"); peak >= 0) {
        return peak;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double residentMb() {
    const double now = statusMb("VmRSS:");
    return now >= 0 ? now : peakRssMb();
}

}  // namespace process_figures

void countHand(SimulationReport& report, const HandOutcome& outcome) {
    ++report.hands;
    report.showdowns += outcome.showdown ? 1 : 0;
    report.foldWins += outcome.foldWin ? 1 : 0;
    report.splitPots += outcome.splitPots;
    report.sidePots += outcome.sidePots;
    report.timeouts += outcome.userTimedOut ? 1 : 0;
    report.fees += outcome.fees;
    report.lostRemainders += outcome.lostRemainders;
    report.allinShowdowns += outcome.allinShowdown ? 1 : 0;
    report.userAllins += outcome.userInAllin ? 1 : 0;
    report.countedHands += outcome.userTimedOut ? 0 : 1;
    report.miniGames += outcome.miniGames;
    report.miniGamePrizes += outcome.miniGamePrizes;
}

std::string SimulationReport::toJson(const OpponentTally* opponents) const {
    Json::Value out(Json::objectValue);
    out["hands"] = Json::Int64(hands);
    out["showdowns"] = Json::Int64(showdowns);
    out["fold_wins"] = Json::Int64(foldWins);
    out["split_pots"] = Json::Int64(splitPots);
    out["side_pots"] = Json::Int64(sidePots);
    out["busts"] = Json::Int64(busts);
    out["timeouts"] = Json::Int64(timeouts);
    out["fees"] = Json::Int64(fees);
    out["lost_remainders"] = Json::Int64(lostRemainders);
    out["conservation_violations"] = Json::Int64(violations.conservation);
    out["negative_stacks"] = Json::Int64(violations.negativeStacks);
    out["empty_seats_dealt"] = Json::Int64(violations.emptySeatsDealt);
    out["awards_without_stake"] = Json::Int64(violations.awardsWithoutStake);
    out["endless_streets"] = Json::Int64(violations.endlessStreets);
    out["allin_luck_violations"] = Json::Int64(violations.allinLuck);
    out["allin_showdowns"] = Json::Int64(allinShowdowns);
    out["user_allins"] = Json::Int64(userAllins);
    out["user_luck_chips"] = userLuckChips;
    out["user_luck_big_blinds"] = userLuckBigBlinds;
    out["most_turns_in_a_street"] = mostTurnsInAStreet;
    out["free_chips"] = Json::Int64(freeChips);
    out["purchases"] = Json::Int64(purchases);
    out["purchased_chips"] = Json::Int64(purchasedChips);
    out["stake_row"] = stakeRow;
    out["tables_opened"] = Json::Int64(tablesOpened);
    out["tables_below_stake_row"] = Json::Int64(tablesBelowStakeRow);
    out["tables_left"] = Json::Int64(tablesLeft);
    out["counted_hands"] = Json::Int64(countedHands);
    out["mini_games"] = Json::Int64(miniGames);
    out["mini_games_due"] = Json::Int64(miniGamesDue);
    out["mini_game_prizes"] = Json::Int64(miniGamePrizes);
    out["pause_opened"] = Json::Int64(pauseOpened);
    out["hand_log_opened"] = Json::Int64(handLogOpened);
    if (standardRaises) {
        out["covered_raises"] = Json::Int64(coveredRaises);
    }
    out["frames"] = Json::Int64(frames);
    if (aidsOn) {
        out["top_ups"] = Json::Int64(topUps);
    }
    out["cpu_seconds"] = std::round(cpuSeconds * 1000.0) / 1000.0;
    out["hands_per_cpu_second"] =
        cpuSeconds > 0 ? std::round(static_cast<double>(hands) / cpuSeconds * 10.0) / 10.0 : 0.0;
    out["cpu_ms_per_frame"] =
        frames > 0 ? std::round(cpuSeconds * 1e6 / static_cast<double>(frames) * 10.0) / 10000.0 : 0.0;
    out["peak_rss_mb"] = std::round(peakRssMb * 10.0) / 10.0;
    out["rss_mb_early"] = std::round(rssEarlyMb * 10.0) / 10.0;
    out["rss_mb_half"] = std::round(rssHalfMb * 10.0) / 10.0;
    out["rss_mb_end"] = std::round(rssEndMb * 10.0) / 10.0;
    if (opponents != nullptr) {
        opponents->writeJson(out);
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["precision"] = 6;
    return Json::writeString(builder, out) + "\n";
}
