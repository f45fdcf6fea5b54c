// The seats: their panels and everything each shows.

#include "table/SeatsView.h"

#include <algorithm>
#include <string>

#include "app/PlayerState.h"
#include "app/ScreenWordTexts.h"
#include "engine/Assets.h"
#include "engine/DecorativeRate.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "table/BettingRules.h"
#include "table/ChipMath.h"
#include "table/TableContext.h"
#include "table/TableSetup.h"
#include "table/ZentavoBaseLayerParts.h"
#include "ui/LabelFit.h"

namespace {

using namespace table_parts;

// A turn gauge turns red under this percentage.
constexpr float kLateGauge = 30;
// The hand's name sits this far under the cards it names: the player's bigger cards need more.
// The winner's amount sits lower when the hand was shown, under the hand's badge.
constexpr float kAmountBelowTopShown = 105;
// Used for a win by folds, and as the bubble's place until View_Winner sets one.
constexpr float kAmountBelowTop = 70;
// The showdown's hand name: its font, and the bubble's rim it keeps clear of.
constexpr float kHandTextPoints = 20;
// Taken once from the bubble's whole width, not from each side: a bubble 100 wide leaves 86 for
// the text.
constexpr float kHandTextMarginX = 14;
constexpr float kHandTextMarginY = 4;

}  // namespace

// Must run before View_Winner, which plays these two animations for whichever seat wins. The frame
// time is worked out from the pace at this call.
void SeatsView::buildAnimations() {
    m_winAnimation = frameAnimation("ingame/npc/Win", 0, 10, m_context.paced(0.2));
    m_twinkleAnimation = frameAnimation("ingame/npc/Twinkle", 0, 9, m_context.paced(0.2));
}

// Must run for a seat before any other method touches it, since they all use the stored pointers
// without a null check. The parts start hidden except the portrait, flag and texts, which appear
// as soon as the panel is shown.
void SeatsView::buildSeat(int seat) {
    const SeatPlaces& places = m_context.placesOf(seat);
    SeatView& seatView = view(seat);
    const bool human = seat == m_context.humanSeat();

    auto frame = engine::Sprite::create("ingame/npc/Frame.webp");
    frame->setPosition(at(places.panel));
    frame->setScale(kPanelScale);
    frame->setVisible(false);
    seatView.panel = m_screen.addChild(std::move(frame), kZSeats);
    engine::Node& panel = *seatView.panel;
    const float w = panel.contentSize().width;
    const float h = panel.contentSize().height;

    // The panel takes ownership of the sprite, and the raw pointer handed back is what SeatView
    // keeps. Position and depth count within the panel, so what is added here moves and hides with
    // it.
    auto add = [&panel](std::unique_ptr<engine::Sprite> sprite, float x, float y, int z = 0,
                        bool visible = false) {
        sprite->setPosition(x, y);
        sprite->setVisible(visible);
        return panel.addChild(std::move(sprite), z);
    };

    seatView.select = add(engine::Sprite::create("ingame/npc/Select.webp"), w / 2, h / 2, -1);
    seatView.portrait = add(engine::Sprite::create("npc/none.webp"), w / 2 - 27, h / 2 + 19, 1, true);
    seatView.gaugeBack = add(engine::Sprite::create("ingame/npc/Gage00.webp"), w / 2 - 27, h / 2 + 19, 2);
    // The gauge is a ProgressTimer, not a Sprite, so it cannot go through add and repeats its
    // steps by hand. It shares its centre with the portrait and gaugeBack, one depth above the
    // latter.
    auto gauge = engine::ProgressTimer::create(engine::Sprite::create("ingame/npc/Gage01.webp"));
    gauge->setType(engine::ProgressTimer::Type::Radial);
    gauge->setPosition(w / 2 - 27, h / 2 + 19);
    gauge->setColor(kGaugeYellow);
    gauge->setVisible(false);
    seatView.gauge = panel.addChild(std::move(gauge), 3);
    seatView.flag = add(engine::Sprite::create("flag/none.webp"), w / 2 + 34, h / 2 + 30, 5, true);
    seatView.flag->setScale(1.2f);

    // The player's own name is set only here; showHumanSeat does not write it again. Other seats
    // stay blank until showPlayer.
    auto name = makeLabel(human ? screenWord(ScreenWord::You) : "", 20);
    name->setPosition(w / 2, 40);
    seatView.name = panel.addChild(std::move(name), 4);
    auto money = makeLabel("", 20);
    money->setTextColor({255, 222, 110, 255});
    money->setPosition(w / 2, 17);
    seatView.money = panel.addChild(std::move(money), 4);

    // Marks stand 16 outside the panel: past its left edge for a seat on the right side, past its
    // right edge for the others. Both blind marks share one place, 36 below the dealer's, so a
    // seat can show the dealer's mark and a blind together.
    const float markX = places.rightSide ? -16.0f : w + 16.0f;
    seatView.dealerMark = add(engine::Sprite::create("ingame/npc/D.webp"), markX, h - 22, 6);
    seatView.smallMark = add(engine::Sprite::create("ingame/npc/S.webp"), markX, h - 58, 6);
    seatView.bigMark = add(engine::Sprite::create("ingame/npc/B.webp"), markX, h - 58, 6);
    seatView.foldMark = add(engine::Sprite::create("ingame/npc/Fold.webp"), w / 2, h / 2, 7);

    seatView.bubble = add(engine::Sprite::create("ingame/npc/BubbleR.webp"), w / 2, h + 28, 9);
    seatView.bubble->setFlippedX(human || !places.rightSide);
    auto bubbleText = makeLabel("", 20);
    bubbleText->setPosition(seatView.bubble->contentSize().width / 2,
                            seatView.bubble->contentSize().height / 2 + 2);
    seatView.bubbleText = seatView.bubble->addChild(std::move(bubbleText));

    // The hand's name sits under the cards it names, where the neighbouring seat's panel is not.
    auto handBubble = engine::Sprite::create("ingame/npc/Made01.webp");
    // This bubble is a child of the screen, not of the panel, so it takes screen coordinates and
    // its own scale. Hiding the panel does not hide it; clearHands does.
    handBubble->setPosition(at(handBubblePlace(places, human)));
    handBubble->setScale(handBubbleScale(human));
    handBubble->setVisible(false);
    seatView.handBubble = m_screen.addChild(std::move(handBubble), kZBubbles);
    auto handText = makeHandName();
    handText->setPosition(seatView.handBubble->contentSize().width / 2,
                          seatView.handBubble->contentSize().height / 2);
    seatView.handText = seatView.handBubble->addChild(std::move(handText));
    seatView.madeBadge = add(engine::Sprite::create("ingame/npc/Made02.webp"), w / 2, h / 2 + 10, 10);

    seatView.win = add(engine::Sprite::create("ingame/npc/Win00.webp"), w / 2, h / 2, 8);
    seatView.twinkle = add(engine::Sprite::create("ingame/npc/Twinkle00.webp"), w / 2, h / 2, 11);
    seatView.amountBubble =
        add(engine::Sprite::create("ingame/TableBet.webp"), w / 2, h - kAmountBelowTop, 12);
    auto amountText = makeLabel("", 22);
    amountText->setTextColor({255, 240, 120, 255});
    amountText->setPosition(seatView.amountBubble->contentSize().width / 2,
                            seatView.amountBubble->contentSize().height / 2);
    seatView.amountText = seatView.amountBubble->addChild(std::move(amountText));
}

