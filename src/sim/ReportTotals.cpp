#include "sim/ReportTotals.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/FileSystem.h"

namespace {

// The report's counts by their JSON names; each is added up over the runs.
struct CountField {
    const char* name;
    long long SimulationReport::*member;
};

constexpr CountField kCounts[] = {
    {"hands", &SimulationReport::hands},
    {"showdowns", &SimulationReport::showdowns},
    {"fold_wins", &SimulationReport::foldWins},
    {"split_pots", &SimulationReport::splitPots},
    {"side_pots", &SimulationReport::sidePots},
    {"busts", &SimulationReport::busts},
    {"timeouts", &SimulationReport::timeouts},
    {"fees", &SimulationReport::fees},
    {"lost_remainders", &SimulationReport::lostRemainders},
    {"allin_showdowns", &SimulationReport::allinShowdowns},
    {"user_allins", &SimulationReport::userAllins},
    {"free_chips", &SimulationReport::freeChips},
    {"purchases", &SimulationReport::purchases},
    {"purchased_chips", &SimulationReport::purchasedChips},
    {"tables_opened", &SimulationReport::tablesOpened},
    {"tables_below_stake_row", &SimulationReport::tablesBelowStakeRow},
    {"tables_left", &SimulationReport::tablesLeft},
    {"counted_hands", &SimulationReport::countedHands},
    {"mini_games", &SimulationReport::miniGames},
    {"mini_games_due", &SimulationReport::miniGamesDue},
    {"mini_game_prizes", &SimulationReport::miniGamePrizes},
    {"pause_opened", &SimulationReport::pauseOpened},
    {"hand_log_opened", &SimulationReport::handLogOpened},
    {"frames", &SimulationReport::frames},
};

struct ViolationField {
    const char* name;
    long long BooksViolations::*member;
};

constexpr ViolationField kViolations[] = {
    {"conservation_violations", &BooksViolations::conservation},
    {"negative_stacks", &BooksViolations::negativeStacks},
    {"empty_seats_dealt", &BooksViolations::emptySeatsDealt},
    {"awards_without_stake", &BooksViolations::awardsWithoutStake},
    {"endless_streets", &BooksViolations::endlessStreets},
    {"allin_luck_violations", &BooksViolations::allinLuck},
};

constexpr const char* kMeasures[] = {"cpu_seconds", "peak_rss_mb", "rss_mb_early", "rss_mb_half",
                                     "rss_mb_end"};

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

bool readReport(const std::string& json, SimulationReport& report, std::string& error) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseError;
    bool parsed = false;
    try {
        parsed = reader->parse(json.data(), json.data() + json.size(), &root, &parseError);
    } catch (const Json::Exception&) {
        // The reader throws rather than fails past its nesting limit.
        parsed = false;
    }
    if (!parsed || !root.isObject()) {
        error = "not a JSON object";
        return false;
    }
    SimulationReport read;
    const auto whole = [&root, &error](const char* name, long long& target) {
        const Json::Value& value = root[name];
        if (!value.isInt64()) {
            error = std::string("no whole number \"") + name + "\"";
            return false;
        }
        target = value.asInt64();
        return true;
    };
    for (const CountField& field : kCounts) {
        if (!whole(field.name, read.*field.member)) {
            return false;
        }
    }
    for (const ViolationField& field : kViolations) {
        if (!whole(field.name, read.violations.*field.member)) {
            return false;
        }
    }
    double* const measures[] = {&read.cpuSeconds, &read.peakRssMb, &read.rssEarlyMb, &read.rssHalfMb,
                                &read.rssEndMb};
    for (std::size_t i = 0; i < std::size(kMeasures); ++i) {
        const Json::Value& value = root[kMeasures[i]];
        if (!value.isNumeric()) {
            error = std::string("no number \"") + kMeasures[i] + "\"";
            return false;
        }
        *measures[i] = value.asDouble();
    }
    read.stakeRow = root["stake_row"].isInt() ? root["stake_row"].asInt() : 0;
    read.mostTurnsInAStreet =
        root["most_turns_in_a_street"].isInt() ? root["most_turns_in_a_street"].asInt() : 0;
    report = read;
    return true;
}

