#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "table/AllinLuck.h"
#include "table/BettingControls.h"
#include "table/HandHistory.h"
#include "table/LuckyMachinePanel.h"
#include "table/PauseWindow.h"
#include "table/StartCountdown.h"
#include "table/TableFrame.h"
#include "table/TableKinds.h"
#include "table/TableLayout.h"
#include "table/TableServices.h"
#include "table/TableState.h"
#include "table/TopBar.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Slider;
class Sprite;
class TouchListener;
struct Touch;
enum class KeyCode;
struct Animation;
}  // namespace engine

class EquityService;
class HandLog;
class HandLogPanel;
class QuestionPopup;
class SlotListView;
struct PlayerLook;
struct UserTurn;

// One table screen: the hand's flow on the 0.1 s table timer, the 1.0 s turn clock, the player's
// controls and everything the table shows. Every table is this class with the config and layout of
// its kind; all rules live in the table functions it calls.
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

    [[nodiscard]] TableState& table() { return m_table; }
    [[nodiscard]] const TableState& table() const { return m_table; }
    [[nodiscard]] const TableConfig& config() const { return m_table.config; }
    // The table's pace (1 to 3 times 1x) and a table delay at that pace.
    [[nodiscard]] double speed() const { return m_speed; }
    [[nodiscard]] float paced(double seconds) const { return static_cast<float>(seconds / m_speed); }
    [[nodiscard]] bool misclickGuard() const { return m_services.misclickGuard; }

    // ---- the flow (public so that tests and the simulation can drive and watch it) ----
    void tableTick();               // one tick of the table timer
    void Bet_Time_Count(float dt);  // one tick of the turn clock
    void Callback_ButtonMenu_Touched(engine::MenuItemImage* button);

    // The controls, for the simulation's player and the tests (they tap these like a person).
    [[nodiscard]] BettingControls& controls() const { return *m_controls; }
    [[nodiscard]] engine::Menu* actionMenu() const { return m_controls->actionMenu(); }
    [[nodiscard]] engine::Menu* reserveMenu() const { return m_controls->reserveMenu(); }
    [[nodiscard]] engine::Menu* raiseMenu() const { return m_controls->raiseMenu(); }
    [[nodiscard]] engine::Menu* sitMenu() const { return m_frame->sitMenu(); }
    [[nodiscard]] engine::Slider* raiseSlider() const { return m_controls->raiseSlider(); }
    [[nodiscard]] bool hasLeft() const { return m_left; }

    // The keys of a desktop: F fold, C check or call, R raise or bet (the raise panel opens), the
    // arrows move the slider, A all-in (the all-in button, or the slider pushed to its end),
    // Enter confirms the raise panel or the question, H the hand log, and the back key. They
    // press the very buttons a finger would, so they go where a tap goes and nowhere a tap could not.
    void onKeyReleased(engine::KeyCode key);

    // The frame around the table: top bar, pause window, hand log, hint and the opening.
    [[nodiscard]] TableFrame& frame() const { return *m_frame; }
    [[nodiscard]] HandLogPanel* handLogPanel() const { return m_frame->handLogPanel(); }
    [[nodiscard]] HandLog& handLog() const { return *m_services.handLog; }
    [[nodiscard]] engine::Menu* topMenu() const { return m_frame->topBar().menu(); }
    [[nodiscard]] engine::Menu* pauseMenu() const { return m_frame->pauseWindow().menu(); }
    // The lucky machine in the top bar.
    [[nodiscard]] LuckyMachinePanel& machine() const { return *m_machine; }
    // The hand helper's lines under the player's cards and its equity beside each seat; nullptr
    // until the aid was first on at this table (with it off the table builds nothing of it).
    [[nodiscard]] engine::Label* helperHandName() const { return m_helperName; }
    [[nodiscard]] engine::Label* helperOuts() const { return m_helperOuts; }
    [[nodiscard]] engine::Label* helperEquity(int seat) const {
        return seat >= 0 && seat < kMaxSeats ? m_helperEquity[static_cast<std::size_t>(seat)] : nullptr;
    }

protected:
    // The timer's name differs per screen; every one runs tableTick().
    virtual void scheduleTableTimer();

