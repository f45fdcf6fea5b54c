// The table screen: its parts put together, its timers, its keys and touches, and leaving it.
#include "table/ZentavoBaseLayer.h"

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "cards/Shuffle.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/UniformRandom.h"
#include "host/HostCalls.h"
#include "table/SearchScreen.h"
#include "table/TableSetup.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

namespace {

// The main-menu choice waits this long before the lobby opens.
constexpr float kLobbyDelay = 0.4f;

}  // namespace

ZentavoBaseLayer::ZentavoBaseLayer(const TableKind& kind, TableServices services)
    : m_context(kind, std::move(services)),
      m_frame(*this, m_context.table, *m_context.services.handLog, m_context.speed,
              {[this](engine::MenuItemImage* button) { m_flow->Callback_ButtonMenu_Touched(button); },
               [this](int choice) { m_questions->leaveByPause(choice); }, [this] { return m_context.left; },
               [this](bool held) {
                   // The real pause: the table stands still while the pause window is out.
                   if (!m_context.left) {
                       m_context.held = held;
                       m_seats.holdGauges(held);
                   }
               },
               [this](double speed) {
                   // The pace button: the table's timers at the new pace from their next tick.
                   m_context.speed = speed;
                   if (!m_context.left && isScheduled("turnClock")) {
                       scheduleClocks();
                   }
               }}),
      m_seats(*this, m_context),
      m_cards(
          *this, m_context, [this](int boardCards) { m_flow->boardCardLanded(boardCards); },
          [this] { m_helper.playerCardsGone(); }),
      m_chips(*this, m_context, m_seats),
      m_helper(*this, m_context, m_cards, m_seats),
      m_captions(*this, m_context, m_cards),
      m_books(m_context) {}

ZentavoBaseLayer::~ZentavoBaseLayer() = default;

// ---------------------------------------------------------------------------------------------
// Building

void ZentavoBaseLayer::build() {
    m_books.openTable();
    (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCardSheet);
    (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kChipSheet);
    m_cards.buildAnimations();
    m_seats.buildAnimations();

    m_frame.buildBackground();
    m_frame.buildBars();
    buildMachine();
    m_frame.buildOpening();
    buildTable();
    buildControls();
    m_turns = std::make_unique<TableTurns>(
        m_context, TableTurns::Parts{m_seats, m_cards, m_chips, *m_controls, m_books});
    RoundFlow::Hooks hooks;
    hooks.prepareToLeave = [this](bool keepTableMoney) { Pre_ReplaceScene(keepTableMoney); };
    hooks.leave = [this](TableExit exit, float delay) { leave(exit, delay); };
    hooks.askTopUp = [this](std::int64_t stack, std::function<void(bool)> answered) {
        m_questions->askTopUp(stack, std::move(answered));
    };
    m_flow = std::make_unique<RoundFlow>(m_context,
                                         RoundFlow::Parts{m_frame, *m_machine, *m_controls, m_seats, m_cards,
                                                          m_chips, m_helper, m_captions, m_books, *m_turns},
                                         std::move(hooks));

    // The opening set-up: names, the first deck, and the search.
    TableState& table = m_context.table;
    drawNameOrder(table, m_context.rand);
    Shuffle_Card(table.m_cDeck.data(), 52, true, m_context.rand);
    table.m_sDealer = -1;
    table.m_nPlayerCount = 0;
    table.m_nGameState = kStateSearching;
    table.m_nStateTick = 0;
    table.m_fSearchTime = static_cast<float>((m_context.uniform.uniformReal() * 2.0 + 0.5) * 10.0);
    doTitle(config().titleScreen);
}

void ZentavoBaseLayer::buildTable() {
    m_cards.buildDealer();
    m_chips.buildPot();
    // Seat by seat, its panel and then its cards, so each seat's cards lie over its neighbour's panel.
    for (int seat = 0; seat < config().seatCount; ++seat) {
        m_seats.buildSeat(seat);
        m_cards.buildSeat(seat);
    }
    m_cards.buildBoardCard();
}

void ZentavoBaseLayer::buildMachine() {
    auto machine = std::make_unique<LuckyMachinePanel>(
        m_context.rand, m_context.placesOf(m_context.humanSeat()).panel,
        [this](std::int64_t prize) { machinePaid(prize); },
        // Every mini-game ends with the search screen's dots put out, as the table began.
        [this] { m_frame.search().hideDots(); });
    m_machine = addChild(std::move(machine), kZMachine);
    m_machine->build();
}

void ZentavoBaseLayer::buildControls() {
    BettingControls::Hooks hooks;
    hooks.acted = [this](int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                         std::int64_t betBefore) {
        m_turns->afterAction(seat, action, chips, maxBefore, betBefore);
    };
    hooks.turnEnded = [this] {
        m_turns->hidePlayerGauge();
        m_captions.turnEnded();
        m_frame.handLogComesBack();
    };
    // Reading a hand never costs one: the log makes way for the player's turn.
    hooks.turnStarted = [this] { m_frame.handLogStepsAside(); };
    auto controls = std::make_unique<BettingControls>(m_context.table, *this,
                                                      m_context.services.misclickGuard, std::move(hooks));
    m_controls = addChild(std::move(controls), kZControls);
    m_questions = std::make_unique<TableQuestions>(m_context, m_controls->guard(),
                                                   [this](int choice) { leaveByPause(choice); });
    m_controls->build(m_context.placesOf(m_context.humanSeat()).panel);
}