void ReportTotals::add(const SimulationReport& report) {
    ++runs;
    for (const CountField& field : kCounts) {
        sum.*field.member += report.*field.member;
    }
    for (const ViolationField& field : kViolations) {
        sum.violations.*field.member += report.violations.*field.member;
    }
    sum.cpuSeconds += report.cpuSeconds;
    sum.peakRssMb = std::max(sum.peakRssMb, report.peakRssMb);
    sum.mostTurnsInAStreet = std::max(sum.mostTurnsInAStreet, report.mostTurnsInAStreet);
    rssEarlyMb = std::max(rssEarlyMb, report.rssEarlyMb);
    rssHalfMb = std::max(rssHalfMb, report.rssHalfMb);
    rssEndMb = std::max(rssEndMb, report.rssEndMb);
    rssGrowthMb = std::max(rssGrowthMb, report.rssEndMb - report.rssEarlyMb);
    const double lateGrowth = report.rssEndMb - report.rssHalfMb;
    rssLateGrowthMb = std::max(rssLateGrowthMb, lateGrowth);
    growingRuns += lateGrowth > kGrowthToleranceMb ? 1 : 0;
}

double ReportTotals::handsPerCpuSecond() const {
    return sum.cpuSeconds > 0 ? static_cast<double>(sum.hands) / sum.cpuSeconds : 0.0;
}

std::string ReportTotals::toText() const {
    std::ostringstream out;
    out << "runs " << runs << "\n"
        << "hands " << sum.hands << "\n"
        << "conservation breaks " << sum.violations.conservation << "\n"
        << "book violations " << sum.violations.total() << " (negative stacks "
        << sum.violations.negativeStacks << ", empty seats dealt " << sum.violations.emptySeatsDealt
        << ", awards without stake " << sum.violations.awardsWithoutStake << ", endless streets "
        << sum.violations.endlessStreets << ", all-in luck " << sum.violations.allinLuck << ")\n"
        << "busts " << sum.busts << "\n"
        << "tables opened " << sum.tablesOpened << " (below the stakes row asked for "
        << sum.tablesBelowStakeRow << ")\n"
        << "cpu seconds " << oneDecimal(sum.cpuSeconds) << "\n"
        << "hands per cpu second " << oneDecimal(handsPerCpuSecond()) << "\n"
        << "rss after 1 % (largest run) " << oneDecimal(rssEarlyMb) << " MB\n"
        << "rss after half (largest run) " << oneDecimal(rssHalfMb) << " MB\n"
        << "rss at end (largest run) " << oneDecimal(rssEndMb) << " MB\n"
        << "rss growth from 1 % to end (largest run) " << oneDecimal(rssGrowthMb) << " MB\n"
        << "rss growth from half to end (largest run) " << oneDecimal(rssLateGrowthMb) << " MB\n"
        << "runs that grew more than " << oneDecimal(kGrowthToleranceMb) << " MB in their second half "
        << growingRuns << "\n"
        << "peak rss (largest run) " << oneDecimal(sum.peakRssMb) << " MB\n";
    return out.str();
}

int sumReportFiles(const std::vector<std::string>& files, std::FILE* out, std::FILE* err) {
    if (files.empty()) {
        std::fputs("usage: zentavo --sum-reports REPORT.json...\n", err);
        return 2;
    }
    ReportTotals totals;
    int status = 0;
    for (const std::string& file : files) {
        const engine::BoundedRead read = engine::readFileUpTo(file, kMaxReportBytes);
        if (read.status == engine::BoundedReadStatus::TooLarge) {
            std::fprintf(err, "zentavo: %s: larger than %s, no report\n", file.c_str(),
                         engine::byteCountText(kMaxReportBytes).c_str());
            status = 2;
            continue;
        }
        SimulationReport report;
        std::string error;
        if (read.status != engine::BoundedReadStatus::Read ||
            !readReport(std::string(read.bytes.begin(), read.bytes.end()), report, error)) {
            std::fprintf(err, "zentavo: %s: %s\n", file.c_str(),
                         read.status == engine::BoundedReadStatus::Read ? error.c_str() : "cannot be read");
            status = std::max(status, 1);
            continue;
        }
        totals.add(report);
    }
    std::fputs(totals.toText().c_str(), out);
    return totals.sum.violations.total() > 0 ? std::max(status, 1) : status;
}
