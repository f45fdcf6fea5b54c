// Dealing: the dealer's animations, hole cards and board cards in flight.

#include "app/Sound.h"
#include "engine/Sprite.h"
#include "table/AIBetting.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

bool isDealingState(int state) {
    return state == kStateHoleDealt || state == kStateFlopDealt || state == kStateTurnDealt ||
           state == kStateRiverDealt;
}

}  // namespace

using namespace table_parts;

// ---------------------------------------------------------------------------------------------
// Dealing

void ZentavoBaseLayer::DealerAnimationStart() {
    m_dealer->stopAllActions();
    m_dealer->runAction(
        engine::Sequence::create(engine::Animate::create(m_dealerFirst),
                                 engine::CallFunc::create([this] { Callback_DealerAnimation1Finished(); })));
}

void ZentavoBaseLayer::Callback_DealerAnimation1Finished() {
    const int state = m_table.m_nGameState;
    if (!isDealingState(state)) {
        return;
    }
    Card_Throw_Animation();
    m_dealer->runAction(
        engine::Sequence::create(engine::Animate::create(m_dealerSecond),
                                 engine::CallFunc::create([this] { Callback_DealerAnimation2Finished(); })));
    if (state == kStateHoleDealt) {
        m_table.m_bDealerAniDone = 1;
        m_table.m_bCardAniDone = 1;
    }
}

void ZentavoBaseLayer::Callback_DealerAnimation2Finished() {
    const int state = m_table.m_nGameState;
    if (state == kStateFlopDealt || state == kStateTurnDealt || state == kStateRiverDealt) {
        m_table.m_bDealerAniDone = 1;
    }
}

void ZentavoBaseLayer::Card_Throw_Animation() {
    playEffect(config().dealSound);
    const int seats = config().seatCount;
    const int state = m_table.m_nGameState;
    if (state == kStateHoleDealt) {
        // Empty seats take no card but still pass their place in the deck.
        for (int guard = 0; guard < 2 * seats; ++guard) {
            ++m_table.m_sDealSeat;
            const int target = m_table.m_sDealSeat % seats;
            if (m_table.m_bEmptySeat[toIndex(target)] != 0) {
                ++m_table.m_nCardIndex;
                continue;
            }
            const int card = m_table.m_sDealSeat - m_table.m_sDealer <= seats ? 0 : 1;
            engine::Sprite* flying = m_seats[toIndex(target)].flying[toIndex(card)];
            const SeatPlaces& places = m_layout.seats[toIndex(target)];
            flying->stopAllActions();
            flying->setPosition(at(kDealerPlace));
            flying->setRotation(120);
            flying->setVisible(true);
            flying->runAction(engine::Sequence::create(
                engine::MoveTo::create(paced(0.25), at(card == 0 ? places.hole1 : places.hole2)),
                engine::CallFunc::create(
                    [this](engine::Node* node) { Callback_BurnningCard_Finished(node); })));
            return;
        }
        return;
    }
    const int boardIndex = state == kStateFlopDealt ? m_table.m_nFlopDealt : state == kStateTurnDealt ? 3 : 4;
    const int boardCards = state == kStateFlopDealt ? 3 : state == kStateTurnDealt ? 4 : 5;
    m_boardFlying->stopAllActions();
    m_boardFlying->setPosition(at(kDealerPlace));
    m_boardFlying->setRotation(120);
    m_boardFlying->setVisible(true);
    std::unique_ptr<engine::Action> move;
    if (state == kStateFlopDealt) {
        move = engine::Spawn::create(engine::MoveTo::create(paced(0.1), at(boardPlace(boardIndex))),
                                     engine::RotateBy::create(paced(0.1), 45));
    } else {
        move = engine::MoveTo::create(paced(0.1), at(boardPlace(boardIndex)));
    }
    m_boardFlying->runAction(engine::Sequence::create(
        engine::MoveTo::create(paced(0.1), at(kDealerPlace)), std::move(move),
        engine::CallFunc::create([this, boardCards] { boardCardLanded(boardCards); })));
}

void ZentavoBaseLayer::Callback_BurnningCard_Finished(engine::Node* card) {
    card->setVisible(false);
    const int seat = card->tag();
    SeatView& view = m_seats[toIndex(seat)];
    const int which = m_table.m_nHoleLanded < m_table.m_nPlayerCount ? 0 : 1;
    view.backs[toIndex(which)]->setVisible(true);
    ++m_table.m_nCardIndex;
    ++m_table.m_nHoleLanded;
    if (seat == config().humanSeat) {
        // The player sees his cards as they land.
        view.backs[toIndex(which)]->setVisible(false);
        if (engine::Sprite* face = cardFace(which == 0 ? seat : config().seatCount + seat)) {
            face->setPosition(
                at(which == 0 ? m_layout.seats[toIndex(seat)].hole1 : m_layout.seats[toIndex(seat)].hole2));
            face->setScale(1.0f);
            face->setVisible(true);
        }
    }
}

void ZentavoBaseLayer::boardCardLanded(int boardCards) {
    m_controls->startStreet();
    m_boardFlying->setVisible(false);
    if (engine::Sprite* face = cardFace(m_table.m_nCardIndex)) {
        face->setPosition(m_boardFlying->position());
        face->setScale(0.8f);
        face->setVisible(true);
    }
    Set_Group_AddValue(m_table, boardCards);
    m_table.m_nTurnPlayer = m_table.m_sSmallBlind;
    m_table.m_bCardAniDone = 1;
}
