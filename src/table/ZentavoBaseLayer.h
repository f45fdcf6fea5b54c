#pragma once

#include <memory>

#include "engine/Scene.h"
#include "table/BettingControls.h"
#include "table/CardsView.h"
#include "table/ChipsView.h"
#include "table/HandHelperView.h"
#include "table/LuckyMachinePanel.h"
#include "table/PauseWindow.h"
#include "table/RoundFlow.h"
#include "table/SeatsView.h"
#include "table/StartCountdown.h"
#include "table/TableBooks.h"
#include "table/TableCaptions.h"
#include "table/TableContext.h"
#include "table/TableFrame.h"
#include "table/TableKinds.h"
#include "table/TableQuestions.h"
#include "table/TableTurns.h"
#include "table/TopBar.h"

namespace engine {
class MenuItemImage;
class TouchListener;
enum class KeyCode;
}  // namespace engine

// One table screen. It owns the table's context (its state, services and pace) and its parts:
// the frame, the lucky machine and the betting controls (child nodes with their own state), the
// seats, cards and chips on the table, the hand helper, the books of each hand, the turns and the
// hand's flow. It runs the three timers (the table timer every 0.1 s, the turn clock every 1.0 s
// and the machine's every 0.1 s), hands keys and touches to the parts, and leaves when a part
// asks. Every table is this class with the config and layout of its kind.
class ZentavoBaseLayer : public engine::Layer {
public:
    // The kind must outlive the screen (the game's kinds are static).
    ZentavoBaseLayer(const TableKind& kind, TableServices services);
    ~ZentavoBaseLayer() override;

    // Builds the frame and the table, draws the name order and the first deck, and starts the
    // search. Called once, right after construction.
    void build();

    void onEnter() override;

    // Leaving the table: with keepTableMoney false the table stack goes back to the bankroll.
    virtual void Pre_ReplaceScene(bool keepTableMoney);
    // The run ends at the table (the window closed, a signal, a script's end): the hand in play is
    // ended in the history as one left unfinished, a mini-game under way pays its prize, and the
    // stack is kept for the next start.
    void runEnds();

    // One tick of the table timer, and one of the turn clock (public so that tests and the
    // simulation can drive and watch the flow).
    void tableTick();
    void Bet_Time_Count(float dt);

    // The keys of a desktop: F fold, C check or call, R raise or bet (the raise panel opens), the
    // arrows move the slider, A all-in (the all-in button, or the slider pushed to its end),
    // Enter confirms the raise panel or the question, H the hand log, and the back key. They
    // press the very buttons a finger would, so they go where a tap goes and nowhere a tap could not.
    void onKeyReleased(engine::KeyCode key);

    [[nodiscard]] TableState& table() { return m_context.table; }
    [[nodiscard]] const TableState& table() const { return m_context.table; }
    [[nodiscard]] const TableConfig& config() const { return m_context.config(); }
    [[nodiscard]] const TableContext& context() const { return m_context; }
    [[nodiscard]] bool hasLeft() const { return m_context.left; }
    [[nodiscard]] HandLog& handLog() const { return *m_context.services.handLog; }

    // The parts, for the simulation's player and the tests (they tap their buttons like a person).
    [[nodiscard]] TableFrame& frame() { return m_frame; }
    [[nodiscard]] LuckyMachinePanel& machine() const { return *m_machine; }
    [[nodiscard]] BettingControls& controls() const { return *m_controls; }
    [[nodiscard]] const HandHelperView& helper() const { return m_helper; }
    [[nodiscard]] const TableCaptions& captions() const { return m_captions; }
    [[nodiscard]] const CardsView& cards() const { return m_cards; }

protected:
    // The timer's name differs per screen; every one runs tableTick().
    virtual void scheduleTableTimer();

private:
    void buildTable();
    void buildMachine();
    void buildControls();
    // The machine's prize: into the table stack, and into the books of the hand in play.
    void machinePaid(std::int64_t prize);
    // Main menu or another table chosen in the pause window (once TableQuestions let it go).
    void leaveByPause(int choice);
    // The table timer and the turn clock, at the table's pace.
    void scheduleClocks();
    // Leaves at once or, with a delay, from a one-shot timer that Pre_ReplaceScene would stop.
    void leave(TableExit exit, float delay);
    void leaveTable(TableExit exit);

    TableContext m_context;
    TableFrame m_frame;
    SeatsView m_seats;
    CardsView m_cards;
    ChipsView m_chips;
    HandHelperView m_helper;
    TableCaptions m_captions;
    TableBooks m_books;
    LuckyMachinePanel* m_machine = nullptr;  // child nodes, made by build()
    BettingControls* m_controls = nullptr;
    std::unique_ptr<TableTurns> m_turns;  // made by build(), once the controls are there
    std::unique_ptr<RoundFlow> m_flow;
    std::unique_ptr<TableQuestions> m_questions;  // made by build(), with the controls' guard
    engine::TouchListener* m_touchListener = nullptr;
};

// A built table screen of the kind, in its own scene; the tableBuilt hook sees it before it runs.
template <class Screen>
[[nodiscard]] std::unique_ptr<engine::Scene> createTableScene(const TableKind& kind, TableServices services) {
    auto built = services.tableBuilt;
    auto layer = std::make_unique<Screen>(kind, std::move(services));
    layer->build();
    Screen* table = layer.get();
    std::unique_ptr<engine::Scene> scene = engine::Scene::createWith(std::move(layer));
    if (built) {
        built(*scene, *table);
    }
    return scene;
}
