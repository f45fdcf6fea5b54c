// The hand's flow: Play and Refresh, the start of each hand and the table timer's states.

#include <cmath>
#include <string>

#include "app/AidSettings.h"
#include "app/CardSheet.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/CardCode.h"
#include "cards/Random.h"
#include "cards/Shuffle.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/SpriteFrameCache.h"
#include "table/BettingRules.h"
#include "table/PlayerControls.h"
#include "table/SearchScreen.h"
#include "table/TableSetup.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

// ---------------------------------------------------------------------------------------------
// Play and Refresh

void ZentavoBaseLayer::Callback_ButtonMenu_Touched(engine::MenuItemImage* button) {
    // Once leaving has begun (the main-menu choice waits 0.4 s for the lobby), nothing here may
    // open another table: the stack has already gone back to the bankroll.
    if (button == nullptr || m_left || m_table.m_nGameState != kStateSitChoice) {
        return;
    }
    playEffect("sound/button.ogg");
    if (button->tag() == kSitPlay) {
        // The bust rule holds before a table's first hand too: a stack below the table's minimum
        // (kept at 0 from an all-in at another table, or a bankroll of nothing) is not dealt in.
        if (leaveIfBust()) {
            return;
        }
        m_frame->sat();
        showHumanSeat();
        m_table.m_bEmptySeat[toIndex(config().humanSeat)] = 0;
        ++m_table.m_nPlayerCount;
        if (waitIfAlone()) {
            return;
        }
        startHand();
        dealHandCards();
        m_table.m_nGameState = kStateBlinds;
        m_table.m_nStateTick = 0;
    } else if (button->tag() == kSitRefresh) {
        Pre_ReplaceScene(true);
        leaveTable(TableExit::OtherTable);
    }
}

bool ZentavoBaseLayer::leaveIfBust() {
    if (ex_lMyInGameMoney >= ex_lMinBet) {
        return false;
    }
    Pre_ReplaceScene(false);
    if (ex_lMyMoney < ex_lBetInfo[0][2]) {
        leaveTable(TableExit::OutOfChips);
    } else {
        ex_bTableSetting = 1;
        scheduleOnce([this](float) { leaveTable(TableExit::Lobby); }, 0.4f, "replace");
    }
    return true;
}

bool ZentavoBaseLayer::waitIfAlone() {
    if (m_table.m_nPlayerCount >= 2) {
        return false;
    }
    // The button and both blinds would fall on one seat. The table waits between hands, where
    // the empty seats are offered again, until someone sits down.
    m_waitingForOthers = true;
    m_table.m_nGameState = kStateBetweenHands;
    m_table.m_nStateTick = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// One hand

void ZentavoBaseLayer::startHand() {
    Game_Init(m_table, m_rand);
    for (int seat = 0; seat < config().seatCount; ++seat) {
        SeatView& view = m_seats[toIndex(seat)];
        view.dealerMark->setVisible(false);
        view.smallMark->setVisible(false);
        view.bigMark->setVisible(false);
        view.foldMark->setVisible(false);
        view.bubble->stopAllActions();
        view.bubble->setVisible(false);
        view.select->setVisible(false);
        view.gauge->stopActionByTag(kTagTurnGauge + seat);
        view.gauge->setPercentage(0);
        view.gauge->setColor(kGaugeYellow);
        const bool computer = seat != config().humanSeat && m_table.m_bEmptySeat[toIndex(seat)] == 0;
        view.gauge->setVisible(computer);
        view.gaugeBack->setVisible(computer);
        for (engine::Sprite* back : view.backs) {
            back->setVisible(false);
        }
    }
    m_controls->startHand();
    m_seats[toIndex(m_table.m_sDealer)].dealerMark->setVisible(true);
    m_seats[toIndex(m_table.m_sSmallBlind)].smallMark->setVisible(true);
    m_seats[toIndex(m_table.m_sBigBlind)].bigMark->setVisible(true);
    m_potText->setString("");

    // What every seat holds before the blinds, for the bookkeeping of the hand.
    m_openHand = HandOutcome{};
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (m_table.m_bEmptySeat[toIndex(seat)] == 0) {
            m_openHand.chipsBefore += stackOf(m_table, seat);
            m_openHand.stacksBefore[toIndex(seat)] = stackOf(m_table, seat);
            m_openHand.dealtIn[toIndex(seat)] = m_table.m_nPlayState[toIndex(seat)] == 1;
        }
    }
    m_openHand.player.dealtIn = m_openHand.dealtIn[toIndex(config().humanSeat)];
    m_handOpen = true;
    m_boardDealt = 0;
    m_boardAtLastBet = 0;
    m_bonusThisHand = 0;
    // Unique across tables and runs, so that a tracking tool keeps every hand apart.
    m_handNumber = takeHandNumber();
}

