#pragma once

#include <functional>

#include "table/TableServices.h"

class BettingControls;
class CardsView;
class ChipsView;
class HandHelperView;
class LuckyMachinePanel;
class SeatsView;
class TableBooks;
class TableCaptions;
class TableFrame;
class TableTurns;
struct SettlementReport;
struct TableContext;
namespace engine {
class MenuItemImage;
}

// The hand's flow at one table, on the 0.1 s table timer: the opening search, the player sitting
// down, every hand's set-up, blinds, deal, streets and settlement, and the pause between hands.
// The rules are the table functions it calls; its parts show what they change. The screen runs
// its timer and does the leaving it asks for.
class RoundFlow {
public:
    struct Parts {
        TableFrame& frame;
        LuckyMachinePanel& machine;
        BettingControls& controls;
        SeatsView& seats;
        CardsView& cards;
        ChipsView& chips;
        HandHelperView& helper;
        TableCaptions& captions;
        TableBooks& books;
        TableTurns& turns;
    };
    struct Hooks {
        // The table is about to be left: with keepTableMoney false the stack goes to the bankroll.
        std::function<void(bool keepTableMoney)> prepareToLeave;
        // ... and then left, at once or after a delay in seconds.
        std::function<void(TableExit exit, float delay)> leave;
        // The top-up's question: the stack it would bring the player to; answered hears yes or no.
        std::function<void(std::int64_t stack, std::function<void(bool yes)> answered)> askTopUp;
    };

    RoundFlow(TableContext& context, Parts parts, Hooks hooks)
        : m_context(context), m_parts(parts), m_hooks(std::move(hooks)) {}
    RoundFlow(const RoundFlow&) = delete;
    RoundFlow& operator=(const RoundFlow&) = delete;

    // One tick of the table timer.
    void tableTick();
    // One tick of the turn clock while the player may sit down: the start countdown.
    void sitChoiceTick();
    // Play or Refresh on the sit-and-play panel.
    void Callback_ButtonMenu_Touched(engine::MenuItemImage* button);
    // A board card has landed: its street's betting may start.
    void boardCardLanded(int boardCards);

private:
    // The bust rule: a stack below the table's minimum goes to the lobby, or to the out-of-chips
    // screen when the bankroll cannot buy in anywhere. True when the player is leaving.
    bool leaveIfBust();
    // With the top-up aid, a stack below the table's minimum is offered a top-up first: true when
    // the question is up (the next hand waits for its answer).
    bool offerTopUp();
    // The next hand, once the last one is counted: the bust rule, the wait for players, the deal.
    void nextHand();
    // No hand starts with the player alone at the table: true when it waits for a second seat.
    bool waitIfAlone();
    void startHand();      // Game_Init with its pictures
    void dealHandCards();  // Set_Player_Card with its pictures
    void Callback_Card_Shuffle();
    void searchingTick(int t);
    void holeCardsTick(int t);
    void bettingTick();
    void dealingTick(int t);
    void resultTick(int t);
    void betweenHandsTick(int t);
    void afterStreetClosed();
    void showdown();
    void payFoldWin();
    // The stacks, the pot and the winners of a settled hand, then its books.
    void showSettlement(const SettlementReport& report);
    void hideResults();

    TableContext& m_context;
    Parts m_parts;
    Hooks m_hooks;
    bool m_waitingForOthers = false;  // the player sat alone: no hand was played since
};
