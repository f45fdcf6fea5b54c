// The cards: the dealer's animations, hole cards and board cards in flight, and the faces.

#include "table/CardsView.h"

#include <algorithm>
#include <string>

#include "app/AidSettings.h"
#include "app/CardSheet.h"
#include "app/Sound.h"
#include "cards/CardCode.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "table/TableContext.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

bool isDealingState(int state) {
    return state == kStateHoleDealt || state == kStateFlopDealt || state == kStateTurnDealt ||
           state == kStateRiverDealt;
}

// Cards in flight leave the dealer turned this far, and a flop card turns this far more.
constexpr float kFlyingTurn = 120;
constexpr float kFlopTurn = 45;

// A winning card stands this much higher, outlined in gold.
constexpr float kRaisedBy = 12;
constexpr float kOutline = 4;
constexpr engine::Color3B kOutlineColour{255, 204, 40};
constexpr int kTagOutline = 401;

}  // namespace

void CardsView::buildAnimations() {
    m_dealerFirst = frameAnimation("ingame/Dealer", 0, 6, 0.0f);
    m_dealerSecond = frameAnimation("ingame/Dealer", 7, 9, m_context.paced(0.05));
}

void CardsView::buildDealer() {
    auto dealer = engine::Sprite::create("ingame/Dealer00.webp");
    dealer->setPosition(at(kDealerPlace));
    m_dealer = m_screen.addChild(std::move(dealer), kZTable);
}

void CardsView::buildSeat(int seat) {
    const SeatPlaces& places = m_context.placesOf(seat);
    const bool human = seat == m_context.humanSeat();
    // Face-down cards at the seat, and the seat's two cards in flight.
    for (int card = 0; card < 2; ++card) {
        const Place place = card == 0 ? places.hole1 : places.hole2;
        std::unique_ptr<engine::Sprite> back = human ? engine::Sprite::createWithSpriteFrameName("Back.webp")
                                                     : engine::Sprite::create("ingame/CardBackSmall.webp");
        back->setPosition(at(place));
        back->setRotation(human ? 0.0f : places.cardTurn);
        back->setVisible(false);
        m_seats[toIndex(seat)].backs[toIndex(card)] = m_screen.addChild(std::move(back), kZCards);
        auto flying = engine::Sprite::create("ingame/CardBackSmall.webp");
        flying->setPosition(at(kDealerPlace));
        flying->setRotation(kFlyingTurn);
        flying->setVisible(false);
        flying->setTag(seat);
        m_seats[toIndex(seat)].flying[toIndex(card)] = m_screen.addChild(std::move(flying), kZFlying);
    }
}

void CardsView::buildBoardCard() {
    auto flying = engine::Sprite::create("ingame/CardBackSmall.webp");
    flying->setPosition(at(kDealerPlace));
    flying->setRotation(kFlyingTurn);
    flying->setVisible(false);
    m_boardFlying = m_screen.addChild(std::move(flying), kZFlying);
}

