// The table screen's construction, its opening set-up and leaving it.
#include "table/ZentavoBaseLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "cards/Shuffle.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UniformRandom.h"
#include "host/HostCalls.h"
#include "table/HandLog.h"
#include "table/RunOutEquity.h"
#include "table/TableSetup.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

ZentavoBaseLayer::ZentavoBaseLayer(const TableKind& kind, TableServices services)
    : m_kind(kind),
      m_table(*kind.config),
      m_layout(*kind.layout),
      m_servicesForNext(services),
      m_services(std::move(services)),
      m_speed(std::clamp(m_services.speed, 1.0, 3.0)),  // a bad value never stops or slows the table
      m_rand(m_services.rand != nullptr ? *m_services.rand : gameRand()),
      m_uniform(m_services.uniform != nullptr ? *m_services.uniform : engine::sharedRandom()) {
    // The hand log reads the hands' history texts: a table without a history keeps one that goes
    // to no file.
    if (m_services.history == nullptr) {
        m_ownHistory = std::make_unique<HandHistory>();
        m_services.history = m_ownHistory.get();
    }
    if (m_services.handLog == nullptr) {
        m_ownHandLog = std::make_unique<HandLog>();
        m_services.handLog = m_ownHandLog.get();
    }
    TableFrame::Hooks frame;
    frame.sitTouched = [this](engine::MenuItemImage* button) { Callback_ButtonMenu_Touched(button); };
    frame.leave = [this](int choice) { leaveByPause(choice); };
    frame.hasLeft = [this] { return m_left; };
    m_frame = std::make_unique<TableFrame>(*this, m_table, *m_services.handLog, m_speed, std::move(frame));
}

ZentavoBaseLayer::~ZentavoBaseLayer() = default;

bool ZentavoBaseLayer::pictureExists(const std::string& name) const { return engine::assetExists(name); }

// ---------------------------------------------------------------------------------------------
// Building

void ZentavoBaseLayer::build() {
    m_tableNumber = takeTableNumber();
    (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCardSheet);
    (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kChipSheet);
    m_dealerFirst = frameAnimation("ingame/Dealer", 0, 6, 0.0f);
    m_dealerSecond = frameAnimation("ingame/Dealer", 7, 9, paced(0.05));
    m_winAnimation = frameAnimation("ingame/npc/Win", 0, 10, paced(0.2));
    m_twinkleAnimation = frameAnimation("ingame/npc/Twinkle", 0, 9, paced(0.2));

    buildFrame();
    buildTable();
    buildControls();

    // The opening set-up: names, the first deck, and the search.
    drawNameOrder(m_table, m_rand);
    Shuffle_Card(m_table.m_cDeck.data(), 52, true, m_rand);
    m_table.m_sDealer = -1;
    m_table.m_nPlayerCount = 0;
    m_table.m_nGameState = kStateSearching;
    m_table.m_nStateTick = 0;
    m_table.m_fSearchTime = static_cast<float>((m_uniform.uniformReal() * 2.0 + 0.5) * 10.0);
    doTitle(config().titleScreen);
}

void ZentavoBaseLayer::onEnter() {
    engine::Layer::onEnter();
    if (!isScheduled("turnClock")) {
        scheduleTableTimer();
        // The turn clock paces the computer players' thinking and the start countdown; the
        // player's own turn is timed by his gauge, which runs its seconds at every speed.
        schedule([this](float dt) { Bet_Time_Count(dt); }, "turnClock", paced(1.0));
        schedule([this](float dt) { m_machine->Callback_MiniGame_Timer(dt); }, "miniGameTimer", 0.1f);
    }
    if (m_touchListener == nullptr) {
        auto touches = std::make_unique<engine::TouchListener>();
        touches->setSwallowTouches(true);
        touches->onBegan = [this](const engine::Touch& touch) { return m_frame->onTouchBegan(touch); };
        touches->onMoved = [](const engine::Touch&) {};
        touches->onEnded = [](const engine::Touch&) {};
        m_touchListener = addTouchListener(std::move(touches));
        auto keys = std::make_unique<engine::KeyListener>();
        keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
        (void)addKeyListener(std::move(keys));
    }
}

void ZentavoBaseLayer::scheduleTableTimer() {
    schedule([this](float) { tableTick(); }, "tableTimer", paced(0.1));
}

std::unique_ptr<engine::Scene> ZentavoBaseLayer::newTableScene() const {
    return m_kind.createScene(m_kind, m_servicesForNext);
}

void ZentavoBaseLayer::leaveTable(TableExit exit) {
    engine::Director* director = engine::Director::current();
    if (director == nullptr) {
        return;
    }
    if (exit == TableExit::OtherTable) {
        // Built now: the factory would run after this screen is gone.
        director->replaceScene(newTableScene());
        return;
    }
    if (!m_services.nextScreen) {
        return;
    }
    auto next = m_services.nextScreen;
    const int seats = config().seatCount;
    director->replaceScene([next, exit, seats] { return next(exit, seats); });
}

void ZentavoBaseLayer::Pre_ReplaceScene(bool keepTableMoney) {
    if (m_left) {
        return;
    }
    m_left = true;
    m_controls->guard().close();
    historyAbandon();
    if (!keepTableMoney) {
        (void)returnStackToBankroll();
        check_level();
    }
    m_dealer->stopAllActions();
    unschedule("tableTimer");
    unschedule("turnClock");
    unschedule("replace");
    m_machine->stop();
    unschedule("miniGameTimer");
}
