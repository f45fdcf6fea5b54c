#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/Node.h"
#include "sim/HandBooks.h"
#include "table/HandHistory.h"
#include "table/TableKinds.h"
#include "table/TableServices.h"

namespace engine {
class MenuItemImage;
class Scene;
}  // namespace engine
class HandLogPanel;
class ZentavoBaseLayer;

// Figures of a simulated run, written as the JSON report.
struct SimulationReport {
    long long hands = 0;
    long long showdowns = 0;
    long long foldWins = 0;
    long long splitPots = 0;
    long long sidePots = 0;
    long long busts = 0;
    long long timeouts = 0;
    long long fees = 0;
    long long lostRemainders = 0;
    long long allinShowdowns = 0;  // showdowns whose last bet went in with cards to come
    long long userAllins = 0;      // ... with the player's hand among them
    double userLuckChips = 0;      // the player's received - expected over those hands
    double userLuckBigBlinds = 0;  // ... in each hand's big blinds
    BooksViolations violations;
    int mostTurnsInAStreet = 0;
    long long freeChips = 0;       // chips given to the player after busting, as the game would
    long long purchases = 0;       // chip packs bought through the host's store after a bust
    long long purchasedChips = 0;  // ... and the chips they credited
    long long tablesOpened = 0;
    int stakeRow = 0;                   // the stakes row asked for, which the first table plays
    long long tablesBelowStakeRow = 0;  // tables opened at row 0: the bankroll could not pay the row
    long long miniGames = 0;
    long long miniGamePrizes = 0;  // chips the mini-games paid into the player's stack
    long long countedHands = 0;    // hands that counted towards a mini-game (no time-out)
    long long miniGamesDue = 0;    // sevens of counted hands at one table, the count each table restarts
    long long pauseOpened = 0;     // times the simulated player asked for the pause window
    long long handLogOpened = 0;   // ... and for the hand log
    long long tablesLeft = 0;      // tables left on purpose through the pause window
    long long lobbyChoices = 0;    // ... of which through the main-menu choice
    double cpuSeconds = 0;
    double peakRssMb = 0;
    // Resident memory after the first 1 % of the hands, after half of them and after the last,
    // each taken at the table. The first half includes the warm-up (pictures, caches); a run that
    // keeps what it no longer needs grows in the second half too.
    double rssEarlyMb = 0;
    double rssHalfMb = 0;
    double rssEndMb = 0;
    long long frames = 0;  // frames of game time, 60 a second

    [[nodiscard]] std::string toJson() const;
};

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
};

// Plays the player's seat of a table headless through the real controls: it taps buttons at
// their places on screen, drags the raise slider, makes reservations and now and then lets the
// clock run out, with its own seeded choices. It sits in the table's scene and looks once a frame.
class SimulatedPlayer : public engine::Node {
public:
    // report, when given, counts the pause windows opened and the tables left on purpose; books,
    // when given, looks at the table every frame.
    // reckless: calls and shoves his stack far more often than a careful player (--simulate-busts).
    SimulatedPlayer(ZentavoBaseLayer& table, std::uint32_t seed, SimulationReport* report = nullptr,
                    HandBooks* books = nullptr, bool reckless = false);

    void update(float dt) override;

private:
    void tap(const engine::Node* node);
    void tapAt(engine::Vec2 world);
    void decideTurn();
    void maybeReserve();
    // Now and then plays with the frame while the hand goes on: the pause window (button, back
    // key, a touch outside it, continue), the stakes box and the machine; true when it tapped.
    bool maybeUseFrame();
    // Now and then, with the hand log open: a row, a step, auto-play, or closing it.
    bool useHandLog(HandLogPanel& log);
    bool maybeStrayTap();
    void pressBack();
    [[nodiscard]] engine::MenuItemImage* shown(engine::Node* menu, int tag) const;

    ZentavoBaseLayer& m_table;
    std::mt19937 m_random;
    int m_wait = 0;            // frames before the next tap
    int m_plannedFrames = -1;  // frames this turn waits before acting, -1 to decide
    bool m_timingOut = false;  // this turn is left to run out
    int m_raiseStage = 0;      // 0 none, 1 panel open: drag, 2 confirm
    SimulationReport* m_report = nullptr;
    HandBooks* m_books = nullptr;
    bool m_reckless = false;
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

private:
    [[nodiscard]] std::unique_ptr<engine::Scene> openTable();
    void handSettled(const HandOutcome& outcome);
    // After a bust with --simulate-busts: a chip pack bought through the host, and a screen that
    // waits for the store's answer before the next table opens.
    [[nodiscard]] std::unique_ptr<engine::Scene> buyChips();

    SimulationOptions m_options;
    SimulationReport m_report;
    HandBooks m_books;
    HandHistory m_history;
    bool m_refused = false;
    TableServices m_services;
    std::uint32_t m_tableCount = 0;
    long long m_lobbyChoicesSeen = 0;
    long long m_countedAtTable = 0;  // counted hands at the table now open
    std::mt19937 m_random;           // the simulation's own choices between tables
};
