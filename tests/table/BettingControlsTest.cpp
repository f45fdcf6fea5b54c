// The betting controls on their own, in a bare scene over a table where it is the player's turn:
// what they hand the table, and when they keep the turn open.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Touch.h"
#include "table/BettingControls.h"
#include "table/PlayerControls.h"
#include "table/TableSetup.h"

namespace {

struct Acted {
    int seat;
    int action;
    std::int64_t chips;
    std::int64_t maxBefore;
    std::int64_t betBefore;
    bool operator==(const Acted&) const = default;
};

struct KeysCase {
    const char* name;
    std::int64_t opponentStack;  // the raiser's stack behind his 20: above the player's covers him
    std::vector<engine::KeyCode> keys;
    std::vector<Acted> acted;  // the player sits at 4 with 400, facing a bet of 20 over his 2
};

const KeysCase kKeys[] = {
    {"C calls", 980, {engine::KeyCode::C}, {{4, kActionCall, 18, 20, 2}}},
    {"F folds", 980, {engine::KeyCode::F}, {{4, kActionFold, 0, 20, 2}}},
    // Against a short stack the panel offers amounts; an arrow moves it and Enter puts it in.
    {"R opens the panel, an arrow moves it and Enter raises",
     100,
     {engine::KeyCode::R, engine::KeyCode::Up, engine::KeyCode::Enter},
     {{4, kActionRaise, 0, 20, 2}}},
    {"A pushes the slider to the end and Enter goes all in",
     980,
     {engine::KeyCode::A, engine::KeyCode::Enter},
     {{4, kActionAllIn, 400, 20, 2}}},
    {"a key no button has does nothing", 980, {engine::KeyCode::Space}, {}},
};

class BettingControlsPart : public testsupport::PlayerStateFixture {
protected:
    void build(std::int64_t opponentStack) {
        applyStakes(0);
        table = std::make_unique<TableState>(testsupport::TableBuilder(kNineSeatTable)
                                                 .stacks({{4, 400}, {6, opponentStack}})
                                                 .put(4, 2, kActionSmallBlind)
                                                 .put(6, 20, kActionRaise)
                                                 .build());
        table->m_lMaxBet = 20;
        table->m_nGameState = kStatePreFlopBetting;
        table->m_nTurnPlayer = 4;
        auto scene = engine::Scene::create();
        screen = scene.get();
        BettingControls::Hooks hooks;
        hooks.acted = [this](int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                             std::int64_t betBefore) {
            acted.push_back({seat, action, chips, maxBefore, betBefore});
        };
        hooks.turnEnded = [this] { ++turnsEnded; };
        controls =
            scene->addChild(std::make_unique<BettingControls>(*table, *scene, false, std::move(hooks)));
        controls->build({110, 1088});
        director.runScene(std::move(scene));
        controls->startTurn();
        controls->offer(User_Betting(*table));
    }

    engine::Director director;
    std::unique_ptr<TableState> table;
    engine::Node* screen = nullptr;
    BettingControls* controls = nullptr;
    std::vector<Acted> acted;
    int turnsEnded = 0;
};

TEST_F(BettingControlsPart, KeysPressTheShownButtonsAndHandTheTableOneAction) {
    for (const KeysCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        acted.clear();
        turnsEnded = 0;
        build(c.opponentStack);
        for (engine::KeyCode key : c.keys) {
            controls->onKey(key);
            director.step(1.0 / 60.0);
        }
        // The raise's amount is whatever the rules make of the slider; the rest is exact.
        if (!acted.empty() && c.acted.front().action == kActionRaise) {
            ASSERT_EQ(acted.size(), 1u);
            EXPECT_GT(acted.front().chips, 18);
            acted.front().chips = 0;
        }
        EXPECT_EQ(acted, c.acted);
        EXPECT_EQ(turnsEnded, static_cast<int>(c.acted.size())) << "the turn ends on screen with its action";
        EXPECT_EQ(controls->actionMenu()->isEnabled(), c.acted.empty());
    }
}

TEST_F(BettingControlsPart, CancellingTheRaisePanelKeepsTheTurnAndItsButtons) {
    build(100);
    controls->onKey(engine::KeyCode::R);
    ASSERT_TRUE(controls->raise().menu()->isEnabled());
    engine::MenuItemImage* cancel = controls->raise().menu()->itemByTag(kRaiseCancel);
    controls->Callback_RaiseMenu_Touched(cancel);
    EXPECT_TRUE(acted.empty());
    EXPECT_EQ(turnsEnded, 0);
    EXPECT_FALSE(controls->raise().menu()->isEnabled());
    EXPECT_TRUE(controls->actionMenu()->isEnabled());
    EXPECT_TRUE(controls->actionMenu()->itemByTag(kActionRaise)->isVisible())
        << "Raise is there to press again";
    EXPECT_EQ(table->m_bUserActed, 0);
}

}  // namespace
