#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Clock.h"

// Writes finished hands as plain text in the layout poker tracking tools read: a header, the
// seats with their stacks, the blinds, every action street by street, the showdown, who collected
// what from which pot, and a summary with the pot and the rake. The table feeds it while a hand
// runs; the text of a hand is complete once finishHand() is called.
class HandHistory {
public:
    // Where a collected amount came from.
    enum class Source { Pot, MainPot, SidePot, UncalledBet };

    struct SeatEntry {
        int seat = -1;  // 0-based table seat
        std::string name;
        std::int64_t stack = 0;
    };

    // Starts a hand; seats lists the occupied seats in seat order with their stacks before the
    // blinds. A table number above 0 names the table: 'Zentavo 9 #17'.
    void beginHand(std::int64_t handNumber, std::int64_t smallBlind, std::int64_t bigBlind,
                   const engine::LocalDateTime& when, int seatCount, int buttonSeat,
                   const std::vector<SeatEntry>& seats, std::int64_t tableNumber = 0);

    void postSmallBlind(int seat, std::int64_t chips);
    void postBigBlind(int seat, std::int64_t chips);
    void dealtToPlayer(int seat, char first, char second);

    // One action, described by the chips it put in against the street's state just before it:
    // the highest bet and the seat's own street bet. The text (checks, calls, bets, raises ... to)
    // follows from the amounts, as a reader expects, whatever code the game booked it under.
    void action(int seat, bool fold, std::int64_t chips, std::int64_t highestBetBefore,
                std::int64_t ownBetBefore, bool allIn);

    void flop(char a, char b, char c);
    void turn(char card);
    void river(char card);

    // The lucky machine paid chips into a seat's stack while the hand was in play (a hand not
    // begun writes nothing: its stacks already hold the prize).
    void luckyMachine(int seat, std::int64_t chips);

    void shows(int seat, char first, char second, const char* handLabel);
    // sidePot is 1 for the first side pot, 2 for the second ... (Source::SidePot only).
    void collected(int seat, std::int64_t chips, Source source, int sidePot = 0);

    // Closes the hand; returns its text, ending with an empty line.
    std::string finishHand(std::int64_t totalPot, std::int64_t rake);

    // Appends text to a file; false when it cannot be written.
    [[nodiscard]] static bool appendToFile(const std::string& path, const std::string& text);
    // Appends a finished hand to the history file. A failure is logged the first time only (a
    // full disk would fail every hand) and counted.
    void appendTo(const std::string& path, const std::string& text);
    [[nodiscard]] long long writeFailures() const { return m_writeFailures; }

    // "Ah", "Td", "2c".
    [[nodiscard]] static std::string cardText(char code);

private:
    [[nodiscard]] const std::string& nameOf(int seat) const;
    void line(const std::string& text);

    std::string m_text;
    std::array<std::string, 9> m_names;
    std::array<char, 5> m_board{};
    int m_boardCards = 0;
    bool m_showdown = false;
    bool m_open = false;
    long long m_writeFailures = 0;
};
