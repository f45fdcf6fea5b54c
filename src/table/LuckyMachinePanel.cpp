// The lucky machine: lamps, lever, reels, result and prize chips.

#include "table/LuckyMachinePanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "table/LuckyMachine.h"
#include "table/TableState.h"
#include "table/ZentavoBaseLayerParts.h"
#include "ui/SlotListView.h"

namespace {

using namespace table_parts;

// The lucky machine in the top bar, design units from the top-left.
constexpr float kMachineX = 352;
constexpr float kMachineY = 170;
constexpr float kReelSpacing = 70;
constexpr float kReelWindowHeight = 52;
constexpr float kReelItemWidth = 62;
// Where the flying prize chips start, before they fly to the player's seat.
constexpr Place kPrizeChipsStart{360 - 80, 230};

// Depths inside the panel: the machine and its reels, then shadows and unlit lamps, lights and lit
// lamps, the bonus signs, and the prize over all of them.
constexpr int kZBody = 0;
constexpr int kZShadows = 1;
constexpr int kZLights = 2;
constexpr int kZSigns = 3;
constexpr int kZPrize = 4;
constexpr int kZFlyingChips = 5;
constexpr int kZSparkle = 6;

// The sparkle starts when this flying chip lands.
constexpr int kSparkleChip = 3;

}  // namespace

LuckyMachinePanel::LuckyMachinePanel(RandSource& rand, Place playerSeat,
                                     std::function<void(std::int64_t prize)> paid,
                                     std::function<void()> reset)
    : m_rand(rand), m_playerSeat(playerSeat), m_paid(std::move(paid)), m_reset(std::move(reset)) {}

void LuckyMachinePanel::build() {
    auto machine = engine::Sprite::create("ingame/minigame/MiniGame.webp");
    machine->setPosition(at(kMachineX, kMachineY));
    addChild(std::move(machine), kZBody);
    buildReels();
    buildLightsAndLever();
    buildPrize();
}

void LuckyMachinePanel::buildReels() {
    // The reel strip: cells one stop apart, enough copies of the 17 symbols that the window always
    // shows a symbol between the wind-up above stop 0 and the wrap below stop 16. A spacer at the
    // strip's top puts the cell of each stop in the middle of the window.
    const float centre = kReelWindowHeight / 2;
    const float spacing = lucky::kStopSpacing;
    const float reach = centre + spacing / 2 - lucky::kFirstStopY;  // spacer + q x spacing
    const int q = static_cast<int>(std::ceil(reach / spacing));
    const float spacer = static_cast<float>(q) * spacing - reach;
    const int cells = q + 20;
    for (int r = 0; r < lucky::kReels; ++r) {
        const float x = kMachineX + kReelSpacing * static_cast<float>(r - 1);
        auto reel = SlotListView::create(lucky::kStops);
        reel->setContentSize({kReelItemWidth, kReelWindowHeight});
        reel->setTouchEnabled(false);
        reel->SetDelayTime(1.0f);
        (void)reel->SetWheelSpeed(18.0f);
        reel->SetRefreshBottomPos(lucky::kRefreshBottomY);
        for (int k = 0; k < lucky::kStops; ++k) {
            (void)reel->SetStopPos(k, lucky::stopY(k));
        }
        if (spacer > 0.0f) {
            auto gap = engine::Node::create();
            gap->setContentSize({kReelItemWidth, spacer});
            reel->addChild(std::move(gap));
        }
        for (int cell = 0; cell < cells; ++cell) {
            const int stop = (((cells - q - cell) % lucky::kStops) + lucky::kStops) % lucky::kStops;
            const int symbol = lucky::kSymbols[toIndex(r)][toIndex(stop)];
            auto item = engine::Node::create();
            item->setContentSize({kReelItemWidth, spacing});
            auto picture = engine::Sprite::create("ingame/minigame/MiniGameObject0" +
                                                  std::to_string(symbol - 1) + ".webp");
            picture->setPosition(kReelItemWidth / 2, spacing / 2);
            item->addChild(std::move(picture));
            reel->addChild(std::move(item));
        }
        (void)reel->SetNumberPos(0);
        reel->addEventListener([this](SlotListView* stopped) { Callback_SlotRollong_Done(stopped->tag()); });
        const Vec2 place = at(x, kMachineY + 4);
        reel->setPosition(place.x - kReelItemWidth / 2, place.y - centre);
        m_reels[toIndex(r)] = addChild(std::move(reel), kZBody, r);
        auto shadow = engine::Sprite::create("ingame/minigame/MiniGameShadow.webp");
        shadow->setPosition(place);
        addChild(std::move(shadow), kZShadows);
    }
}