// ---------------------------------------------------------------------------------------------
// Who sits where

void SeatsView::showPlayer(int seat, const PlayerLook& look) {
    // The pictures come from look, but the name and stack are read from the table, so
    // m_stOtherInfo must already hold this player.
    SeatView& seatView = view(seat);
    seatView.panel->setVisible(true);
    seatView.portrait->setTexture(look.portrait);
    seatView.flag->setTexture(look.flag);
    seatView.name->setString(m_context.table.m_stOtherInfo[toIndex(seat)].m_szName);
    View_User_Ownmoney(seat);
}

void SeatsView::hideSeat(int seat) {
    SeatView& seatView = view(seat);
    seatView.panel->setVisible(false);
    seatView.name->setString("");
    seatView.money->setString("");
}

// The player's stack lives in the global ex_lMyInGameMoney, a computer's in m_stOtherInfo. The
// label does not follow either by itself, so call this again after a stack changes.
void SeatsView::View_User_Ownmoney(int seat) {
    if (seat == m_context.humanSeat()) {
        showChips(*view(seat).money, "", ex_lMyInGameMoney, kStackWidth);
        return;
    }
    showChips(*view(seat).money, "", m_context.table.m_stOtherInfo[toIndex(seat)].m_lMoney, kStackWidth);
}

void SeatsView::showHumanSeat() {
    const int seat = m_context.humanSeat();
    SeatView& seatView = view(seat);
    seatView.panel->setVisible(true);
    const std::string ownFlag = std::string("flag/") + ex_szMyFlag + ".webp";
    // The empty code is tested first, so "flag/.webp" is never looked up. A code with no picture
    // of its own falls back to the blank flag as well.
    seatView.flag->setTexture(ex_szMyFlag[0] != '\0' && engine::assetExists(ownFlag) ? ownFlag
                                                                                     : "flag/none.webp");
    seatView.portrait->setTexture("npc/none.webp");
    View_User_Ownmoney(seat);
}

// ---------------------------------------------------------------------------------------------
// The hand