void CardsView::makeFaces() {
    // The deck's faces are made anew every hand, so a change of card sheet shows from the next one.
    const cards::CardSheet sheet = cardSheetFor(aidSettings());
    if (sheet != cards::CardSheet::Classic) {
        (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(
            std::string(cards::cardSheetFile(sheet)));
    }
    const int used = 2 * m_context.config().seatCount + 5;
    m_raised.clear();  // the faces they were go now
    for (int position = 0; position < 52; ++position) {
        if (m_faces[toIndex(position)] != nullptr) {
            m_screen.removeChild(m_faces[toIndex(position)]);
            m_faces[toIndex(position)] = nullptr;
        }
        if (position >= used) {
            continue;
        }
        const auto frame = cards::cardFrameName(m_context.table.m_cDeck[toIndex(position)], sheet);
        if (!frame) {
            continue;
        }
        auto face = engine::Sprite::createWithSpriteFrameName(std::string(*frame));
        face->setVisible(false);
        face->setTag(position);
        m_faces[toIndex(position)] = m_screen.addChild(std::move(face), kZCards + 1);
    }
}

engine::Sprite* CardsView::cardFace(int deckPosition) const {
    return deckPosition >= 0 && deckPosition < 52 ? m_faces[toIndex(deckPosition)] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dealing

void CardsView::DealerAnimationStart() {
    m_dealer->stopAllActions();
    m_dealer->runAction(
        engine::Sequence::create(engine::Animate::create(m_dealerFirst),
                                 engine::CallFunc::create([this] { Callback_DealerAnimation1Finished(); })));
}

void CardsView::Callback_DealerAnimation1Finished() {
    TableState& table = m_context.table;
    const int state = table.m_nGameState;
    if (!isDealingState(state)) {
        return;
    }
    Card_Throw_Animation();
    m_dealer->runAction(
        engine::Sequence::create(engine::Animate::create(m_dealerSecond),
                                 engine::CallFunc::create([this] { Callback_DealerAnimation2Finished(); })));
    if (state == kStateHoleDealt) {
        table.m_bDealerAniDone = 1;
        table.m_bCardAniDone = 1;
    }
}

void CardsView::Callback_DealerAnimation2Finished() {
    const int state = m_context.table.m_nGameState;
    if (state == kStateFlopDealt || state == kStateTurnDealt || state == kStateRiverDealt) {
        m_context.table.m_bDealerAniDone = 1;
    }
}

void CardsView::Card_Throw_Animation() {
    playEffect(m_context.config().dealSound);
    if (m_context.table.m_nGameState == kStateHoleDealt) {
        throwHoleCard();
    } else {
        throwBoardCard();
    }
}

void CardsView::throwHoleCard() {
    TableState& table = m_context.table;
    const int seats = m_context.config().seatCount;
    // Empty seats take no card but still pass their place in the deck.
    for (int guard = 0; guard < 2 * seats; ++guard) {
        ++table.m_sDealSeat;
        const int target = table.m_sDealSeat % seats;
        if (table.m_bEmptySeat[toIndex(target)] != 0) {
            ++table.m_nCardIndex;
            continue;
        }
        const int card = table.m_sDealSeat - table.m_sDealer <= seats ? 0 : 1;
        engine::Sprite* flying = m_seats[toIndex(target)].flying[toIndex(card)];
        const SeatPlaces& places = m_context.placesOf(target);
        flying->stopAllActions();
        flying->setPosition(at(kDealerPlace));
        flying->setRotation(kFlyingTurn);
        flying->setVisible(true);
        flying->runAction(engine::Sequence::create(
            engine::MoveTo::create(m_context.paced(0.25), at(card == 0 ? places.hole1 : places.hole2)),
            engine::CallFunc::create([this](engine::Node* node) { Callback_BurnningCard_Finished(node); })));
        return;
    }
}

void CardsView::throwBoardCard() {
    const TableState& table = m_context.table;
    const int state = table.m_nGameState;
    const int boardIndex = state == kStateFlopDealt ? table.m_nFlopDealt : state == kStateTurnDealt ? 3 : 4;
    const int boardCards = state == kStateFlopDealt ? 3 : state == kStateTurnDealt ? 4 : 5;
    m_boardFlying->stopAllActions();
    m_boardFlying->setPosition(at(kDealerPlace));
    m_boardFlying->setRotation(kFlyingTurn);
    m_boardFlying->setVisible(true);
    std::unique_ptr<engine::Action> move;
    if (state == kStateFlopDealt) {
        move = engine::Spawn::create(engine::MoveTo::create(m_context.paced(0.1), at(boardPlace(boardIndex))),
                                     engine::RotateBy::create(m_context.paced(0.1), kFlopTurn));
    } else {
        move = engine::MoveTo::create(m_context.paced(0.1), at(boardPlace(boardIndex)));
    }
    m_boardFlying->runAction(engine::Sequence::create(
        engine::MoveTo::create(m_context.paced(0.1), at(kDealerPlace)), std::move(move),
        engine::CallFunc::create([this, boardCards] { boardCardLanded(boardCards); })));
}

void CardsView::Callback_BurnningCard_Finished(engine::Node* card) {
    TableState& table = m_context.table;
    card->setVisible(false);
    const int seat = card->tag();
    SeatCards& cards = m_seats[toIndex(seat)];
    const int which = table.m_nHoleLanded < table.m_nPlayerCount ? 0 : 1;
    cards.backs[toIndex(which)]->setVisible(true);
    ++table.m_nCardIndex;
    ++table.m_nHoleLanded;
    if (seat == m_context.humanSeat()) {
        // The player sees his cards as they land.
        cards.backs[toIndex(which)]->setVisible(false);
        if (engine::Sprite* face = cardFace(which == 0 ? seat : m_context.config().seatCount + seat)) {
            const SeatPlaces& places = m_context.placesOf(seat);
            face->setPosition(at(which == 0 ? places.hole1 : places.hole2));
            face->setScale(1.0f);
            face->setVisible(true);
        }
    }
}

void CardsView::boardCardLanded(int boardCards) {
    m_boardFlying->setVisible(false);
    if (engine::Sprite* face = cardFace(m_context.table.m_nCardIndex)) {
        face->setPosition(m_boardFlying->position());
        face->setScale(kBoardScale);
        face->setVisible(true);
    }
    m_boardLanded(boardCards);
}

void CardsView::resetBoardCard() {
    m_boardFlying->stopAllActions();
    m_boardFlying->setPosition(at(kDealerPlace));
    m_boardFlying->setRotation(kFlyingTurn);
    m_boardFlying->setVisible(false);
}

void CardsView::stopDealer() { m_dealer->stopAllActions(); }

// ---------------------------------------------------------------------------------------------
// Showing and hiding

void CardsView::hideBacks(int seat) {
    for (engine::Sprite* back : m_seats[toIndex(seat)].backs) {
        back->setVisible(false);
    }
}

void CardsView::hidePlayerFaces() {
    const int seat = m_context.humanSeat();
    for (int position : {seat, m_context.config().seatCount + seat}) {
        if (engine::Sprite* face = cardFace(position)) {
            face->setVisible(false);
        }
    }
    if (m_playerCardsGone) {
        m_playerCardsGone();
    }
}

void CardsView::reveal(int seat) {
    const bool human = seat == m_context.humanSeat();
    const SeatPlaces& places = m_context.placesOf(seat);
    for (int card = 0; card < 2; ++card) {
        engine::Sprite* face = cardFace(card == 0 ? seat : m_context.config().seatCount + seat);
        if (face == nullptr) {
            continue;
        }
        face->setVisible(true);
        if (!human) {
            face->setPosition(at(card == 0 ? places.reveal1 : places.reveal2));
            face->setScale(kRevealScale);
        }
    }
}

void CardsView::hideAll() {
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        hideBacks(seat);
    }
    for (engine::Sprite* face : m_faces) {
        if (face != nullptr) {
            face->setVisible(false);
        }
    }
    if (m_playerCardsGone) {
        m_playerCardsGone();
    }
}

bool CardsView::playerSeesHoleCards() const {
    const int human = m_context.humanSeat();
    const engine::Sprite* first = cardFace(human);
    const engine::Sprite* second = cardFace(m_context.config().seatCount + human);
    return first != nullptr && second != nullptr && first->isVisible() && second->isVisible();
}

// ---------------------------------------------------------------------------------------------
// The winning five

void CardsView::raiseCards(const std::vector<int>& deckPositions) {
    for (const int position : deckPositions) {
        engine::Sprite* face = cardFace(position);
        if (face == nullptr || !face->isVisible() || isRaised(position)) {
            continue;
        }
        face->setPositionY(face->position().y + kRaisedBy);
        // The outline: four strips of plain colour along the face's edges, as children that go
        // with it.
        const engine::Size size = face->contentSize();
        const struct {
            float x, y, width, height;
        } strips[] = {
            {size.width / 2, size.height, size.width + kOutline, kOutline},
            {size.width / 2, 0, size.width + kOutline, kOutline},
            {0, size.height / 2, kOutline, size.height + kOutline},
            {size.width, size.height / 2, kOutline, size.height + kOutline},
        };
        for (const auto& strip : strips) {
            auto line = engine::Sprite::createWithTexture(engine::Texture::white());
            line->setColor(kOutlineColour);
            line->setPosition(strip.x, strip.y);
            line->setScaleX(strip.width);
            line->setScaleY(strip.height);
            line->setTag(kTagOutline);
            (void)face->addChild(std::move(line), 1);
        }
        m_raised.push_back(position);
    }
}

void CardsView::lowerCards() {
    for (const int position : m_raised) {
        engine::Sprite* face = cardFace(position);
        if (face == nullptr) {
            continue;
        }
        face->setPositionY(face->position().y - kRaisedBy);
        while (face->childByTag(kTagOutline) != nullptr) {
            face->removeChildByTag(kTagOutline);
        }
    }
    m_raised.clear();
}

bool CardsView::isRaised(int deckPosition) const {
    return std::find(m_raised.begin(), m_raised.end(), deckPosition) != m_raised.end();
}
