#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Geometry.h"
#include "table/TableState.h"

struct PlayerLook;
struct TableContext;
namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
struct Animation;
}  // namespace engine

// What every seat of the table shows: its panel (portrait, flag, name, stack), the turn frame and
// the turn gauge, the button and blind marks, the action bubble, the hand's name at the showdown
// and the winner's lights and amount. Its pictures are children of the table screen among the
// table's depths; the flow, the turns and the settlement tell it what to show.
class SeatsView {
public:
    SeatsView(engine::Node& screen, TableContext& context) : m_screen(screen), m_context(context) {}
    SeatsView(const SeatsView&) = delete;
    SeatsView& operator=(const SeatsView&) = delete;

    // The winner's animations, at the table's pace.
    void buildAnimations();
    // A seat's panel and hand bubble (its cards are the cards view's).
    void buildSeat(int seat);

    void showPlayer(int seat, const PlayerLook& look);
    void hideSeat(int seat);
    void showHumanSeat();
    // The stack under a seat's panel: the table stack for the player's seat.
    void View_User_Ownmoney(int seat);

    // A new hand: marks, bubbles and gauges as they start, the button and the blinds marked.
    void startHand();
    // The announcement of an action in the seat's bubble; a fold also marks the seat.
    void View_BetInfo_Text(int seat, int action, std::int64_t chips);

    // Turns: a computer player's turn frame and gauge run at the table's pace; the player's gauge
    // keeps its seconds.
    void showComputerTurn(int seat, std::int32_t seconds);
    void showPlayerGauge(std::int32_t seconds);
    void hideGauge(int seat);
    // The real pause: every turn gauge stops where it is (true) or runs on from there (false).
    void holdGauges(bool hold);
    void hideTurnFrame(int seat);
    // Every turn frame but the player's own goes.
    void hideTurnFrames();
    [[nodiscard]] float gaugePercentage(int seat) const;
    [[nodiscard]] bool gaugeShown(int seat) const;
    // Under 30 % the gauge turns red.
    void warnIfLate(int seat, float percentage);

    // The showdown: the name of a seat's hand in its bubble.
    void showHand(int seat, const char* name);
    [[nodiscard]] bool handShown(int seat) const;
    // A winner: its lights, and the amount it takes home (the fee off) in its bubble.
    void View_Winner(int seat, std::int64_t amount, bool foldWin);
    // The winners' lights go.
    void hideResults();
    // Between hands: the hands' names and the amounts go.
    void clearHands();

private:
    struct SeatView {
        engine::Node* panel = nullptr;  // frame and everything on it
        engine::Sprite* portrait = nullptr;
        engine::Sprite* flag = nullptr;
        engine::Label* name = nullptr;
        engine::Label* money = nullptr;
        engine::Sprite* select = nullptr;  // turn frame
        engine::Sprite* gaugeBack = nullptr;
        engine::ProgressTimer* gauge = nullptr;
        engine::Sprite* dealerMark = nullptr;
        engine::Sprite* smallMark = nullptr;
        engine::Sprite* bigMark = nullptr;
        engine::Sprite* foldMark = nullptr;
        engine::Sprite* bubble = nullptr;
        engine::Label* bubbleText = nullptr;
        engine::Sprite* handBubble = nullptr;
        engine::Label* handText = nullptr;
        engine::Sprite* madeBadge = nullptr;
        engine::Sprite* win = nullptr;
        engine::Sprite* twinkle = nullptr;
        engine::Sprite* amountBubble = nullptr;
        engine::Label* amountText = nullptr;
    };

    [[nodiscard]] SeatView& view(int seat) { return m_seats[toIndex(seat)]; }
    [[nodiscard]] const SeatView& view(int seat) const { return m_seats[toIndex(seat)]; }

    engine::Node& m_screen;
    TableContext& m_context;
    std::array<SeatView, kMaxSeats> m_seats{};
    std::shared_ptr<engine::Animation> m_winAnimation;
    std::shared_ptr<engine::Animation> m_twinkleAnimation;
};

// The showdown bubble's label of a hand's name, and its text set and fitted inside the bubble's
// rim (a bubble of that size), whatever the language makes of it.
[[nodiscard]] std::unique_ptr<engine::Label> makeHandName();
void showHandName(engine::Label& text, engine::Size bubble, const char* name);