void SeatsView::startHand() {
    const TableState& table = m_context.table;
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        SeatView& seatView = view(seat);
        seatView.dealerMark->setVisible(false);
        seatView.smallMark->setVisible(false);
        seatView.bigMark->setVisible(false);
        seatView.foldMark->setVisible(false);
        // A fade left from the last hand is stopped before the bubble is hidden, so it cannot go
        // on changing the opacity behind the next announcement.
        seatView.bubble->stopAllActions();
        seatView.bubble->setVisible(false);
        seatView.select->setVisible(false);
        seatView.gauge->stopActionByTag(kTagTurnGauge + seat);
        seatView.gauge->setPercentage(0);
        seatView.gauge->setColor(kGaugeYellow);
        // Occupied computer seats show an empty gauge from the start of the hand. The player's
        // stays hidden until showPlayerGauge, and empty seats show none.
        const bool computer = seat != m_context.humanSeat() && table.m_bEmptySeat[toIndex(seat)] == 0;
        seatView.gauge->setVisible(computer);
        seatView.gaugeBack->setVisible(computer);
    }
    // Marked only after the loop has cleared every seat; inside it, a later pass could wipe a mark
    // just set.
    view(table.m_sDealer).dealerMark->setVisible(true);
    view(table.m_sSmallBlind).smallMark->setVisible(true);
    view(table.m_sBigBlind).bigMark->setVisible(true);
}