void LuckyMachinePanel::buildLightsAndLever() {
    for (int frame = 0; frame < 2; ++frame) {
        auto light = engine::Sprite::create(frame == 0 ? "ingame/minigame/MiniGame00.webp"
                                                       : "ingame/minigame/MiniGame01.webp");
        light->setPosition(at(kMachineX, kMachineY));
        light->setVisible(false);
        m_lights[toIndex(frame)] = addChild(std::move(light), kZLights);
        auto sign = engine::Sprite::create(frame == 0 ? "ingame/minigame/Bonus00.webp"
                                                      : "ingame/minigame/Bonus01.webp");
        sign->setPosition(at(kMachineX, kMachineY - 66));
        sign->setVisible(false);
        m_bonusSigns[toIndex(frame)] = addChild(std::move(sign), kZSigns);
    }

    auto lever = engine::Sprite::create("ingame/minigame/MiniGameStick00.webp");
    lever->setPosition(at(kMachineX + 142, kMachineY - 8));
    m_lever = addChild(std::move(lever), kZBody);
    m_leverAnimation =
        engine::makeAnimation({"ingame/minigame/MiniGameStick00.webp", "ingame/minigame/MiniGameStick01.webp",
                               "ingame/minigame/MiniGameStick02.webp"},
                              0.12f, true);
    m_sparkleAnimation = frameAnimation("ingame/npc/Twinkle", 0, 9, 0.1f);

    for (int lamp = 0; lamp < lucky::kLamps; ++lamp) {
        const Place place{kMachineX - 90 + 30.0f * static_cast<float>(lamp), kMachineY + 58};
        auto unlit = engine::Sprite::create("ingame/minigame/MiniGameSpot00.webp");
        unlit->setPosition(at(place));
        m_lampsUnlit[toIndex(lamp)] = addChild(std::move(unlit), kZShadows);
        auto lit = engine::Sprite::create("ingame/minigame/MiniGameSpot01.webp");
        lit->setPosition(at(place));
        lit->setVisible(false);
        m_lampsLit[toIndex(lamp)] = addChild(std::move(lit), kZLights);
    }
}

void LuckyMachinePanel::buildPrize() {
    auto bigChip = engine::Sprite::create("ingame/minigame/Chip.webp");
    bigChip->setPosition(at(kMachineX - 90, 262));
    bigChip->setVisible(false);
    m_bigChip = addChild(std::move(bigChip), kZPrize);
    auto prize = makeLabel("", 22);
    prize->setTextColor({255, 230, 90, 255});
    prize->setAnchorPoint({0.0f, 0.5f});
    prize->setPosition(at(kMachineX - 52, 262));
    prize->setVisible(false);
    m_prizeText = addChild(std::move(prize), kZPrize);
    for (int chip = 0; chip < 5; ++chip) {
        auto flying = engine::Sprite::create("ingame/minigame/Chip.webp");
        flying->setPosition(at(kPrizeChipsStart));
        flying->setVisible(false);
        m_flyingChips[toIndex(chip)] = addChild(std::move(flying), kZFlyingChips, chip);
    }
    auto sparkle = engine::Sprite::create("ingame/npc/Twinkle00.webp");
    // The prize lands on the player's own seat, wherever the table puts it.
    sparkle->setPosition(at(m_playerSeat));
    sparkle->setVisible(false);
    m_sparkle = addChild(std::move(sparkle), kZSparkle);
}

