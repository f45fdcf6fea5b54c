#include "sim/TableSimulation.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "app/AidSettings.h"
#include "app/FreeChips.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "engine/Scene.h"
#include "shell/TableOpening.h"
#include "sim/ChipsLog.h"
#include "sim/SimulatedPlayer.h"
#include "table/ZentavoBaseLayer.h"

TableSimulation::TableSimulation(SimulationOptions options)
    : m_options(std::move(options)), m_random(m_options.seed * 2654435761u + 1u) {
    if (!m_options.chipsLog.empty()) {
        // Before the start-up reads the save files: the first save may be the defaults of a new player.
        (void)openChipsLog(m_options.chipsLog);
    }
    m_services.history = &m_history;
    m_services.historyFile = m_options.historyFile;
    m_services.historyFolder = m_options.historyFolder;
    m_services.speed = m_options.speed;
    m_services.handSettled = [this](const HandOutcome& outcome) { handSettled(outcome); };
    m_services.shuffled = [this] { m_machineDue.shuffled(); };
    m_services.prizesAfterLastHand = [this](int stakeRow, int miniGames, std::int64_t prizes) {
        m_report.miniGames += miniGames;
        m_report.miniGamePrizes += prizes;
        playerStats().recordHand(stakeRow, machinePrizesOnly(miniGames, prizes));
    };
    // Each hand's luck before the next hand, so the books can hold it against the settlement.
    m_services.allinLuckOnWorker = false;
    m_services.allinLuck = [this](const HandLuck& luck) {
        m_books.allinLuck(luck);
        if (luck.userLive) {
            m_report.userLuckChips += luck.luckChips;
            m_report.userLuckBigBlinds += luck.luckBigBlinds;
        }
    };
    // Every table gets the simulated player, also one reached through Refresh or another table.
    m_services.tableBuilt = [this](engine::Scene& scene, ZentavoBaseLayer& table) {
        m_report.standardRaises = aidSettings().table.standardRaises;
        ++m_tableCount;
        m_tableState = &table.table();
        ++m_report.tablesOpened;
        m_machineDue.tableClosed();  // the table before it, if any
        scene.addChild(std::make_unique<SimulatedPlayer>(table, m_options.seed * 7919u + m_tableCount,
                                                         &m_report, &m_books, m_options.bustOften));
    };
    m_services.nextScreen = [this](TableExit exit, int) { return afterTable(exit); };
    if (m_options.allAids) {
        AidSettings aids;
        aids.setAllTableControls(true);
        aids.misclickGuard = true;
        setAidSettingsForRun(aids);  // the player's own settings file is left as it is
        m_services.misclickGuard = true;
        m_services.toppedUp = [this](std::int64_t) { ++m_report.topUps; };
        m_report.aidsOn = true;
    }
    const TableKind* kind =
        m_options.table != nullptr ? m_options.table : tableKindWithSeats(m_options.seats);
    if ((m_options.opponents != OpponentLevel::Classic || m_options.inPlaceOfClassic) && kind != nullptr) {
        m_services.opponents = m_options.opponents;
        m_services.inPlaceOfClassic = m_options.inPlaceOfClassic;
        m_opponents.emplace(m_options.opponents, *kind->config, m_options.inPlaceOfClassicName);
        m_services.actionBooked = [this](int seat, int action, std::int64_t) {
            m_opponents->booked(*m_tableState, seat, action);
        };
    }
    if (m_options.killAfterAllins > 0 && kind != nullptr) {
        // The kill trials' stop right after an all-in: the books have written what the all-in spent.
        m_allinsBeforeKill = m_options.killAfterAllins;
        m_services.actionBooked = [this, human = kind->config->humanSeat, before = m_services.actionBooked](
                                      int seat, int action, std::int64_t chips) {
            if (before) {
                before(seat, action, chips);
            }
            if (action == kActionAllIn && seat == human && --m_allinsBeforeKill <= 0) {
                (void)std::raise(SIGKILL);
            }
        };
    }
}

TableSimulation::~TableSimulation() { closeChipsLog(); }

