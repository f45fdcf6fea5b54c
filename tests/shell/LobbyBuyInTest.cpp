// The table-setting board's buy-in choice: with the top-up aid a slider in the buy-in row picks
// the buy-in in big blinds, and the table opened buys in just that; without it the board buys in
// the largest, as it always has.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LobbyFixture.h"
#include "app/AidSettings.h"
#include "app/PlayerState.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "shell/LobbyTableBoard.h"
#include "shell/MainLayer.h"
#include "table/TableSetup.h"

namespace {

using testsupport::LobbyFixture;

const int kBoardNineSeats = tableButtonTag(9);

class LobbyBuyIn : public LobbyFixture {
protected:
    void TearDown() override {
        setAidSettings(AidSettings{});
        reloadAidSettings();
        chooseBuyIn(0);
        LobbyFixture::TearDown();
    }
    void withTopUp(bool on) {
        (void)engine::settings().loadFrom(dir.file("settings.json"));
        AidSettings aids;
        aids.table.topUp = on;
        setAidSettings(aids);
        ex_lMyMoney = 100000;
        showLobby();
        openBoard();
    }
    // A finger on the buy-in slider, a fraction of its track from the left end.
    void dragBuyIn(engine::Slider* slider, float fraction) {
        const engine::Rect box = slider->worldBoundingBox();
        tapAtScene({box.origin.x + box.size.width * fraction, box.origin.y + box.size.height / 2});
    }
};

TEST_F(LobbyBuyIn, TheSliderChoosesTheBuyInInBigBlindsAndTheTableBuysInJustThat) {
    withTopUp(true);
    engine::Slider* slider = lobby->board().buyInSlider();
    ASSERT_NE(slider, nullptr);
    // Row 0: 20 to 400 in blinds of 2, 190 steps; the largest until the player moves it.
    EXPECT_EQ(slider->maxPercent(), 190);
    EXPECT_EQ(lobby->board().chosenBuyIn(), 400);
    EXPECT_EQ(lobby->board().buyInLabel()->string(), "400");
    dragBuyIn(slider, 0.0f);
    EXPECT_EQ(lobby->board().chosenBuyIn(), 20);
    dragBuyIn(slider, 0.5f);
    const std::int64_t chosen = lobby->board().chosenBuyIn();
    EXPECT_GT(chosen, 20);
    EXPECT_LT(chosen, 400);
    EXPECT_EQ((chosen - 20) % 2, 0);  // whole big blinds
    EXPECT_EQ(lobby->board().buyInLabel()->string(), std::to_string(chosen));

    tap(lobby->board().menu(), kBoardNineSeats);
    frames(1);
    ASSERT_EQ(screen(), "Zentavo9Layer");
    EXPECT_EQ(ex_lMyInGameMoney, chosen);
    EXPECT_EQ(ex_lMyMoney, 100000 - chosen);
}

TEST_F(LobbyBuyIn, WithoutTheAidTheBoardHasNoSliderAndBuysInTheLargest) {
    chooseBuyIn(100);  // a choice left from before is not read without the aid
    withTopUp(false);
    EXPECT_EQ(lobby->board().buyInSlider(), nullptr);
    EXPECT_EQ(lobby->board().buyInLabel()->string(), "20 / 400");
    tap(lobby->board().menu(), kBoardNineSeats);
    frames(1);
    EXPECT_EQ(ex_lMyInGameMoney, 400);
}

}  // namespace