void LuckyMachinePanel::countHand(bool timedOut) {
    if (timedOut) {
        return;  // a hand the player's clock ran out in does not count
    }
    ++m_nMiniGameCount;
    if (m_nMiniGameCount == lucky::kLamps) {
        m_nMiniGameCount = 0;
        for (int lamp = 0; lamp < lucky::kLamps; ++lamp) {
            m_lampsUnlit[toIndex(lamp)]->setVisible(true);
            m_lampsLit[toIndex(lamp)]->stopActionByTag(kTagLampBlink);
            m_lampsLit[toIndex(lamp)]->setVisible(false);
        }
        m_lever->stopAllActions();
        if (!m_leverAnimation) {
            return;  // the table is being left
        }
        m_lever->runAction(engine::Sequence::create(
            engine::Animate::create(m_leverAnimation),
            engine::CallFunc::create([this] { Callback_StickAnimationFinished(); })));
        return;
    }
    engine::Sprite* lamp = m_lampsLit[toIndex(m_nMiniGameCount - 1)];
    lamp->setVisible(true);
    lamp->stopActionByTag(kTagLampBlink);
    auto blink = engine::Blink::create(2.0, 5);
    blink->setTag(kTagLampBlink);
    lamp->runAction(std::move(blink));
}

void LuckyMachinePanel::stop() {
    // The prize a pulled lever always wins is the player's even when he leaves before it shows:
    // a lever still moving (it runs nothing but its pull) ends now.
    if (m_lever->runningActionCount() > 0) {
        Callback_StickAnimationFinished();
    }
    if (m_nMiniGameState == kMachineStarting || m_nMiniGameState == kMachineSpinning) {
        MiniGame_Result();
        MiniGame_Init();
    }
    m_lever->stopAllActions();
    m_leverAnimation.reset();
    m_sparkleAnimation.reset();
}

void LuckyMachinePanel::Callback_StickAnimationFinished() {
    m_rand.reseedFromClock();
    const int r = m_rand.rand() % 10;
    const std::array<int, lucky::kReels> stops = lucky::stopsForDraw(r);
    for (int reel = 0; reel < lucky::kReels; ++reel) {
        m_nSlotNumber[toIndex(reel)] = stops[toIndex(reel)];
        m_bSlotStop[toIndex(reel)] = 0;
    }
    m_nMiniGameState = kMachineStarting;
    m_nMiniGameTick = 0;
}

void LuckyMachinePanel::Callback_MiniGame_Timer(float) {
    const int t = m_nMiniGameTick;
    const int next = ++m_nMiniGameTick;
    if (m_nMiniGameState == kMachineSpinning) {
        playEffect("sound/slot_spin.ogg");
    }
    if (m_nMiniGameState == kMachineStarting) {
        if (t == 1 || t == 3 || t == 5) {
            playEffect("sound/slot_spin.ogg");
        }
        const int reel = next == 1 ? 0 : next == 3 ? 1 : next == 5 ? 2 : -1;
        if (reel >= 0) {
            if (reel == 2) {
                m_nMiniGameState = kMachineSpinning;
            }
            if (!m_reels[toIndex(reel)]->SetSlotNumber(m_nSlotNumber[toIndex(reel)])) {
                Callback_SlotRollong_Done(reel);  // a stop the reel does not have: it stays where it is
            }
        }
    }
    if (m_nMiniGameState == kMachineStarting || m_nMiniGameState == kMachineSpinning) {
        const bool odd = next % 2 == 1;
        m_lights[1]->setVisible(odd);
        m_lights[0]->setVisible(!odd);
        m_bonusSigns[0]->setVisible(odd);
        m_bonusSigns[1]->setVisible(!odd);
    } else if (m_nMiniGameState == kMachineResult) {
        const bool odd = next % 2 == 1;
        m_lights[0]->setVisible(!odd);
        m_lights[1]->setVisible(odd);
        m_bonusSigns[0]->setVisible(false);
        m_bonusSigns[1]->setVisible(false);
        m_bigChip->setVisible(true);
        m_prizeText->setVisible(true);
        sendBonusChips();
        MiniGame_Init();
    }
}

