#pragma once

#include <array>
#include <string>
#include <vector>

#include "cards/HandEvaluator.h"
#include "table/TableLayout.h"
#include "table/TableState.h"

class CardsView;
struct SettlementReport;
struct TableContext;
namespace engine {
class Label;
class Node;
}  // namespace engine

// Where the captions sit, in design units from the top-left, and the widest they may be: the
// award's two lines where the pot was (it is paid out while they show), the pot odds just over
// the player's buttons.
inline constexpr Place kAwardCaptionPlace{360, 684};
inline constexpr float kAwardLineGap = 26;
inline constexpr float kAwardCaptionWidth = 400;
inline constexpr float kAwardCaptionHeight = 52;
inline constexpr Place kPotOddsPlace{400, 1140};
inline constexpr float kPotOddsWidth = 440;
inline constexpr float kPotOddsHeight = 24;

// The deck positions of the five cards that make a seat's best hand (its hole cards at seat and
// seatCount + seat, the board after them), from the evaluator's five; empty when it has none.
[[nodiscard]] std::vector<int> winningCardPositions(const TableState& table, int seat,
                                                    const _stPokerHand& hand);

// One award's caption: who won what, then "with ..." (empty after a fold win), and the deck
// positions of the winning five cards (of every sharer of a split).
struct AwardCaption {
    std::string line;
    std::string hand;
    std::vector<int> positions;
};
// The captions of a settlement's awards in the order they were paid, a split pot's sharers in one
// caption, a bet handed back uncalled in none. The player is "You" and is named last.
[[nodiscard]] std::vector<AwardCaption> awardCaptions(const SettlementReport& report, const TableState& table,
                                                      int language);

// The table controls' captions: the pot-odds line over the player's buttons while he faces a bet,
// and at the awards a caption for each ("Noah wins 1,206" / "with Two Pair, Eights and Threes"),
// one after another as the pots were paid, with the winning five cards raised. Built the first
// time an aid asks for it, so a table with both off is the table it always was. The hand's flow
// tells it of the awards and of their end; the table timer brings it up to date every tick.
class TableCaptions {
public:
    TableCaptions(engine::Node& screen, TableContext& context, CardsView& cards)
        : m_screen(screen), m_context(context), m_cards(cards) {}
    TableCaptions(const TableCaptions&) = delete;
    TableCaptions& operator=(const TableCaptions&) = delete;

    // One table tick: the pot odds follow the turn, the awards' captions take their turns.
    void update();
    // The player's turn is over: the pot odds go in the same frame.
    void turnEnded();
    // The settlement paid these awards.
    void awardsPaid(const SettlementReport& report);
    // The awards' results go from the table.
    void awardsCleared();

    // Null until built.
    [[nodiscard]] engine::Label* potOdds() const { return m_potOdds; }
    [[nodiscard]] engine::Label* awardLine() const { return m_award; }
    [[nodiscard]] engine::Label* handLine() const { return m_hand; }

private:
    void build();
    void updatePotOdds();
    void showAward(std::size_t index);

    engine::Node& m_screen;
    TableContext& m_context;
    CardsView& m_cards;
    engine::Label* m_potOdds = nullptr;
    engine::Label* m_award = nullptr;
    engine::Label* m_hand = nullptr;
    std::vector<AwardCaption> m_awards;  // this hand's, in the order they were paid
    std::size_t m_shown = 0;
    int m_ticksShown = 0;
};
