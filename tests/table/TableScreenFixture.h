#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "TestTables.h"
#include "cards/Random.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ScriptedUniformRandom.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "table/PlayerControls.h"
#include "table/RunOutEquity.h"
#include "table/TableSetup.h"

namespace testsupport {

// rand() answers a settable value (0 unless a test says otherwise) and counts its reseeds.
class SettableRand final : public RandSource {
public:
    SettableRand() : RandSource([] { return std::int64_t{0}; }) {}
    void srand(unsigned) override { ++reseeds; }
    int rand() override { return value; }
    int value = 0;
    int reseeds = 0;
};

// A table screen on a headless director, stepped frame by frame on the virtual clock. The shared
// engine draws 0 unless a test changes it, and rand() returns 0: every computer player sits with
// exactly the least buy-in, acts at its first turn-clock tick and folds; the search ends at its
// first chance. The player acts by tapping the real buttons; his exits land on a plain scene.
class TableScreenFixture : public PlayerStateFixture,
                           public ::testing::WithParamInterface<const TableConfig*> {
protected:
    static constexpr int kFramesPerTick = 6;  // the table timer runs every 0.1 s at 60 frames a second

    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAudio(&audio);
        (void)infoRead();  // no files yet: this only names them
        (void)moneyInfoRead();
        applyStakes(0);  // blinds 1 / 2, buy-in 20 to 400
        ex_lMyMoney = 1000;
        buyIn();
        TableServices services;
        services.rand = &rand;
        services.uniform = &uniform;
        services.equity = equity;
        services.handSettled = [this](const HandOutcome& outcome) { outcomes.push_back(outcome); };
        services.nextScreen = [this](TableExit exit, int seats) {
            exits.push_back(exit);
            exitSeats = seats;
            return engine::Scene::create();
        };
        adjustServices(services);
        std::unique_ptr<engine::Scene> scene = testsupport::createTable(*GetParam(), services);
        layer = dynamic_cast<ZentavoBaseLayer*>(scene->children().front().get());
        ASSERT_NE(layer, nullptr);
        director.runScene(std::move(scene));
    }

    void TearDown() override {
        engine::setAudio(nullptr);
        PlayerStateFixture::TearDown();
    }

    // A fixture of its own may change the services before the table is built.
    virtual void adjustServices(TableServices& services) { (void)services; }

    TableState& table() { return layer->table(); }
    [[nodiscard]] int human() const { return GetParam()->humanSeat; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director.step(1.0 / 60.0);
        }
    }
    void ticks(int n) { frames(n * kFramesPerTick); }

    // Runs frames until done() holds, at most limit frames; the frames it took.
    template <class Done>
    int runUntil(Done done, int limit = 60 * 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return i;
            }
            frames(1);
        }
        ADD_FAILURE() << "not reached in " << limit << " frames; the table is in state "
                      << table().m_nGameState;
        return limit;
    }
    int until(int state, int limit = 60 * 120) {
        return runUntil([&] { return table().m_nGameState == state; }, limit);
    }
    // Until it is the player's turn and his buttons take touches.
    void untilPlayersTurn() {
        runUntil(
            [&] { return table().m_nTurnPlayer == human() && layer->controls().actionMenu()->isEnabled(); },
            60 * 60);
    }

    // At his turn, the raise panel opened and pushed to its end (Max, or All-in where the panel
    // shows that), then confirmed.
    void raiseAllTheWay() {
        untilPlayersTurn();
        tap(layer->controls().actionMenu()->itemByTag(kActionRaise));
        engine::MenuItemImage* top = layer->controls().raise().menu()->itemByTag(kRaiseMax);
        if (!top->isVisible()) {
            top = layer->controls().raise().menu()->itemByTag(kRaiseAllIn);
        }
        tap(top);
        tap(layer->controls().raise().menu()->itemByTag(kRaiseOk));
    }

    void touch(engine::InputEvent::Type type, engine::Vec2 at) {
        engine::InputEvent event;
        event.type = type;
        event.location = at;
        director.queueInput(event);
        frames(1);
    }
    // A tap in design units from the top-left, as a person's finger lands.
    void tapAt(float x, float yFromTop) {
        const engine::Vec2 at{x, 1280 - yFromTop};
        touch(engine::InputEvent::Type::TouchBegan, at);
        touch(engine::InputEvent::Type::TouchEnded, at);
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->worldBoundingBox();
        const engine::Vec2 at{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        touch(engine::InputEvent::Type::TouchBegan, at);
        touch(engine::InputEvent::Type::TouchEnded, at);
    }
    // A key pressed and released, as the desktop's keyboard delivers it.
    void key(engine::KeyCode code) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KeyPressed;
        event.key = code;
        director.queueInput(event);
        event.type = engine::InputEvent::Type::KeyReleased;
        director.queueInput(event);
        frames(1);
    }
    void backKey() { key(engine::KeyCode::Back); }
    void sitDown() {
        until(kStateSitChoice);
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
        ASSERT_EQ(table().m_nGameState, kStateBlinds);
    }
    // Runs frames until done, calling or checking whenever the player is asked.
    template <class Done>
    void playUntil(Done done) {
        runUntil([&] {
            if (table().m_nTurnPlayer == human() && table().m_bUserActed == 0 &&
                layer->controls().actionMenu()->isEnabled()) {
                engine::MenuItemImage* call = layer->controls().actionMenu()->itemByTag(kActionCall);
                tap(call->isVisible() ? call : layer->controls().actionMenu()->itemByTag(kActionCheck));
            }
            return done();
        });
    }
    // Plays the current hand to its end and on into the next one; with timedOut the hand is
    // marked as one the player's clock ran out in.
    void finishHand(bool timedOut = false) {
        playUntil([&] { return table().m_nGameState == kStateBetweenHands; });
        if (timedOut) {
            table().m_bUserTimeout = 1;
        }
        // With every draw at 0 the short computer players leave and nobody takes their seats;
        // alone, the player would wait for ever. For the seat refill the draws say: stay, sit down.
        uniform.setInts({16});
        ticks(31);
        uniform.setInts({0});
        until(kStateBlinds);
    }

    engine::HeadlessAudio audio;
    SettableRand rand;
    engine::ScriptedUniformRandom uniform{{0}, {0.25}};  // the search waits (0.25 x 2 + 0.5) x 10 = 10 ticks
    engine::Director director;
    EquityService* equity = nullptr;  // the hand helper's equities; a test sets it before SetUp
    ZentavoBaseLayer* layer = nullptr;
    std::vector<HandOutcome> outcomes;
    std::vector<TableExit> exits;
    int exitSeats = 0;
};

}  // namespace testsupport