std::unique_ptr<engine::Scene> TableSimulation::firstScene() {
    m_report.stakeRow = m_options.stakeRow;
    if (!bankrollKnown()) {
        std::fprintf(stderr,
                     "zentavo: the money file cannot be read; no table is opened without the bankroll\n");
        m_refused = true;
        return std::make_unique<engine::Scene>();
    }
    if (m_options.bankroll) {
        ex_lMyMoney = *m_options.bankroll;
        (void)moneyInfoWrite();
    }
    if (m_options.bustOften && ex_lMyMoney < ex_lBetInfo[m_options.stakeRow][2] &&
        ex_lMyMoney < ex_lBetInfo[0][2]) {
        // A broke player at the start of a run of busts takes the free chips, as the out-of-chips
        // screen offers them.
        m_report.freeChips += grantFreeChips().chips;
    }
    const std::int64_t leastBuyIn = ex_lBetInfo[m_options.stakeRow][2];
    if (ex_lMyMoney < leastBuyIn) {
        // Playing another row than the one asked for would report on stakes nobody chose.
        std::fprintf(stderr,
                     "zentavo: a bankroll of %lld cannot pay the least buy-in of stakes row %d (%lld); "
                     "give --bankroll %lld or more, or a lower --stake-row\n",
                     static_cast<long long>(ex_lMyMoney), m_options.stakeRow,
                     static_cast<long long>(leastBuyIn), static_cast<long long>(leastBuyIn));
        m_refused = true;
        return std::make_unique<engine::Scene>();
    }
    std::printf(
        "simulation: %lld hands on %d seats at stakes row %d (blinds %lld/%lld), bankroll %lld\n",
        m_options.hands, m_options.table != nullptr ? m_options.table->config->seatCount : m_options.seats,
        m_options.stakeRow, static_cast<long long>(ex_lBetInfo[m_options.stakeRow][0]),
        static_cast<long long>(ex_lBetInfo[m_options.stakeRow][1]), static_cast<long long>(ex_lMyMoney));
    return openTable();
}

std::unique_ptr<engine::Scene> TableSimulation::openTable() {
    int row = m_options.stakeRow;
    if (ex_lMyMoney < ex_lBetInfo[row][2]) {
        // After a bust the free chips may not pay the row asked for: the lowest row is played.
        row = 0;
        ++m_report.tablesBelowStakeRow;
    }
    return m_options.table != nullptr ? ::openTable(*m_options.table, row, m_services)
                                      : ::openTable(m_options.seats, row, m_services);
}

void TableSimulation::handSettled(const HandOutcome& outcome) {
    countHand(m_report, outcome);
    if (m_opponents) {
        m_opponents->settled(*m_tableState, outcome);
    }
    m_machineDue.settled(outcome.userTimedOut);
    m_books.settled(outcome, m_report.hands);
    // The statistics as the game keeps them, so a run can be checked against its hand history.
    playerStats().recordHand(outcome.stakeRow, outcome.player);
    if (m_report.hands == std::max(1LL, m_options.hands / 100)) {
        m_report.rssEarlyMb = process_figures::residentMb();
    }
    if (m_report.hands == std::max(1LL, m_options.hands / 2)) {
        m_report.rssHalfMb = process_figures::residentMb();
    }
    if (m_report.hands == m_options.hands) {
        m_report.rssEndMb = process_figures::residentMb();  // still at the table, as at the other two marks
    }
}

int TableSimulation::finish() {
    if (m_refused) {
        return 2;
    }
    // The run ends on the last hand's settlement, before any shuffle: that hand lights no lamp.
    m_machineDue.tableClosed();
    m_report.miniGamesDue = m_machineDue.due();
    m_books.finish();
    m_report.violations = m_books.violations();
    m_report.mostTurnsInAStreet = m_books.mostTurnsInAStreet();
    m_report.cpuSeconds = process_figures::cpuSeconds();
    if (m_report.rssEndMb == 0) {
        m_report.rssEndMb = process_figures::residentMb();
    }
    // The kernel's high-water mark follows the resident count lazily and can trail a reading.
    m_report.peakRssMb =
        std::max({process_figures::peakRssMb(), m_report.rssEarlyMb, m_report.rssHalfMb, m_report.rssEndMb});
    const std::string json = m_report.toJson(m_opponents ? &*m_opponents : nullptr);
    std::fputs(json.c_str(), stdout);
    int status = m_report.violations.total() == 0 ? 0 : 1;
    if (m_report.tablesBelowStakeRow > 0) {
        std::printf("simulation: %lld tables played stakes row 0, the bankroll being too small for row %d\n",
                    m_report.tablesBelowStakeRow, m_options.stakeRow);
    }
    if (!m_options.reportFile.empty()) {
        std::ofstream out(m_options.reportFile, std::ios::binary | std::ios::trunc);
        out << json;
        out.close();
        if (!out) {
            std::fprintf(stderr, "zentavo: cannot write the report %s\n", m_options.reportFile.c_str());
            status = 1;
        }
    }
    if (m_history.writeFailures() > 0) {
        std::fprintf(
            stderr, "zentavo: %lld hands could not be written to the hand history %s\n",
            m_history.writeFailures(),
            (m_options.historyFile.empty() ? m_options.historyFolder : m_options.historyFile).c_str());
        status = 1;
    }
    return status;
}
