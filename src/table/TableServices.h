#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/PlayerStats.h"
#include "table/OpponentLevel.h"
#include "table/TableState.h"

class AllinLuckStore;
class RandSource;
class SeatPolicy;
struct HandLuck;
class HandHistory;
class EquityService;
class HandLog;
class ZentavoBaseLayer;
namespace engine {
class UniformRandom;
class Scene;
}  // namespace engine

// Why the player left a table.
enum class TableExit {
    Lobby,       // the main-menu choice, or the stack fell below the table minimum
    OutOfChips,  // busted with less than the lowest buy-in left in the bankroll
    OtherTable,  // a new table of the same size (Refresh, or the other-table choice)
};

// What a settled hand came to, for the simulation's bookkeeping.
struct HandOutcome {
    long long chipsBefore = 0;  // every seat's stack plus what was already in front of them
    long long chipsAfter = 0;   // every seat's stack once the pot is paid
    long long fees = 0;
    long long lostRemainders = 0;
    bool showdown = false;
    bool foldWin = false;
    int splitPots = 0;
    int sidePots = 0;
    bool userTimedOut = false;
    // A showdown of two or more hands whose last bet went in with board cards still to come, and
    // whether the player's hand was one of them (its all-in luck is then in the player's totals).
    bool allinShowdown = false;
    bool userInAllin = false;
    long long bonus = 0;           // mini-game prizes paid into the player's stack during the hand
    int miniGames = 0;             // mini-game results since the previous settled hand
    long long miniGamePrizes = 0;  // ... and what they paid
    // Seat by seat: the stack when the hand was set up (before the blinds), whether the seat was
    // dealt in, what it put into the pot and what the pot paid it (after the fee).
    std::array<std::int64_t, kMaxSeats> stacksBefore{};
    std::array<bool, kMaxSeats> dealtIn{};
    std::array<std::int64_t, kMaxSeats> putIn{};
    std::array<std::int64_t, kMaxSeats> credited{};
    int stakeRow = -1;  // the table's stakes row, 0..29 (-1: a table not opened on a row)
    PlayerHand player;  // the player's own part in the hand, for the statistics
};

// What a table screen needs from the application: its random sources, where to go when the
// player leaves, and optional observers. The defaults are the game's own.
struct TableServices {
    RandSource* rand = nullptr;                // rand()-style source; the game's StdRand when null
    engine::UniformRandom* uniform = nullptr;  // the engine's shared generator when null
    HandHistory* history = nullptr;            // hands are written here when set
    EquityService* equity = nullptr;           // the hand helper's all-in equities; an EquityWorker when null
    std::string historyFile;                   // ... and appended to this file when not empty,
    std::string historyFolder;                 // ... or else to the day's file in this folder
    // Finished hands are kept here for the table's hand log, across the tables of a run; without
    // it (and without a history) each table keeps its own.
    HandLog* handLog = nullptr;
    // Builds the next screen when the player leaves; without it the table stays where it is.
    std::function<std::unique_ptr<engine::Scene>(TableExit exit, int seats)> nextScreen;
    std::function<void(const HandOutcome&)> handSettled;
    // The table shuffles for its next hand, or sends a bust player away there: the hand settled
    // before it is over for good, and the lucky machine counts it now. A table left between a
    // settlement and this shuffle never counts that hand.
    std::function<void()> shuffled;
    // Mini-games (and their chips) paid after the table's last settled hand, told when the table
    // is left: a lever the last hand pulled pays then, and no hand's outcome carries it.
    std::function<void(int stakeRow, int miniGames, std::int64_t prizes)> prizesAfterLastHand;
    // Every all-in showdown's luck, on the main thread, after the hand is settled (handSettled) and
    // the player's totals have it. Before the flop the boards are dealt out on a worker, so it may
    // come a few frames later, even after the table that played it is gone: it must not reach into
    // the table.
    std::function<void(const HandLuck&)> allinLuck;
    // Where the player's luck totals go; the player's own file (allinLuckStore()) when null. One
    // given here must outlive every table built from these services and their pending results.
    AllinLuckStore* luckStore = nullptr;
    // False: every all-in is measured at once, on the main thread (the simulation and tests want
    // each hand's luck before the next hand).
    bool allinLuckOnWorker = true;
    // The stakes row the tables are opened on (openTable sets it), passed on in every outcome.
    int stakeRow = -1;
    // Every action as the table books it: the seat, its action code and the chips it put in.
    std::function<void(int seat, int action, std::int64_t chips)> actionBooked;
    // Called with every table screen built from these services (a new table after Refresh or
    // the other-table choice too), in its scene, before it runs.
    std::function<void(engine::Scene& scene, ZentavoBaseLayer& table)> tableBuilt;
    // How many times faster than 1x the table runs: its timer, the deal and the chips, the
    // computer players' thinking and the pauses of the showdown. The player's own turn clock
    // always keeps its seconds. The lobby fills it from the player's aids; 1 is the game as it is.
    double speed = 1.0;
    // A top-up between hands (the top-up aid): the chips it moved from the bankroll to the stack.
    std::function<void(std::int64_t chips)> toppedUp;
    // A free fold and a slider all-in above 20 big blinds ask once more. Off, as the simulation
    // and the tests play, unless the lobby turns it on from the player's aids.
    bool misclickGuard = false;
    // Who decides for the computer seats (the lobby fills it from the aids): the book's players
    // unless told otherwise. A policy given here decides in place of the book's for the seats the
    // level leaves Classic (the tests' baselines).
    OpponentLevel opponents = OpponentLevel::Classic;
    std::shared_ptr<SeatPolicy> inPlaceOfClassic;
};

// The game's rand()-style source, reseeded from the current clock's whole seconds.
[[nodiscard]] RandSource& gameRand();
