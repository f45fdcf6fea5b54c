// The lucky machine on its own, in a bare scene: what it tells the table and when.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "PlayerStateFixture.h"
#include "cards/Random.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "table/LuckyMachine.h"
#include "table/LuckyMachinePanel.h"
#include "table/TableSetup.h"

namespace {

class LuckyMachinePart : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        applyStakes(3);
        buildMachine();
    }

    // A new machine in a new scene, as a new table builds it.
    void buildMachine() {
        auto scene = engine::Scene::create();
        auto panel = std::make_unique<LuckyMachinePanel>(
            rand, Place{110, 1088}, [this](std::int64_t prize) { prizes.push_back(prize); },
            [this] { ++resets; });
        machine = scene->addChild(std::move(panel));
        machine->build();
        director.runScene(std::move(scene));
    }

    // The machine's timer as the table runs it, with the frames between its ticks.
    void run(double seconds) {
        for (int tick = 0; tick < static_cast<int>(seconds * 10); ++tick) {
            machine->Callback_MiniGame_Timer(0.1f);
            for (int frame = 0; frame < 6; ++frame) {
                director.step(1.0 / 60.0);
            }
        }
    }
    int litLamps() const {
        int lit = 0;
        for (int lamp = 0; lamp < lucky::kLamps; ++lamp) {
            lit += machine->litLamp(lamp)->isVisible() ? 1 : 0;
        }
        return lit;
    }

    ScriptedRand rand{{1}};  // the draw of a line of 4s: 25 small blinds
    engine::Director director;
    LuckyMachinePanel* machine = nullptr;
    std::vector<std::int64_t> prizes;
    int resets = 0;
};

TEST_F(LuckyMachinePart, TheSeventhCountedHandPaysOnePrizeOfItsLineAndMakesTheMachineReady) {
    for (int hand = 1; hand <= 6; ++hand) {
        machine->countHand(false);
        machine->countHand(true);  // timed out: no lamp
        EXPECT_EQ(litLamps(), hand);
    }
    run(2);
    EXPECT_TRUE(prizes.empty()) << "nothing is paid before the seventh hand";
    machine->countHand(false);
    EXPECT_EQ(litLamps(), 0);
    run(8);
    EXPECT_EQ(prizes, std::vector<std::int64_t>{25 * ex_lSmallBlindBet});
    EXPECT_EQ(rand.reseedCount(), 1u) << "the draw is taken from a generator started from the clock";
    EXPECT_EQ(machine->m_nMiniGameState, kMachineIdle);
    EXPECT_EQ(resets, 1);
    // Appended, not "+" + std::string: GCC 12 at -O2 misreports that form as overlapping memcpy.
    EXPECT_EQ(machine->prizeText()->string(),
              std::string("+").append(std::to_string(25 * ex_lSmallBlindBet)));
}

// A table left (a bust on the seventh hand, or the player's own way out) while the machine is
// under way: the prize it always pays is paid before the table goes, once.
TEST_F(LuckyMachinePart, ATableLeftWhileAGameIsUnderWayIsPaidItsPrizeOnce) {
    struct Case {
        const char* name;
        double secondsBeforeLeaving;  // after the seventh hand: 0 the lever is moving, 1 the reels turn
    };
    for (const Case c : {Case{"lever pulled", 0.0}, Case{"reels turning", 1.0}}) {
        SCOPED_TRACE(c.name);
        prizes.clear();
        buildMachine();
        machine->m_nMiniGameCount = 6;
        machine->countHand(false);
        run(c.secondsBeforeLeaving);
        ASSERT_TRUE(prizes.empty());
        machine->stop();
        EXPECT_EQ(prizes, std::vector<std::int64_t>{25 * ex_lSmallBlindBet});
        EXPECT_EQ(machine->m_nMiniGameState, kMachineIdle);
        run(8);
        EXPECT_EQ(prizes.size(), 1u) << "nothing more once the table is left";
    }
}

TEST_F(LuckyMachinePart, AMachineStoppedWithTheTableNeverPullsItsLever) {
    machine->m_nMiniGameCount = 6;
    machine->stop();
    machine->countHand(false);
    run(8);
    EXPECT_TRUE(prizes.empty());
    EXPECT_EQ(rand.reseedCount(), 0u);
    EXPECT_EQ(machine->m_nMiniGameState, kMachineIdle);
}

}  // namespace