void ZentavoBaseLayer::dealHandCards() {
    Set_Player_Card(m_table);
    // The deck's faces are made anew every hand, so a change of card sheet shows from the next one.
    const cards::CardSheet sheet = cardSheetFor(aidSettings());
    if (sheet != cards::CardSheet::Classic) {
        (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(
            std::string(cards::cardSheetFile(sheet)));
    }
    const int used = 2 * config().seatCount + 5;
    for (int position = 0; position < 52; ++position) {
        if (m_cardFaces[toIndex(position)] != nullptr) {
            removeChild(m_cardFaces[toIndex(position)]);
            m_cardFaces[toIndex(position)] = nullptr;
        }
        if (position >= used) {
            continue;
        }
        const auto frame = cards::cardFrameName(m_table.m_cDeck[toIndex(position)], sheet);
        if (!frame) {
            continue;
        }
        auto face = engine::Sprite::createWithSpriteFrameName(std::string(*frame));
        face->setVisible(false);
        face->setTag(position);
        m_cardFaces[toIndex(position)] = addChild(std::move(face), kZCards + 1);
    }
    historyBeginHand();
}

engine::Sprite* ZentavoBaseLayer::cardFace(int deckPosition) const {
    return deckPosition >= 0 && deckPosition < 52 ? m_cardFaces[toIndex(deckPosition)] : nullptr;
}

void ZentavoBaseLayer::Callback_Card_Shuffle() {
    m_boardFlying->stopAllActions();
    m_boardFlying->setPosition(at(kDealerPlace));
    m_boardFlying->setRotation(120);
    m_boardFlying->setVisible(false);
    stopEffect();
    if (!m_waitingForOthers) {
        // The hand that just ended; a wait for players had none.
        m_machine->countHand(m_table.m_bUserTimeout != 0);
    }
    m_waitingForOthers = false;

    if (leaveIfBust() || waitIfAlone()) {
        return;
    }
    startHand();
    Shuffle_Card(m_table.m_cDeck.data(), 52, true, m_rand);
    dealHandCards();
    m_table.m_nGameState = kStateBlinds;
    m_table.m_nStateTick = 0;
}

// ---------------------------------------------------------------------------------------------
// The table timer

void ZentavoBaseLayer::tableTick() {
    if (ex_cPopupType != 0 || m_left) {
        return;
    }
    if (m_table.m_nTurnPlayer != config().humanSeat) {
        m_controls->hideRaisePanel();
    }
    const int t = ++m_table.m_nStateTick;
    switch (m_table.m_nGameState) {
        case kStateSearching:
            searchingTick(t);
            break;
        case kStateBlinds:
            if (t == 5) {
                historyCommitDeck();
                const BlindPayments blinds = Set_Blind_Betting(m_table);
                if (m_services.history != nullptr) {
                    m_services.history->postSmallBlind(blinds.small.seat, blinds.small.chips);
                    m_services.history->postBigBlind(blinds.big.seat, blinds.big.chips);
                    m_services.history->dealtToPlayer(config().humanSeat,
                                                      m_table.m_cPlayerCard[toIndex(config().humanSeat)][0],
                                                      m_table.m_cPlayerCard[toIndex(config().humanSeat)][1]);
                }
                showPayment(blinds.small.seat, blinds.small.chips);
                showPayment(blinds.big.seat, blinds.big.chips);
                m_potText->setString(commaText(m_table.m_lTotalBet));
            }
            break;
        case kStateHoleDealt:
            if (t == 10) {
                m_table.m_sDealSeat = m_table.m_sDealer;
                DealerAnimationStart();
            } else if (m_table.m_bDealerAniDone != 0 && m_table.m_bCardAniDone != 0) {
                m_table.m_bDealerAniDone = 0;
                m_table.m_bCardAniDone = 0;
                ++m_table.m_nHoleDealt;
                if (m_table.m_nHoleDealt < 2 * m_table.m_nPlayerCount) {
                    DealerAnimationStart();
                } else {
                    Set_Next_Bet();
                    if (m_table.m_nGameState == kStateHoleDealt) {
                        m_table.m_nGameState = kStatePreFlopBetting;
                        m_table.m_nStateTick = 0;
                    }
                }
            }
            break;
        case kStatePreFlopBetting:
        case kStateFlopBetting:
        case kStateTurnBetting:
        case kStateRiverBetting:
            bettingTick();
            break;
        case kStateFlopDealt:
        case kStateTurnDealt:
        case kStateRiverDealt:
            dealingTick(t);
            break;
        case kStateResult:
            resultTick(t);
            break;
        case kStateBetweenHands:
            betweenHandsTick(t);
            break;
        default:
            break;
    }
    updateHandHelper();
}

void ZentavoBaseLayer::searchingTick(int t) {
    m_frame->search().tick(t);
    if (static_cast<float>(t) > m_table.m_fSearchTime && m_rand.rand() % 2 == 0) {
        const SeatChanges changes = Set_AIPlayer_InGame(
            m_table, m_uniform, [this](const std::string& name) { return pictureExists(name); });
        for (int seat = 0; seat < config().seatCount; ++seat) {
            if (changes[toIndex(seat)].kind == SeatChange::Kind::Seated) {
                showPlayer(seat, changes[toIndex(seat)].look);
            } else if (seat != config().humanSeat) {
                hideSeat(seat);
            }
        }
        m_frame->searchEnded();
        m_table.m_nGameState = kStateSitChoice;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::bettingTick() {
    const int s = m_table.m_nTurnPlayer;
    const int state = m_table.m_nGameState;
    if (s == -1) {
        m_table.m_nGameState = state == kStateRiverBetting ? kStateResult : state + 1;
        m_table.m_nStateTick = 0;
        return;
    }
    if (s == config().humanSeat) {
        if (m_table.m_bUserActed == 0) {
            return;
        }
        m_table.m_bUserActed = 0;
    } else if (m_seats[toIndex(s)].gauge->isVisible()) {
        return;
    }
    if (state == kStatePreFlopBetting && m_table.m_bBigBlindActed == 0) {
        Set_Next_Bet();
        return;
    }
    const StreetStatus status = streetStatus(m_table);
    if (status != StreetStatus::Open) {
        if (status == StreetStatus::Closed) {
            afterStreetClosed();
        }
        // Whoever acted last is done for this street: no turn frame stays lit over the deal.
        hideTurnFrames();
        m_table.m_nStateTick = 0;
        if (m_table.m_bAllFold != 0 || state == kStateRiverBetting) {
            m_table.m_nGameState = kStateResult;
        } else {
            m_table.m_nGameState = state + 1;
        }
        return;
    }
    Set_Next_Bet();
}

void ZentavoBaseLayer::afterStreetClosed() {
    m_controls->hideReservations();
    hideTurnFrames();
}

void ZentavoBaseLayer::hideTurnFrames() {
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (seat != config().humanSeat) {
            m_seats[toIndex(seat)].select->setVisible(false);
        }
    }
}

void ZentavoBaseLayer::dealingTick(int t) {
    if (t == 5) {
        m_table.m_sDealSeat = m_table.m_sDealer;
        DealerAnimationStart();
        return;
    }
    if (m_table.m_bDealerAniDone == 0 || m_table.m_bCardAniDone == 0) {
        return;
    }
    m_table.m_bDealerAniDone = 0;
    m_table.m_bCardAniDone = 0;
    ++m_table.m_nCardIndex;
    const int state = m_table.m_nGameState;
    if (state == kStateFlopDealt) {
        ++m_table.m_nFlopDealt;
        if (m_table.m_nFlopDealt <= 2) {
            DealerAnimationStart();
            return;
        }
    }
    m_boardDealt = state == kStateFlopDealt ? 3 : state == kStateTurnDealt ? 4 : 5;
    if (state == kStateFlopDealt && isInHand(m_table, config().humanSeat)) {
        m_openHand.player.sawFlop = true;
    }
    if (m_services.history != nullptr) {
        const auto& board = m_table.m_cPlayerCard[0];
        if (state == kStateFlopDealt) {
            m_services.history->flop(board[2], board[3], board[4]);
        } else if (state == kStateTurnDealt) {
            m_services.history->turn(board[5]);
        } else {
            m_services.history->river(board[6]);
        }
    }
    const StreetStatus status = streetStatus(m_table);
    if (status != StreetStatus::Open) {
        if (status == StreetStatus::Closed) {
            afterStreetClosed();
        }
        m_table.m_nStateTick = 0;
        m_table.m_nGameState =
            (m_table.m_bAllFold != 0 || state == kStateRiverDealt) ? kStateResult : state + 2;
        return;
    }
    Set_Next_Bet();
    if (m_table.m_nGameState == state) {
        m_table.m_nGameState = state + 1;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::resultTick(int t) {
    if (m_table.m_bAllFold != 0) {
        if (t == 5) {
            payFoldWin();
        } else if (t == 40) {
            hideResults();
            m_table.m_nGameState = kStateBetweenHands;
            m_table.m_nStateTick = 0;
        }
        return;
    }
    if (t == 20) {
        showdown();
    } else if (t == 45) {
        m_table.m_nGameState = kStateBetweenHands;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::betweenHandsTick(int t) {
    if (t == 30) {
        hideResults();
        for (int seat = 0; seat < config().seatCount; ++seat) {
            SeatView& view = m_seats[toIndex(seat)];
            view.handBubble->setVisible(false);
            view.handText->setString("");
            view.madeBadge->stopAllActions();
            view.madeBadge->setVisible(false);
            view.amountBubble->stopAllActions();
            view.amountBubble->setVisible(false);
            view.amountText->setString("");
        }
        const SeatChanges changes =
            refillSeats(m_table, m_uniform, [this](const std::string& name) { return pictureExists(name); });
        for (int seat = 0; seat < config().seatCount; ++seat) {
            const SeatChange& change = changes[toIndex(seat)];
            if (change.kind == SeatChange::Kind::Seated || change.kind == SeatChange::Kind::Replaced) {
                showPlayer(seat, change.look);
            } else if (change.kind == SeatChange::Kind::Left ||
                       change.kind == SeatChange::Kind::StayedEmpty) {
                hideSeat(seat);
            }
        }
    } else if (t == 40) {
        Callback_Card_Shuffle();
    }
}

void ZentavoBaseLayer::hideResults() {
    for (int seat = 0; seat < config().seatCount; ++seat) {
        SeatView& view = m_seats[toIndex(seat)];
        view.win->stopAllActions();
        view.win->setVisible(false);
        view.twinkle->stopAllActions();
        view.twinkle->setVisible(false);
        for (engine::Sprite* back : view.backs) {
            back->setVisible(false);
        }
    }
    for (engine::Sprite* face : m_cardFaces) {
        if (face != nullptr) {
            face->setVisible(false);
        }
    }
}
