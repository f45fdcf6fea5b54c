#pragma once

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "cards/CardCode.h"
#include "table/HandHistory.h"
#include "table/TableConfig.h"
#include "table/TableSetup.h"
#include "table/TableState.h"

namespace testsupport {

// Hands written by the game's own history writer, dealt from a shuffled deck as the table deals
// it, each with a salt of its own: the texts are those a history file gets.
class HandTexts {
public:
    explicit HandTexts(unsigned seed) : m_seed(seed) {
        m_history.setSaltSource([next = std::make_shared<int>(0)](deck_commitment::Salt& salt) {
            for (std::size_t i = 0; i < salt.size(); ++i) {
                salt[i] = static_cast<std::uint8_t>(*next * 7 + static_cast<int>(i));
            }
            ++*next;
            return true;
        });
    }

    // Heads-up with Mia on the button (she posts the big blind): the player raises to 6 from the
    // small blind and she folds; he takes the whole pot of 8 (no fee on so little).
    std::string foldWin(std::int64_t number) {
        begin(number, {{you, "You", 100}, {mia, "Mia", 100}}, 1, 2, mia);
        m_history.postSmallBlind(you, 1);
        m_history.postBigBlind(mia, 2);
        dealt();
        m_history.action(you, false, 5, 2, 1, false);
        m_history.action(mia, true, 0, 6, 2, false);
        m_history.collected(you, 8, HandHistory::Source::Pot);
        return m_history.finishHand(8, 0);
    }

    // Blinds 5 / 10. The player raises to 30, Mia calls, Leo folds; Mia checks the flop, the
    // player bets 50 and she calls; both check the turn; she bets her last 120 on the river, he
    // calls and wins the 410 (less a rake of 20) at the showdown with his aces.
    std::string showdown(std::int64_t number) {
        begin(number, {{leo, "Leo", 200}, {you, "You", 200}, {mia, "Mia", 200}}, 5, 10, you, kPlayerWins);
        m_history.postSmallBlind(mia, 5);
        m_history.postBigBlind(leo, 10);
        dealt();
        m_history.action(you, false, 30, 10, 0, false);
        m_history.action(mia, false, 25, 30, 5, false);
        m_history.action(leo, true, 0, 30, 10, false);
        m_history.flop(board(0), board(1), board(2));
        m_history.action(mia, false, 0, 0, 0, false);
        m_history.action(you, false, 50, 0, 0, false);
        m_history.action(mia, false, 50, 50, 0, false);
        m_history.turn(board(3));
        m_history.action(mia, false, 0, 0, 0, false);
        m_history.action(you, false, 0, 0, 0, false);
        m_history.river(board(4));
        m_history.action(mia, false, 120, 0, 0, true);
        m_history.action(you, false, 120, 120, 0, true);
        shows(mia);
        shows(you);
        m_history.collected(you, 390, HandHistory::Source::Pot);
        return m_history.finishHand(410, 20);
    }

    // Everybody checks down for 2 each; the player and Leo split the 6 chips with the same straight.
    std::string split(std::int64_t number) {
        begin(number, {{leo, "Leo", 100}, {you, "You", 100}, {mia, "Mia", 100}}, 1, 2, you, kPlayerAndLeoTie);
        m_history.postSmallBlind(mia, 1);
        m_history.postBigBlind(leo, 2);
        dealt();
        m_history.action(you, false, 2, 2, 0, false);
        m_history.action(mia, false, 1, 2, 1, false);
        m_history.action(leo, false, 0, 2, 2, false);
        m_history.flop(board(0), board(1), board(2));
        m_history.turn(board(3));
        m_history.river(board(4));
        shows(you);
        shows(mia);
        shows(leo);
        m_history.collected(leo, 3, HandHistory::Source::Pot);
        m_history.collected(you, 3, HandHistory::Source::Pot);
        return m_history.finishHand(6, 0);
    }

    // Blinds 5 / 10: the player moves all in for 200, Mia calls all in, Leo folds; the board runs
    // out and the player wins the 410 (less a rake of 20) at the showdown with his aces.
    std::string allIn(std::int64_t number) {
        begin(number, {{leo, "Leo", 200}, {you, "You", 200}, {mia, "Mia", 200}}, 5, 10, you, kPlayerWins);
        m_history.postSmallBlind(mia, 5);
        m_history.postBigBlind(leo, 10);
        dealt();
        m_history.action(you, false, 200, 10, 0, true);
        m_history.action(mia, false, 195, 200, 5, true);
        m_history.action(leo, true, 0, 200, 10, false);
        m_history.flop(board(0), board(1), board(2));
        m_history.turn(board(3));
        m_history.river(board(4));
        shows(mia);
        shows(you);
        m_history.collected(you, 390, HandHistory::Source::Pot);
        return m_history.finishHand(410, 20);
    }

    [[nodiscard]] char board(int k) const { return m_table->m_cPlayerCard[toIndex(you)][toIndex(2 + k)]; }
    [[nodiscard]] char hole(int seat, int k) const {
        return m_table->m_cPlayerCard[toIndex(seat)][toIndex(k)];
    }

    const TableConfig& config = kFiveSeatTable;
    const int you = kFiveSeatTable.humanSeat;
    const int mia = (you + 1) % 5;
    const int leo = (you + 3) % 5;

private:
    static std::size_t toIndex(int i) { return static_cast<std::size_t>(i); }

    // Cards placed in the shuffled deck so that a showdown has the winners it says: the deck
    // position (a seat's first card at its seat, its second five on, the board from 10) and the
    // card. The verifier pays each pot to the best hand shown, as the table does.
    struct Placed {
        int position;
        const char* card;
    };
    inline static const std::vector<Placed> kPlayerWins = {{10, "Kh"}, {11, "9s"}, {12, "5c"},
                                                           {13, "4d"}, {14, "Jh"}, {2, "Ah"},
                                                           {7, "Ad"},  {3, "2c"},  {8, "7d"}};
    inline static const std::vector<Placed> kPlayerAndLeoTie = {
        {10, "As"}, {11, "Ks"}, {12, "Qs"}, {13, "Js"}, {14, "2d"}, {2, "Th"},
        {7, "3c"},  {0, "Tc"},  {5, "4h"},  {3, "2c"},  {8, "5d"}};

    void begin(std::int64_t number, const std::vector<HandHistory::SeatEntry>& seats, std::int64_t small = 1,
               std::int64_t big = 2, int button = kFiveSeatTable.humanSeat,
               const std::vector<Placed>& placed = {}) {
        m_table = std::make_unique<TableState>(config);
        auto& deck = m_table->m_cDeck;
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), std::mt19937(m_seed++));
        for (const Placed& place : placed) {
            const char code = static_cast<char>(*cards::parseCardText(place.card));
            std::swap(*std::find(deck.begin(), deck.end(), code), deck[toIndex(place.position)]);
        }
        Set_Player_Card(*m_table);
        m_history.beginHand(number, small, big, {2026, 5, 6, 7, 8, 9}, config.seatCount, button, seats, 4,
                            deck.data());
    }
    void dealt() { m_history.dealtToPlayer(you, hole(you, 0), hole(you, 1)); }
    void shows(int seat) { m_history.shows(seat, hole(seat, 0), hole(seat, 1), "High Card"); }

    HandHistory m_history;
    std::unique_ptr<TableState> m_table;
    unsigned m_seed;
};

}  // namespace testsupport
