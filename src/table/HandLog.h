#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "table/HistoryExport.h"

// The hands of this run that the table's hand log lists: the last 50 finished hands, newest
// first, each kept as the text the history file got for it and read back with the history's own
// reader, so the log shows exactly what the file says.
struct HandLogEntry {
    std::int64_t number = 0;
    std::string text;            // the hand's history text, as the file holds it
    history::RecordedHand hand;  // ... as read back
    int player = -1;             // index of "You" in hand.players; -1 when the player sat out
    std::vector<int> playerCards;
    std::int64_t result = 0;  // chips the player collected less the chips he put in
    std::int64_t pot = 0;     // the total pot
    bool verified = false;    // passes the check of --verify-history
    std::string commitment;   // the "Deck commitment:" value; empty when the hand has none
    // The all-in luck of the hand, once known: what the player received over what his equity at
    // the all-in was worth.
    bool hasLuck = false;
    std::int64_t luckChips = 0;
    double luckBigBlinds = 0;
};

class HandLog {
public:
    static constexpr std::size_t kKept = 50;

    // Keeps a finished hand's text (one hand, ending with its empty line). False, and nothing
    // kept, when the text does not read as a finished hand (a hand left unfinished, a damaged one).
    bool add(const std::string& text);
    // The all-in luck of a kept hand; a hand no longer (or not yet) kept is ignored.
    void setLuck(std::int64_t handNumber, std::int64_t luckChips, double luckBigBlinds);

    // Newest first.
    [[nodiscard]] const std::deque<HandLogEntry>& entries() const { return m_entries; }
    [[nodiscard]] const HandLogEntry* find(std::int64_t handNumber) const;
    // Changes with every change to the entries, so an open list knows when to rebuild.
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }

private:
    std::deque<HandLogEntry> m_entries;
    std::uint64_t m_revision = 0;
};

// A row's winner line in a language (0..15): the seat that collected most (a bet returned
// uncalled aside) and, when he showed his cards, his hand: "Noah: Two Pair, Eights and Threes";
// only the name when he won without a showdown.
[[nodiscard]] std::string winnerLine(const history::RecordedHand& hand, int language);

// A hand played again on the log's small table, one step at a time.
struct ReplaySeat {
    int seat = 0;  // as the history writes it, from 1
    std::string name;
    std::int64_t stack = 0;
    std::int64_t bet = 0;  // in front of the seat on this street
    std::int64_t won = 0;  // collected at the awards
    bool folded = false;
    bool button = false;
    std::vector<int> cards;  // the cards known at this step: the player's own, then those shown
};

struct ReplayStep {
    enum class Kind { Deal, Action, Street, Showdown, Awards };
    Kind kind = Kind::Deal;
    int actor = -1;                  // the acting seat's index in seats (actions)
    history::RecordedAction action;  // the action (Action steps)
    std::vector<ReplaySeat> seats;   // every seat as it stands after the step
    std::vector<int> board;          // the board cards out
    std::int64_t pot = 0;            // the chips gathered in the middle
};

// The steps of a hand: the deal (blinds posted, the player's cards), each action, each street
// (the bets gathered, its cards out), the showdown when there is one, and the awards (the pot
// paid; a lucky machine's prize during the hand lands there too). The last step's stacks are the
// stacks the hand ended with.
[[nodiscard]] std::vector<ReplayStep> replaySteps(const history::RecordedHand& hand);
