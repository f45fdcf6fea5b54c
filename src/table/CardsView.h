#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "table/TableState.h"

struct TableContext;
namespace engine {
class Node;
class Sprite;
struct Animation;
}  // namespace engine

// The cards on the table and the dealer who sends them: the dealer's animations, each seat's
// face-down cards and the cards in flight to it, the board card in flight, and this hand's card
// faces by deck position. Its pictures are children of the table screen. The ends of its
// animations move the deal on in the table's state (cards landed, the dealer done), as the table
// timer polls them; a board card that lands is reported through boardLanded, and the player's
// faces going (a fold however it came, the hand's end) through playerCardsGone.
class CardsView {
public:
    CardsView(engine::Node& screen, TableContext& context, std::function<void(int boardCards)> boardLanded,
              std::function<void()> playerCardsGone)
        : m_screen(screen),
          m_context(context),
          m_boardLanded(std::move(boardLanded)),
          m_playerCardsGone(std::move(playerCardsGone)) {}
    CardsView(const CardsView&) = delete;
    CardsView& operator=(const CardsView&) = delete;

    // The dealer's animations, at the table's pace; then the dealer (under everything on the
    // table), a seat's cards, the board card in flight.
    void buildAnimations();
    void buildDealer();
    void buildSeat(int seat);
    void buildBoardCard();

    // This hand's faces, made anew so a change of card sheet shows from the next hand.
    void makeFaces();
    [[nodiscard]] engine::Sprite* cardFace(int deckPosition) const;

    // One card of the deal: the dealer's first animation, then the card thrown.
    void DealerAnimationStart();
    // A new hand or the table left: the dealer and the board card stand still.
    void resetBoardCard();
    void stopDealer();

    // The seat's face-down cards go (a fold, a win, a reveal).
    void hideBacks(int seat);
    // The player's own faces go when he folds.
    void hidePlayerFaces();
    // A seat's cards face up at its reveal places (the player's stay where they are).
    void reveal(int seat);
    // Everything of the hand's cards goes.
    void hideAll();
    [[nodiscard]] bool playerSeesHoleCards() const;
    // The winning five, by deck position: those face up are raised and outlined until
    // lowerCards puts them back (a new hand's faces start lowered).
    void raiseCards(const std::vector<int>& deckPositions);
    void lowerCards();
    [[nodiscard]] bool isRaised(int deckPosition) const;

private:
    struct SeatCards {
        std::array<engine::Sprite*, 2> backs{};   // face-down cards at the seat
        std::array<engine::Sprite*, 2> flying{};  // the hole cards in flight
    };

    void Callback_DealerAnimation1Finished();
    void Callback_DealerAnimation2Finished();
    void Card_Throw_Animation();
    void throwHoleCard();
    void throwBoardCard();
    void Callback_BurnningCard_Finished(engine::Node* card);
    void boardCardLanded(int boardCards);

    engine::Node& m_screen;
    TableContext& m_context;
    std::function<void(int)> m_boardLanded;
    std::function<void()> m_playerCardsGone;
    engine::Sprite* m_dealer = nullptr;
    engine::Sprite* m_boardFlying = nullptr;
    std::shared_ptr<engine::Animation> m_dealerFirst;
    std::shared_ptr<engine::Animation> m_dealerSecond;
    std::array<SeatCards, kMaxSeats> m_seats{};
    std::array<engine::Sprite*, 52> m_faces{};  // this hand's faces by deck position
    std::vector<int> m_raised;                  // the deck positions raised, lowered in turn
};