void ZentavoBaseLayer::machinePaid(std::int64_t prize) {
    // The bonus goes to the table stack; the bankroll only sees it when the player leaves.
    ex_lMyInGameMoney = addChips(ex_lMyInGameMoney, prize);
    m_seats.View_User_Ownmoney(m_context.humanSeat());
    m_books.machinePaid(prize);
}

// ---------------------------------------------------------------------------------------------
// Timers, keys and touches

void ZentavoBaseLayer::onEnter() {
    engine::Layer::onEnter();
    if (!isScheduled("turnClock")) {
        scheduleClocks();
        schedule([this](float dt) { m_machine->Callback_MiniGame_Timer(dt); }, "miniGameTimer", 0.1f);
    }
    if (m_touchListener == nullptr) {
        auto touches = std::make_unique<engine::TouchListener>();
        touches->setSwallowTouches(true);
        touches->onBegan = [this](const engine::Touch& touch) { return m_frame.onTouchBegan(touch); };
        touches->onMoved = [](const engine::Touch&) {};
        touches->onEnded = [](const engine::Touch&) {};
        m_touchListener = addTouchListener(std::move(touches));
        auto keys = std::make_unique<engine::KeyListener>();
        keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
        keys->takesBackspace = true;  // it erases an amount typed into the raise panel
        (void)addKeyListener(std::move(keys));
    }
}

void ZentavoBaseLayer::scheduleClocks() {
    scheduleTableTimer();
    // The turn clock paces the computer players' thinking and the start countdown; the player's
    // own turn is timed by his gauge, which runs its seconds at every speed.
    schedule([this](float dt) { Bet_Time_Count(dt); }, "turnClock", m_context.paced(1.0));
}

void ZentavoBaseLayer::scheduleTableTimer() {
    schedule([this](float) { tableTick(); }, "tableTimer", m_context.paced(0.1));
}

void ZentavoBaseLayer::tableTick() { m_flow->tableTick(); }

void ZentavoBaseLayer::Bet_Time_Count(float) {
    if (m_context.left || m_context.held) {
        return;
    }
    if (m_context.table.m_nGameState == kStateSitChoice) {
        m_flow->sitChoiceTick();
        return;
    }
    m_turns->Bet_Time_Count();
}

void ZentavoBaseLayer::onKeyReleased(engine::KeyCode key) {
    if (m_context.left) {
        return;
    }
    if (key == engine::KeyCode::Backspace) {
        if (!m_frame.coversTable() && !m_frame.handLogOpen() && m_controls->onKey(key)) {
            return;
        }
        key = engine::KeyCode::Back;  // nothing typed to erase: Backspace is the back key
    }
    if (key == engine::KeyCode::Back) {
        if (m_controls->guard().question() != nullptr) {
            // The back key takes the question away and does nothing else: the turn goes on.
            m_questions->back();
            return;
        }
        m_frame.onBackKey();
        return;
    }
    if (m_controls->guard().question() != nullptr) {
        m_controls->onKey(key);  // a question is above everything, the pause window too: Enter says yes
        return;
    }
    if (m_frame.coversTable()) {
        return;  // the pause window covers the table: nothing of it can be pressed
    }
    if (key == engine::KeyCode::H) {
        m_frame.toggleHandLog();
        return;
    }
    if (m_frame.handLogOpen()) {
        return;  // the log takes every touch over the table, and so every key of it
    }
    (void)m_controls->onKey(key);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void ZentavoBaseLayer::leaveByPause(int choice) {
    if (choice == kPauseMainMenu) {
        Pre_ReplaceScene(false);
        leave(TableExit::Lobby, kLobbyDelay);
    } else if (choice == kPauseOtherTable) {
        Pre_ReplaceScene(true);
        leave(TableExit::OtherTable, 0);
    }
}

void ZentavoBaseLayer::leave(TableExit exit, float delay) {
    if (delay <= 0) {
        leaveTable(exit);
        return;
    }
    // Only the lobby is ever opened late; the table's own timers are stopped by then.
    scheduleOnce([this](float) { leaveTable(TableExit::Lobby); }, delay, "replace");
}

void ZentavoBaseLayer::leaveTable(TableExit exit) {
    engine::Director* director = engine::Director::current();
    if (director == nullptr) {
        return;
    }
    if (exit == TableExit::OtherTable) {
        // Built now, of the same kind with the services this one was given: the factory would
        // run after this screen is gone.
        director->replaceScene(m_context.kind.createScene(m_context.kind, m_context.asGiven));
        return;
    }
    if (!m_context.services.nextScreen) {
        return;
    }
    auto next = m_context.services.nextScreen;
    const int seats = config().seatCount;
    director->replaceScene([next, exit, seats] { return next(exit, seats); });
}

void ZentavoBaseLayer::runEnds() {
    if (!m_context.left) {
        m_machine->stop();  // a mini-game under way pays into the stack that is kept
    }
    m_books.abandon();
    m_books.left();
    if (!m_context.left) {
        keepStackInPlay();
    }
}

void ZentavoBaseLayer::Pre_ReplaceScene(bool keepTableMoney) {
    if (m_context.left) {
        return;
    }
    m_context.left = true;
    m_controls->guard().close();
    // Before the stack goes back: a mini-game under way pays into it first.
    m_machine->stop();
    m_books.abandon();
    m_books.left();
    if (!keepTableMoney) {
        (void)returnStackToBankroll();
        check_level();
    }
    m_cards.stopDealer();
    unschedule("tableTimer");
    unschedule("turnClock");
    unschedule("replace");
    unschedule("miniGameTimer");
}