void LuckyMachinePanel::sendBonusChips() {
    for (int chip = 0; chip < 5; ++chip) {
        engine::Sprite* flying = m_flyingChips[toIndex(chip)];
        flying->stopAllActions();
        flying->setVisible(true);
        flying->setScale(1.0f);
        flying->setPosition(at(kPrizeChipsStart));
        const double time = 0.2 + 0.1 * chip;
        flying->runAction(engine::Sequence::create(
            engine::MoveTo::create(time, at(m_playerSeat)),
            engine::CallFunc::create([this](engine::Node* node) { Callback_BonusChipMove_Finished(node); })));
        flying->runAction(engine::ScaleTo::create(0.5, 0.5f));
    }
}

void LuckyMachinePanel::Callback_SlotRollong_Done(int reel) {
    // Reels still coasting after the table was left have been paid for already.
    if (reel < 0 || reel >= lucky::kReels || !m_leverAnimation) {
        return;
    }
    m_bSlotStop[toIndex(reel)] = 1;
    for (std::int8_t stopped : m_bSlotStop) {
        if (stopped == 0) {
            return;
        }
    }
    stopEffect();
    MiniGame_Result();
    m_nMiniGameState = kMachineResult;
    m_nMiniGameTick = 0;
}

void LuckyMachinePanel::MiniGame_Result() {
    playEffect("sound/slot_result.ogg");
    const int symbol = lucky::lineSymbol(m_nSlotNumber);
    if (symbol != 0) {
        m_nMiniGameWin = symbol;
    }
    const std::int64_t prize = lucky::prizeMultiple(m_nMiniGameWin) * ex_lSmallBlindBet;
    if (m_paid) {
        m_paid(prize);
    }
    char text[32];
    Set_Bonus_Money(prize, text);
    m_prizeText->setString(text);
}

void LuckyMachinePanel::Set_Bonus_Money(std::int64_t amount, char* text) {
    constexpr std::int64_t kMostShown = 999999999999999;
    std::snprintf(text, 32, "+%lld", static_cast<long long>(amount < kMostShown ? amount : kMostShown));
}

void LuckyMachinePanel::MiniGame_Init() {
    m_bSlotStop = {0, 0, 0};
    m_nSlotNumber = {lucky::kIdleSlot, lucky::kIdleSlot, lucky::kIdleSlot};
    m_nMiniGameState = kMachineIdle;
    m_nMiniGameTick = 0;
    m_nMiniGameWin = 0;
    if (m_reset) {
        m_reset();
    }
}

void LuckyMachinePanel::Callback_BonusChipMove_Finished(engine::Node* chip) {
    chip->setVisible(false);
    chip->setScale(1.0f);
    chip->setPosition(at(kPrizeChipsStart));
    if (chip->tag() == kSparkleChip && m_sparkleAnimation) {  // released once the player leaves
        m_sparkle->setVisible(true);
        m_sparkle->stopAllActions();
        m_sparkle->runAction(
            engine::Sequence::create(engine::Animate::create(m_sparkleAnimation),
                                     engine::CallFunc::create([this] { Callback_BonusTwinkle_Finished(); })));
    }
}

void LuckyMachinePanel::Callback_BonusTwinkle_Finished() {
    for (engine::Sprite* light : m_lights) {
        light->setVisible(false);
    }
    for (engine::Sprite* sign : m_bonusSigns) {
        sign->setVisible(false);
    }
    m_bigChip->setVisible(false);
    m_prizeText->setVisible(false);
    m_sparkle->setVisible(false);
}
