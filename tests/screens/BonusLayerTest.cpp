#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScreenFixture.h"
#include "TempDir.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/Random.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/BonusLayer.h"
#include "ui/SlotListView.h"

namespace {

std::vector<unsigned char> littleEndian(std::int64_t value) {
    std::vector<unsigned char> bytes(8);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The bonus screen on a headless director, its draw scripted, its way out counted.
class BonusScreen : public testsupport::ScreenFixture {
protected:
    static constexpr std::int64_t kBankroll = 1000;
    static constexpr int kSpinLimit = 60 * 30;  // frames; a spin is over in well under 10 s

    void SetUp() override {
        ScreenFixture::SetUp();
        (void)infoRead();  // no files yet: this only names them
        (void)moneyInfoRead();
        ex_lMyMoney = kBankroll;
    }

    void open(bool chance, std::vector<int> draws, bool withNextScreen = true) {
        rand = std::make_unique<ScriptedRand>(std::move(draws), [] { return std::int64_t{1767268800}; });
        BonusServices services;
        services.rand = rand.get();
        services.collected = [this](std::int64_t chips) { collected.push_back(chips); };
        if (withNextScreen) {
            services.nextScreen = [this] {
                ++lobbies;
                return engine::Scene::create();
            };
        }
        std::unique_ptr<engine::Scene> scene = BonusLayer::createScene(chance, std::move(services));
        layer = dynamic_cast<BonusLayer*>(scene->children().front().get());
        ASSERT_NE(layer, nullptr);
        director.runScene(std::move(scene));
        frames(1);
    }

    // Runs frames until Get shows; the frames it took.
    int untilResult() {
        for (int i = 0; i < kSpinLimit; ++i) {
            if (layer->buttons().get()->isVisible()) {
                return i;
            }
            frames(1);
        }
        ADD_FAILURE() << "no result in " << kSpinLimit << " frames";
        return kSpinLimit;
    }

    [[nodiscard]] std::vector<unsigned char> moneyFile() const {
        return testsupport::fileBytes(dir.file("zentavoMoney.dat"));
    }

    void expectPaidOnce(std::int64_t prize) {
        EXPECT_EQ(ex_lMyMoney, kBankroll + prize);
        EXPECT_EQ(moneyFile(), littleEndian(kBankroll + prize));
        EXPECT_EQ(hostCalls.callsNamed("doMyMoney").size(), 1U);
        EXPECT_EQ(collected, std::vector<std::int64_t>{prize}) << "the statistics hear of it once";
    }

    std::unique_ptr<ScriptedRand> rand;
    std::vector<std::int64_t> collected;  // what the screen reported paid
    BonusLayer* layer = nullptr;          // valid until the screen is left
    int lobbies = 0;
};

// ---- the draw ----

struct DrawCase {
    const char* name;
    int grade;  // the grade byte of zentavo.dat, damaged in the last rows
    int r1;     // the wheel's draw
    int r2;     // the reel's draw
    int symbol;
    const char* multiplier;
    std::int64_t prize;
};

const DrawCase kDraws[] = {
    {"grade 0, least: symbol 0 x2", 0, 0, 0, 0, "x2", 1000},
    {"grade 0, most: symbol 3 x10", 0, 2, 3, 3, "x10", 100000},
    {"grade 1: symbol 2 x3", 1, 3, 5, 2, "x3", 15000},
    {"grade 1, r1 past 8 wraps: sector 5 x5", 1, 13, 2, 3, "x5", 50000},
    {"grade 2, least: symbol 2 x2", 2, 4, 0, 2, "x2", 10000},
    {"grade 2, most: symbol 5 x10", 2, 10, 7, 5, "x10", 1000000},
    {"grade 2, sector 7 x3", 2, 7, 1, 3, "x3", 30000},
    {"damaged grade 100 counts as grade 2", 100, 2, 3, 5, "x10", 1000000},
    {"damaged grade -7 counts as grade 0", -7, 1, 0, 0, "x5", 2500},
};

class BonusDraw : public BonusScreen, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(BonusDraw, SkipShowsTheDrawnResultAndGetPaysItOnce) {
    const DrawCase& c = GetParam();
    ex_cInfo[kInfoGrade] = static_cast<std::int8_t>(c.grade);
    open(false, {c.r1, c.r2});
    tap(layer->buttons().skip());

    EXPECT_EQ(rand->reseedCount(), 1U);
    EXPECT_EQ(rand->seeds(), std::vector<unsigned>{1767268800U});
    EXPECT_EQ(layer->result().symbol(), c.symbol);
    EXPECT_EQ(layer->result().prize(), c.prize);
    ASSERT_NE(layer->wheel().multiplierLabel(), nullptr);
    EXPECT_EQ(layer->wheel().multiplierLabel()->string(), c.multiplier);
    EXPECT_TRUE(layer->wheel().multiplierLabel()->isVisible());
    EXPECT_EQ(layer->buttons().prizeLabel()->string(), std::to_string(c.prize));
    // The wheel rests in the middle of the drawn sector, the reel on the drawn symbol.
    EXPECT_FLOAT_EQ(layer->wheel().sprite()->rotation(), static_cast<float>((c.r1 % 8) * 45 + 22) + 0.5f);
    EXPECT_EQ(layer->reel()->state(), SlotListView::kStateIdle);
    EXPECT_EQ(layer->reel()->currentBottom(), layer->reel()->stops().at(c.symbol));
    EXPECT_TRUE(layer->buttons().get()->isVisible());
    EXPECT_FALSE(layer->buttons().spin()->isVisible());
    EXPECT_FALSE(layer->buttons().skip()->isVisible());
    EXPECT_EQ(ex_lMyMoney, kBankroll) << "nothing is paid before Get";

    tap(layer->buttons().get());
    expectPaidOnce(c.prize);
    EXPECT_EQ(lobbies, 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, BonusDraw, ::testing::ValuesIn(kDraws));

TEST(BonusTables, EveryGradeWinsOnlySymbolsTheReelHas) {
    for (int grade = -128; grade <= 127; ++grade) {
        for (int draw : {0, 1, 2, 3, 32767, -1, -32768}) {
            const int symbol = BonusResult::symbolFor(grade, draw);
            ASSERT_GE(symbol, 0) << grade << " " << draw;
            ASSERT_LT(symbol, static_cast<int>(BonusResult::kBasePrize.size())) << grade << " " << draw;
        }
    }
}

// ---- a whole spin ----

TEST_F(BonusScreen, SpinRevealsTheDrawWithWheelAndReelThenPaysOnce) {
    open(false, {2, 1});  // sector 2 (x10), symbol 1
    audio.clear();
    tap(layer->buttons().spin());
    EXPECT_FALSE(layer->buttons().spin()->isVisible());
    ASSERT_TRUE(layer->result().drawn());
    EXPECT_FALSE(layer->wheel().multiplierLabel()->isVisible()) << "the wheel shows it when it stops";

    untilResult();
    EXPECT_TRUE(layer->wheel().done());
    EXPECT_TRUE(layer->reelStarted());
    EXPECT_TRUE(layer->wheel().multiplierLabel()->isVisible());
    EXPECT_FLOAT_EQ(layer->wheel().sprite()->rotation(), 2 * 45 + 22 + 0.5f);
    EXPECT_EQ(layer->reel()->currentBottom(), layer->reel()->stops().at(1));
    EXPECT_FALSE(layer->buttons().skip()->isVisible());
    EXPECT_EQ(effectCount("sound/button.ogg"), 1U);
    EXPECT_EQ(effectCount("sound/atten_2slot.ogg"), 1U);
    EXPECT_EQ(effectCount("sound/atten_3result.ogg"), 1U);
    EXPECT_GT(effectCount("sound/atten_1roullet.ogg"), 4 * 7U);

    // Two taps on Get in one frame: the second lands while the screen is on its way out.
    queueTap(centreOf(layer->buttons().get()));
    queueTap(centreOf(layer->buttons().get()));
    frames(1);
    expectPaidOnce(10000);
    EXPECT_EQ(lobbies, 1);
}

TEST_F(BonusScreen, WheelOnAnInnerSectorStartsTheReelATurnEarly) {
    // Sectors 0 and 1 stop early in the wheel's last turn; the reel starts in the turn before.
    for (const int r1 : {0, 1, 2, 7}) {
        SCOPED_TRACE(r1);
        open(false, {r1, 0});
        tap(layer->buttons().spin());
        int framesToReel = 0;
        while (!layer->reelStarted() && framesToReel < kSpinLimit) {
            frames(1);
            ++framesToReel;
        }
        // Two turns at 6 degrees (120 frames), one at 6 (60), then 72 frames at 5 degrees.
        EXPECT_EQ(framesToReel, r1 < 2 ? 180 : 252);
        untilResult();
        EXPECT_FLOAT_EQ(layer->wheel().sprite()->rotation(), static_cast<float>(r1 * 45 + 22) + 0.5f);
    }
}

TEST_F(BonusScreen, BackKeyDuringTheSpinSkipsAndThenCollectsOnce) {
    open(true, {5, 2});  // x5, symbol 2: 25000
    tap(layer->buttons().spin());
    frames(200);
    backKey();
    EXPECT_TRUE(layer->buttons().get()->isVisible());
    EXPECT_TRUE(layer->wheel().multiplierLabel()->isVisible());
    EXPECT_EQ(layer->reel()->state(), SlotListView::kStateIdle);
    EXPECT_EQ(ex_lMyMoney, kBankroll);
    // The skipped reel never reports its stop, so the result sound plays once.
    frames(60 * 5);
    EXPECT_EQ(effectCount("sound/atten_3result.ogg"), 1U);

    // Back twice in one frame, and Get in the same frame too.
    queueBackKey();
    queueBackKey();
    queueTap(centreOf(layer->buttons().get()));
    frames(1);
    expectPaidOnce(25000);
    EXPECT_EQ(lobbies, 1);
}

TEST_F(BonusScreen, WithNowhereToGoCollectingStillPaysOnlyOnce) {
    open(false, {0, 0}, /*withNextScreen=*/false);
    tap(layer->buttons().skip());
    tap(layer->buttons().get());
    EXPECT_TRUE(layer->isSettled());
    EXPECT_FALSE(layer->buttons().menu()->isEnabled());
    tap(layer->buttons().get());
    backKey();
    layer->Pre_ReplaceScene();
    expectPaidOnce(1000);
    EXPECT_EQ(director.runningScene()->children().front().get(), layer);
}

TEST_F(BonusScreen, CollectingStopsTheMusicAndRecomputesTheGrade) {
    playBackgroundMusic("sound/bgm.ogg");
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    ex_lMyMoney = 700000;
    open(false, {2, 3});  // x10 on symbol 3: 100000 takes the bankroll to grade 1's 800000
    tap(layer->buttons().skip());
    tap(layer->buttons().get());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(ex_lMyMoney, 800000);
    EXPECT_EQ(ex_cInfo[kInfoGrade], 1);
    const std::vector<unsigned char> info = testsupport::fileBytes(dir.file("zentavo.dat"));
    ASSERT_EQ(info.size(), 8U);
    EXPECT_EQ(info[kInfoGrade], 1);
}

// ---- entry and touches ----

TEST_F(BonusScreen, DailyAndChanceEntriesShowTheirOwnTitle) {
    const struct {
        bool chance;
        const char* title;
    } cases[] = {{false, "bonusgame/EveryDay.webp"}, {true, "bonusgame/ChanceBonus.webp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        lobbies = 0;
        open(c.chance, {0, 0});
        EXPECT_EQ(layer->chance(), c.chance);
        EXPECT_EQ(layer->title()->imageName(), c.title);
        EXPECT_TRUE(layer->title()->hasPicture());
        tap(layer->buttons().skip());
        tap(layer->buttons().get());
        EXPECT_EQ(lobbies, 1);
    }
}

TEST_F(BonusScreen, OnlyATouchOnTheWheelBandStartsTheSpin) {
    // Scene y, from the bottom: the band is strictly between 394 and 906.
    const struct {
        float y;
        bool starts;
    } cases[] = {{640, true},  {395, true},  {905, true},  {394, false},
                 {906, false}, {200, false}, {1100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        open(false, {0, 0});
        audio.clear();
        tapAt({100, c.y});
        EXPECT_EQ(layer->result().drawn(), c.starts);
        EXPECT_EQ(layer->buttons().spin()->isVisible(), !c.starts);
        EXPECT_EQ(effectCount("sound/button.ogg"), 0U) << "a touch on the wheel is not a button";
    }
}

TEST_F(BonusScreen, TouchThatLeavesTheBandBeforeItEndsDoesNotSpin) {
    open(false, {0, 0});
    queueTouch(engine::InputEvent::Type::TouchBegan, {100, 640});
    frames(1);
    queueTouch(engine::InputEvent::Type::TouchEnded, {100, 1000});
    frames(1);
    EXPECT_FALSE(layer->result().drawn());
    EXPECT_TRUE(layer->buttons().spin()->isVisible());
}

}  // namespace
