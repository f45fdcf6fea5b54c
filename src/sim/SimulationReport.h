#pragma once

#include <string>

#include "sim/HandBooks.h"
#include "sim/OpponentTally.h"

struct HandOutcome;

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
    // With the standard raises on (and only then in the JSON): raises and bets below all-in the
    // player made while an opponent covered him, which the book's all-in mode never allowed.
    bool standardRaises = false;
    long long coveredRaises = 0;
    bool aidsOn = false;   // --aids all: the table controls' counts are reported too
    long long topUps = 0;  // top-ups between hands (the top-up aid)
    double cpuSeconds = 0;
    double peakRssMb = 0;
    // Resident memory after the first 1 % of the hands, after half of them and after the last,
    // each taken at the table. The first half includes the warm-up (pictures, caches); a run that
    // keeps what it no longer needs grows in the second half too.
    double rssEarlyMb = 0;
    double rssHalfMb = 0;
    double rssEndMb = 0;
    long long frames = 0;  // frames of game time, 60 a second

    // With an opponents' tally (--opponents sharp or mixed, and only then) its "opponents" too.
    [[nodiscard]] std::string toJson(const OpponentTally* opponents = nullptr) const;
};

// Counts a settled hand into the report: the hand, how it ended and what its mini-games paid.
void countHand(SimulationReport& report, const HandOutcome& outcome);

// The process's own figures for the report, read from the kernel.
namespace process_figures {
// User and system time used so far.
[[nodiscard]] double cpuSeconds();
// The largest resident memory so far, in megabytes.
[[nodiscard]] double peakRssMb();
// Resident memory now, in megabytes; the peak where /proc cannot be read.
[[nodiscard]] double residentMb();
}  // namespace process_figures