void SeatsView::View_BetInfo_Text(int seat, int action, std::int64_t chips) {
    SeatView& seatView = view(seat);
    // The lambda builds the whole announcement around the amount text it is given, so the wording
    // stays the same however the amount is written.
    showChipsIn(*seatView.bubbleText, chips, kAnnouncementWidth, commaText(chips),
                [action, chips](const std::string& amount) {
                    return betAnnouncementIn(ex_cLanguage, action, chips, amount);
                });
    // The earlier fade must stop first, or two fades would drive the opacity at once when a seat
    // acts again quickly. Opacity 0 keeps the bubble from flashing before the fade-in begins.
    seatView.bubble->stopAllActions();
    seatView.bubble->setVisible(true);
    seatView.bubble->setOpacity(0);
    // A slow fade: stepped at the decorations' rate, so the window sleeps between its steps.
    seatView.bubble->runAction(engine::DecorativeRate::create(
        engine::Sequence::create(engine::FadeIn::create(m_context.paced(0.5)),
                                 engine::FadeOut::create(m_context.paced(2.5))),
        engine::kDecorativeFrames));
    // The mark outlasts the fading bubble and stays until startHand clears it.
    if (action == kActionFold) {
        seatView.foldMark->setVisible(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Turns

void SeatsView::showComputerTurn(int seat, std::int32_t seconds) {
    // gaugeBack is not touched here: startHand has already shown it for each occupied computer
    // seat.
    SeatView& seatView = view(seat);
    seatView.select->setVisible(true);
    seatView.gauge->setVisible(true);
    seatView.gauge->setColor(kGaugeYellow);
    // Tags are kTagTurnGauge plus the seat. The old run is stopped by its tag, so a new turn never
    // has two runs pulling the same gauge.
    seatView.gauge->stopActionByTag(kTagTurnGauge + seat);
    // A computer player's gauge runs at the table's pace: it thinks at the same ticks as at 1x.
    auto run = engine::ProgressFromTo::create(m_context.paced(seconds), 100, 0);
    run->setTag(kTagTurnGauge + seat);
    seatView.gauge->runAction(std::move(run));
}

void SeatsView::showPlayerGauge(std::int32_t seconds) {
    const int seat = m_context.humanSeat();
    SeatView& seatView = view(seat);
    seatView.gauge->setVisible(true);
    seatView.gaugeBack->setVisible(true);
    seatView.gauge->setColor(kGaugeYellow);
    // Filled at once, so the gauge does not show what the last turn left before the new run takes
    // its first step.
    seatView.gauge->setPercentage(100);
    seatView.gauge->stopActionByTag(kTagTurnGauge + seat);
    // The seconds go in without paced(), unlike in showComputerTurn, so a faster table does not
    // shorten the player's time.
    auto run = engine::ProgressFromTo::create(static_cast<float>(seconds), 100, 0);
    run->setTag(kTagTurnGauge + seat);
    seatView.gauge->runAction(std::move(run));
}

// Only the player loses the gauge's background as well; a computer seat keeps it for its next
// turn. The percentage is left where the run stopped, so gaugePercentage still returns that value.
void SeatsView::hideGauge(int seat) {
    SeatView& seatView = view(seat);
    seatView.gauge->stopActionByTag(kTagTurnGauge + seat);
    seatView.gauge->setVisible(false);
    if (seat == m_context.humanSeat()) {
        seatView.gaugeBack->setVisible(false);
    }
    seatView.gauge->setColor(kGaugeYellow);
}

// Pausing keeps each run and the time it has left, where stopping it would lose both. Each seat is
// covered, whether or not its gauge is running.
void SeatsView::holdGauges(bool hold) {
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        engine::ProgressTimer* gauge = view(seat).gauge;
        if (hold) {
            gauge->pause();
        } else {
            gauge->resume();
        }
    }
}

void SeatsView::hideTurnFrame(int seat) { view(seat).select->setVisible(false); }

// The player's frame is left out on purpose of this sweep; hideTurnFrame with that seat takes it
// away.
void SeatsView::hideTurnFrames() {
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        if (seat != m_context.humanSeat()) {
            hideTurnFrame(seat);
        }
    }
}

float SeatsView::gaugePercentage(int seat) const { return view(seat).gauge->percentage(); }

bool SeatsView::gaugeShown(int seat) const { return view(seat).gauge->isVisible(); }

// The caller passes the percentage, normally from gaugePercentage. Exactly 30 stays yellow and
// 29.9 turns red. Nothing here turns it back: the next turn, hideGauge or startHand does.
void SeatsView::warnIfLate(int seat, float percentage) {
    if (percentage < kLateGauge) {
        view(seat).gauge->setColor(kGaugeRed);
    }
}

// ---------------------------------------------------------------------------------------------
// Showdown and winners

std::unique_ptr<engine::Label> makeHandName() { return makeLabel("", kHandTextPoints); }

// The text is set before the fit, since the fit depends on what is written. The full font size is
// passed each time, so the fit starts from 20 points and not from the size an earlier name was
// left with.
void showHandName(engine::Label& text, engine::Size bubble, const char* name) {
    text.setString(name);
    // A long name in some languages ("로열 스트레이트 플러시") shrinks inside its bubble.
    fitLabelToBox(text, {bubble.width - kHandTextMarginX, bubble.height - kHandTextMarginY}, kHandTextPoints);
}

void SeatsView::showHand(int seat, const char* name) {
    showHandName(*view(seat).handText, view(seat).handBubble->contentSize(), name);
    view(seat).handBubble->setVisible(true);
}

// The bubble's visibility is the only record that a hand was shown, so the answer turns false
// again once clearHands has run.
bool SeatsView::handShown(int seat) const { return view(seat).handBubble->isVisible(); }

// The amount comes in before the fee, and the fee is taken off here for display only; no stack
// changes.
void SeatsView::View_Winner(int seat, std::int64_t amount, bool foldWin) {
    SeatView& seatView = view(seat);
    seatView.win->setVisible(true);
    // The loops never end by themselves, so an old one is stopped before a new one starts;
    // otherwise a seat marked twice would run both.
    seatView.win->stopAllActions();
    seatView.win->runAction(engine::RepeatForever::create(engine::Animate::create(m_winAnimation)));
    seatView.twinkle->setVisible(true);
    seatView.twinkle->stopAllActions();
    seatView.twinkle->runAction(engine::RepeatForever::create(engine::Animate::create(m_twinkleAnimation)));
    const float top = seatView.panel->contentSize().height;
    // Only a showdown win has a hand to badge. For a panel 200 high the amount then sits at 95,
    // and after a win by folds at 130.
    if (!foldWin) {
        seatView.madeBadge->setVisible(true);
        seatView.madeBadge->runAction(blinkForever(m_context.paced(0.5), m_context.paced(0.5)));
        seatView.amountBubble->setPositionY(top - kAmountBelowTopShown);
    } else {
        seatView.amountBubble->setPositionY(top - kAmountBelowTop);
    }
    showChips(*seatView.amountText, "+ ", amount - feeOn(amount), kBubbleWidth);
    seatView.amountBubble->setVisible(true);
    seatView.amountBubble->stopAllActions();
    seatView.amountBubble->runAction(blinkForever(m_context.paced(0.5), m_context.paced(0.5)));
}

// Ends only the lights. The hand's name, the badge and the amount stay readable until clearHands.
void SeatsView::hideResults() {
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        SeatView& seatView = view(seat);
        seatView.win->stopAllActions();
        seatView.win->setVisible(false);
        seatView.twinkle->stopAllActions();
        seatView.twinkle->setVisible(false);
    }
}

// The badge and the amount blink forever, so their actions are stopped as well as the pictures
// hidden. The winner's lights are not touched here; hideResults ends those.
void SeatsView::clearHands() {
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        SeatView& seatView = view(seat);
        seatView.handBubble->setVisible(false);
        seatView.handText->setString("");
        seatView.madeBadge->stopAllActions();
        seatView.madeBadge->setVisible(false);
        seatView.amountBubble->stopAllActions();
        seatView.amountBubble->setVisible(false);
        seatView.amountText->setString("");
    }
}
