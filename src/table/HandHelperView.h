#pragma once

#include <array>
#include <memory>
#include <vector>

#include "table/RunOutEquity.h"
#include "table/TableState.h"

class CardsView;
class SeatsView;
struct TableContext;
namespace engine {
class Label;
class Node;
}  // namespace engine

// The hand helper: the name of the player's hand and his outs under his cards, and at an all-in
// with cards to come every hand face up with its equity beside its seat. Built the first time the
// aid is on, so a table with it off is the table it always was; the table timer brings it up to
// date every tick. Its labels are children of the table screen.
class HandHelperView {
public:
    HandHelperView(engine::Node& screen, TableContext& context, CardsView& cards, SeatsView& seats)
        : m_screen(screen), m_context(context), m_cards(cards), m_seats(seats) {}
    HandHelperView(const HandHelperView&) = delete;
    HandHelperView& operator=(const HandHelperView&) = delete;
    ~HandHelperView();

    // Brings what the helper shows up to date with the table.
    void update();
    // The player's cards went (a fold by his clock, his button or a reservation, or the hand's
    // end): his line goes in the same frame, not at the next tick.
    void playerCardsGone();

    // Null until the aid was first on at this table.
    [[nodiscard]] engine::Label* handName() const { return m_name; }
    [[nodiscard]] engine::Label* outs() const { return m_outs; }
    [[nodiscard]] engine::Label* equity(int seat) const {
        return seat >= 0 && seat < kMaxSeats ? m_equity[toIndex(seat)] : nullptr;
    }

private:
    void build();
    void hide();
    void updatePlayersLine(bool handInPlay, bool showdownShown, int board);
    void updateEquities(bool handInPlay, bool showdownShown, int board);
    // Turns the hands still in face up, as at the showdown.
    void revealRunOut();

    engine::Node& m_screen;
    TableContext& m_context;
    CardsView& m_cards;
    SeatsView& m_seats;
    engine::Label* m_name = nullptr;
    engine::Label* m_outs = nullptr;
    std::array<engine::Label*, kMaxSeats> m_equity{};
    int m_shownBoard = -1;                       // the board cards the shown name and outs were read from
    int m_equityBoard = -1;                      // ... and those the latest equity request was made with
    bool m_runOutRevealed = false;               // this hand's all-in run-out is face up
    std::vector<int> m_equitySeats;              // the seats of the latest equity request, in its order
    std::unique_ptr<EquityService> m_ownEquity;  // the game's worker, made when no service is given
};