private:
    // Everything shown at one seat.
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
        std::array<engine::Sprite*, 2> backs{};   // face-down cards at the seat
        std::array<engine::Sprite*, 2> flying{};  // the hole cards in flight
        engine::Node* betChips = nullptr;         // the stack now moving to the pot
        engine::Node* winChips = nullptr;         // the stack now moving from the pot
    };

    // ---- building ----
    void buildFrame();
    void buildTable();
    void buildSeat(int seat);
    void buildControls();
    [[nodiscard]] bool pictureExists(const std::string& name) const;

    // ---- seats ----
    void showPlayer(int seat, const PlayerLook& look);
    void hideSeat(int seat);
    void View_User_Ownmoney(int seat);
    void showHumanSeat();

    // ---- the hand ----
    void startHand();  // Game_Init with its pictures
    // The bust rule: a stack below the table's minimum goes to the lobby, or to the out-of-chips
    // screen when the bankroll cannot buy in anywhere. True when the player is leaving.
    bool leaveIfBust();
    // No hand starts with the player alone at the table: true when it waits for a second seat.
    bool waitIfAlone();
    void dealHandCards();  // Set_Player_Card with its pictures
    void Callback_Card_Shuffle();
    void leaveTable(TableExit exit);
    void searchingTick(int t);
    void bettingTick();
    void dealingTick(int t);
    void resultTick(int t);
    void betweenHandsTick(int t);
    void afterStreetClosed();
    void hideTurnFrames();

    // ---- betting with pictures ----
    void Set_Next_Bet();
    void startUserTurn();
    // The gauge of the player's turn goes once the controls put his turn away.
    void hideUserGauge();
    void showPayment(int seat, std::int64_t chips);
    void View_BetInfo_Text(int seat, int action, std::int64_t chips);
    void afterAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                     std::int64_t betBefore);

    // ---- the frame ----
    void buildMachine();
    // Main menu or another table chosen in the pause window.
    void leaveByPause(int choice);
    // The machine's prize: into the table stack, and into the books of the hand in play.
    void machinePaid(std::int64_t prize);
    void Callback_ReplaceTimer(float dt);

    // ---- dealing ----
    void DealerAnimationStart();
    void Callback_DealerAnimation1Finished();
    void Callback_DealerAnimation2Finished();
    void Card_Throw_Animation();
    void Callback_BurnningCard_Finished(engine::Node* card);
    void boardCardLanded(int boardCards);

    // ---- chips and winners ----
    engine::Node* Reset_BetChip_Money(engine::Node*& stackSlot, engine::Vec2 position, std::int64_t amount,
                                      int z);
    void Callback_ChipMove_Finished(engine::Node* stack);
    void Callback_FadeOut_Finished();
    void View_Winner(int seat, std::int64_t amount);
    void hideResults();
    void showdown();
    void payFoldWin();

    // ---- hand history ----
    void historyBeginHand();
    void historyCommitDeck();
    void historyAbandon();
    void historyAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                       std::int64_t betBefore);
    void historyFinish(std::int64_t pot, std::int64_t fees);
    // The end of every hand, a fold win or a showdown: the history is finished, the outcome gets
    // what the hand's set-up knew, the chips after and the prizes of the lucky machine, and is
    // reported. putIn: each seat's chips in the pot, taken before the pot was paid.
    // Counts the player's own action for the statistics, as the history words it.
    void notePlayerAction(int action, std::int64_t chips, std::int64_t maxBefore, std::int64_t betBefore);
    void closeHandBooks(HandOutcome outcome, const std::array<std::int64_t, kMaxSeats>& putIn,
                        std::int64_t pot);
    // All-in luck of a showdown just paid: measured here, or on the luck worker before the flop.
    void reportAllinLuck(AllinSpot spot, const std::array<std::int64_t, kMaxSeats>& credited);

    // ---- the hand helper (ZentavoBaseLayerHelper.cpp) ----
    // Brings what the helper shows up to date with the table; every table tick.
    void updateHandHelper();
    void buildHandHelper();
    void hideHandHelper();
    // Turns the hands still in face up, as at the showdown.
    void revealRunOut();
    [[nodiscard]] bool playerSeesHoleCards() const;

    [[nodiscard]] engine::Sprite* cardFace(int deckPosition) const;

    // A new screen of the same kind, with the services this one was given (Refresh).
    [[nodiscard]] std::unique_ptr<engine::Scene> newTableScene() const;

    const TableKind& m_kind;
    TableState m_table;
    const TableLayout& m_layout;
    TableServices m_servicesForNext;  // as given, before this screen filled in its own parts
    TableServices m_services;
    // What the services leave out: a history kept for the hand log only, and the log itself.
    std::unique_ptr<HandHistory> m_ownHistory;
    std::unique_ptr<HandLog> m_ownHandLog;
    double m_speed = 1.0;
    RandSource& m_rand;
    engine::UniformRandom& m_uniform;

    std::array<SeatView, kMaxSeats> m_seats{};
    std::array<engine::Sprite*, 52> m_cardFaces{};  // this hand's faces by deck position
    engine::Sprite* m_dealer = nullptr;
    engine::Sprite* m_boardFlying = nullptr;
    engine::Label* m_potText = nullptr;
    std::shared_ptr<engine::Animation> m_dealerFirst;
    std::shared_ptr<engine::Animation> m_dealerSecond;
    std::shared_ptr<engine::Animation> m_winAnimation;
    std::shared_ptr<engine::Animation> m_twinkleAnimation;

    BettingControls* m_controls = nullptr;

    // the frame
    std::unique_ptr<TableFrame> m_frame;
    LuckyMachinePanel* m_machine = nullptr;
    engine::TouchListener* m_touchListener = nullptr;
    long long m_bonusThisHand = 0;    // prizes paid into the stack since this hand's books opened
    long long m_bonusUnreported = 0;  // prizes (and their count) not yet in a hand's outcome
    int m_miniGamesUnreported = 0;

    // hand bookkeeping
    long long m_handNumber = 0;
    std::string m_historyPath;        // the file the open hand goes to
    long long m_tableNumber = 0;      // names the table in the history: 'Zentavo 9 #17'
    HandOutcome m_openHand;           // what is known of the hand in play since it was set up
    bool m_handOpen = false;          // a hand's books are open: started and not yet settled
    int m_boardDealt = 0;             // board cards out in the hand in play
    int m_boardAtLastBet = 0;         // ... when its last betting action was taken
    bool m_waitingForOthers = false;  // the player sat alone: no hand was played since
    bool m_left = false;

    // the hand helper
    engine::Label* m_helperName = nullptr;
    engine::Label* m_helperOuts = nullptr;
    std::array<engine::Label*, kMaxSeats> m_helperEquity{};
    int m_helperShownBoard = -1;                 // the board cards the shown name and outs were read from
    int m_helperEquityBoard = -1;                // ... and those the latest equity request was made with
    bool m_runOutRevealed = false;               // this hand's all-in run-out is face up
    std::vector<int> m_equitySeats;              // the seats of the latest equity request, in its order
    std::unique_ptr<EquityService> m_ownEquity;  // the game's worker, made when no service is given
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
