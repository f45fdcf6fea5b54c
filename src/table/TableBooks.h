#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "table/TableServices.h"
#include "table/TableState.h"

struct BlindPayments;
struct SettlementReport;
struct TableContext;

// The books of every hand at one table: its history text (the deck committed before the deal,
// each action as it is booked, the board, and the settlement's report at the end), the player's
// own part for his statistics, the lucky machine's prizes, and the outcome the application hears
// once the hand is settled. The flow opens a hand's books when it sets the hand up and closes them
// with the settlement's report, or abandons them when the table is left in mid-hand.
class TableBooks {
public:
    explicit TableBooks(TableContext& context) : m_context(context) {}
    TableBooks(const TableBooks&) = delete;
    TableBooks& operator=(const TableBooks&) = delete;

    // The table has opened: it takes its number ('Zentavo 9 #17') for the history.
    void openTable();
    // A hand is set up (button and blinds placed): what every seat holds before the blinds.
    void openHand();
    // The hand's cards are dealt: its history begins, committed to the deck.
    void beginHistory();
    // The commitment goes on disk before the first card is seen.
    void commitDeck();
    void blindsPosted(const BlindPayments& blinds);
    // An action booked for a seat, with the street's highest bet and its own bet just before it.
    void action(int seat, int action, std::int64_t chips, std::int64_t maxBefore, std::int64_t betBefore);
    // The flop, turn or river is out: 3, 4 or 5 board cards.
    void boardDealt(int boardCards);
    // The lucky machine paid a prize into the player's stack.
    void machinePaid(std::int64_t prize);
    // The settlement's report closes the hand's books: its history, the outcome, the player's luck.
    void settled(const SettlementReport& report);
    // The table is left, or the run ends, with a hand open: its history says so and keeps the
    // cards seen. The hand's books close with it.
    void abandon();
    // The table is left: prizes no hand's outcome carried (the machine paid after the last hand)
    // are told to the application on their own.
    void left();

    [[nodiscard]] bool handOpen() const { return m_handOpen; }
    // Board cards out when the last betting action was taken: an all-in before the river shows in it.
    [[nodiscard]] int boardAtLastBet() const { return m_boardAtLastBet; }

private:
    // The player put chips into the pot: the stack kept for a stop follows them.
    void playerPaid();
    // Counts the player's own action for the statistics, as the history words it.
    void notePlayerAction(int action, std::int64_t chips, std::int64_t maxBefore, std::int64_t betBefore);
    void writeHistory(const SettlementReport& report);
    [[nodiscard]] HandOutcome outcomeOf(const SettlementReport& report) const;
    // All-in luck of a showdown just paid: measured here, or on the luck worker before the flop.
    void reportAllinLuck(const SettlementReport& report);

    TableContext& m_context;
    long long m_tableNumber = 0;      // names the table in the history
    long long m_handNumber = 0;       // the hand in play, unique across tables and runs
    std::string m_historyPath;        // the file the open hand goes to
    HandOutcome m_openHand;           // what is known of the hand in play since it was set up
    bool m_handOpen = false;          // a hand's books are open: started and not yet settled
    int m_boardDealt = 0;             // board cards out in the hand in play
    int m_boardAtLastBet = 0;         // ... when its last betting action was taken
    long long m_bonusThisHand = 0;    // prizes paid into the stack since this hand's books opened
    long long m_bonusUnreported = 0;  // prizes (and their count) not yet in a hand's outcome
    int m_miniGamesUnreported = 0;
};
