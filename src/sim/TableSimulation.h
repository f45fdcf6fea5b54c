#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "sim/HandBooks.h"
#include "sim/MachineDue.h"
#include "sim/OpponentTally.h"
#include "sim/SimulationReport.h"
#include "table/HandHistory.h"
#include "table/TableKinds.h"
#include "table/TableServices.h"

namespace engine {
class Scene;
}  // namespace engine

// Settings of a simulated run.
struct SimulationOptions {
    int seats = 9;                     // the game's table with this many seats is played ...
    const TableKind* table = nullptr;  // ... unless a kind is given (static storage)
    long long hands = 100;
    std::uint32_t seed = 1;
    int stakeRow = 0;
    std::optional<long long> bankroll;  // the bankroll to start with; the saved one when not set
    std::string reportFile;
    std::string historyFile;
    std::string historyFolder;  // the day's file in this folder when historyFile is empty
    double speed = 1.0;         // the table's pace (1, 1.5, 2 or 3); never the player's setting
    // --simulate-busts: the player calls and shoves his whole stack, busts every few hands, and
    // after every other bust buys a chip pack through the host's store instead of taking the free
    // chips, so the save files are written as often as play allows (the kill trials).
    bool bustOften = false;
    // --chips-log: every value the run holds (bankroll and table stack) just before a save that
    // changes it, one a line, each line written out at once.
    std::string chipsLog;
    // --kill-after-allin N: the run kills itself (SIGKILL) right after the player's Nth all-in is
    // booked, for the kill trials; 0: never.
    long long killAfterAllins = 0;
    // --aids all: every table control and the misclick guard on for the simulated player, who
    // then answers their questions and tops up; the report counts the top-ups.
    bool allAids = false;
    // --opponents: who decides for the computer seats; with a policy, it decides in place of the
    // book's players for the seats the level leaves Classic, reported under that name.
    OpponentLevel opponents = OpponentLevel::Classic;
    std::shared_ptr<SeatPolicy> inPlaceOfClassic;
    std::string inPlaceOfClassicName = "classic";
};

// Runs whole hands headless and keeps the books: the game's own tables, opened as the lobby
// would, with a SimulatedPlayer in the player's seat.
class TableSimulation {
public:
    explicit TableSimulation(SimulationOptions options);
    ~TableSimulation();
    TableSimulation(const TableSimulation&) = delete;
    TableSimulation& operator=(const TableSimulation&) = delete;

    // The first table, and the hooks the game loop calls.
    [[nodiscard]] std::unique_ptr<engine::Scene> firstScene();
    // Asked before every frame, so it also counts the frames.
    [[nodiscard]] bool finished() {
        ++m_report.frames;
        return m_refused || m_report.hands >= m_options.hands;
    }
    // Prints the report, writes it (when a file was named) and returns the exit status: 1 when
    // the books found a violation or the report or the hand history could not be written, 2 when
    // the run was refused (a bankroll that cannot pay the stakes row asked for).
    [[nodiscard]] int finish();

    [[nodiscard]] const SimulationReport& report() const { return m_report; }
    // Each opponent level's result, with --opponents sharp or mixed (or a policy in place of Classic).
    [[nodiscard]] const std::optional<OpponentTally>& opponents() const { return m_opponents; }

private:
    [[nodiscard]] std::unique_ptr<engine::Scene> openTable();
    void handSettled(const HandOutcome& outcome);
    // What follows a table the player left: a bust counted, then the next table, after the free
    // chips or (with --simulate-busts, every other bust) a chip pack bought.
    [[nodiscard]] std::unique_ptr<engine::Scene> afterTable(TableExit exit);
    // After a bust with --simulate-busts: a chip pack bought through the host, and a screen that
    // waits for the store's answer before the next table opens.
    [[nodiscard]] std::unique_ptr<engine::Scene> buyChips();
    // The out-of-chips screen's Free, by the game's own rule, when the bankroll cannot pay the
    // lowest stakes, so the books count what it gives.
    void takeFreeChipsIfBroke();

    SimulationOptions m_options;
    SimulationReport m_report;
    HandBooks m_books;
    HandHistory m_history;
    bool m_refused = false;
    TableServices m_services;
    std::uint32_t m_tableCount = 0;
    long long m_lobbyChoicesSeen = 0;
    MachineDue m_machineDue;
    long long m_allinsBeforeKill = 0;  // the player's all-ins left before --kill-after-allin stops the run
    std::mt19937 m_random;             // the simulation's own choices between tables
    const TableState* m_tableState = nullptr;  // the table being played, for the opponents' tally
    std::optional<OpponentTally> m_opponents;
};
