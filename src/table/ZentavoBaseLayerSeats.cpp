// The seats: their panels and what each shows.

#include <algorithm>
#include <string>

#include "app/PlayerState.h"
#include "engine/ProgressTimer.h"
#include "table/TableSetup.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

void ZentavoBaseLayer::buildTable() {
    auto dealer = engine::Sprite::create("ingame/Dealer00.webp");
    dealer->setPosition(at(kDealerPlace));
    m_dealer = addChild(std::move(dealer), kZTable);

    auto potBack = engine::Sprite::create("ingame/TableBet.webp");
    potBack->setPosition(at(360, 728));
    engine::Sprite* pot = addChild(std::move(potBack), kZTable);
    auto potText = makeLabel("", 22);
    potText->setPosition(pot->contentSize().width / 2, pot->contentSize().height / 2);
    m_potText = pot->addChild(std::move(potText));

    for (int seat = 0; seat < config().seatCount; ++seat) {
        buildSeat(seat);
    }

    auto flying = engine::Sprite::create("ingame/CardBackSmall.webp");
    flying->setPosition(at(kDealerPlace));
    flying->setRotation(120);
    flying->setVisible(false);
    m_boardFlying = addChild(std::move(flying), kZFlying);
}

void ZentavoBaseLayer::buildSeat(int seat) {
    const SeatPlaces& places = m_layout.seats[toIndex(seat)];
    SeatView& view = m_seats[toIndex(seat)];
    const bool human = seat == config().humanSeat;

    auto frame = engine::Sprite::create("ingame/npc/Frame.webp");
    frame->setPosition(at(places.panel));
    frame->setScale(kPanelScale);
    frame->setVisible(false);
    view.panel = addChild(std::move(frame), kZSeats);
    const float w = view.panel->contentSize().width;
    const float h = view.panel->contentSize().height;

    auto add = [&view](std::unique_ptr<engine::Sprite> sprite, float x, float y, int z = 0,
                       bool visible = false) {
        sprite->setPosition(x, y);
        sprite->setVisible(visible);
        return view.panel->addChild(std::move(sprite), z);
    };

    view.select = add(engine::Sprite::create("ingame/npc/Select.webp"), w / 2, h / 2, -1);
    view.portrait = add(engine::Sprite::create("npc/none.webp"), w / 2 - 27, h / 2 + 19, 1, true);
    view.gaugeBack = add(engine::Sprite::create("ingame/npc/Gage00.webp"), w / 2 - 27, h / 2 + 19, 2);
    auto gauge = engine::ProgressTimer::create(engine::Sprite::create("ingame/npc/Gage01.webp"));
    gauge->setType(engine::ProgressTimer::Type::Radial);
    gauge->setPosition(w / 2 - 27, h / 2 + 19);
    gauge->setColor(kGaugeYellow);
    gauge->setVisible(false);
    view.gauge = view.panel->addChild(std::move(gauge), 3);
    view.flag = add(engine::Sprite::create("flag/none.webp"), w / 2 + 34, h / 2 + 30, 5, true);
    view.flag->setScale(1.2f);

    auto name = makeLabel(human ? "You" : "", 20);
    name->setPosition(w / 2, 40);
    view.name = view.panel->addChild(std::move(name), 4);
    auto money = makeLabel("", 20);
    money->setTextColor({255, 222, 110, 255});
    money->setPosition(w / 2, 17);
    view.money = view.panel->addChild(std::move(money), 4);

    const float markX = places.rightSide ? -16.0f : w + 16.0f;
    view.dealerMark = add(engine::Sprite::create("ingame/npc/D.webp"), markX, h - 22, 6);
    view.smallMark = add(engine::Sprite::create("ingame/npc/S.webp"), markX, h - 58, 6);
    view.bigMark = add(engine::Sprite::create("ingame/npc/B.webp"), markX, h - 58, 6);
    view.foldMark = add(engine::Sprite::create("ingame/npc/Fold.webp"), w / 2, h / 2, 7);

    view.bubble = add(engine::Sprite::create("ingame/npc/BubbleR.webp"), w / 2, h + 28, 9);
    view.bubble->setFlippedX(human || !places.rightSide);
    auto bubbleText = makeLabel("", 20);
    bubbleText->setPosition(view.bubble->contentSize().width / 2, view.bubble->contentSize().height / 2 + 2);
    view.bubbleText = view.bubble->addChild(std::move(bubbleText));

    // The hand's name sits under the cards it names, where the neighbouring seat's panel is not.
    auto handBubble = engine::Sprite::create("ingame/npc/Made01.webp");
    handBubble->setPosition(at((places.reveal1.x + places.reveal2.x) / 2,
                               std::max(places.reveal1.y, places.reveal2.y) + (human ? 62.0f : 42.0f)));
    handBubble->setScale(human ? 1.0f : 0.85f);
    handBubble->setVisible(false);
    view.handBubble = addChild(std::move(handBubble), kZBubbles);
    auto handText = makeLabel("", 20);
    handText->setPosition(view.handBubble->contentSize().width / 2,
                          view.handBubble->contentSize().height / 2);
    view.handText = view.handBubble->addChild(std::move(handText));
    view.madeBadge = add(engine::Sprite::create("ingame/npc/Made02.webp"), w / 2, h / 2 + 10, 10);

    view.win = add(engine::Sprite::create("ingame/npc/Win00.webp"), w / 2, h / 2, 8);
    view.twinkle = add(engine::Sprite::create("ingame/npc/Twinkle00.webp"), w / 2, h / 2, 11);
    view.amountBubble = add(engine::Sprite::create("ingame/TableBet.webp"), w / 2, h - 70, 12);
    auto amountText = makeLabel("", 22);
    amountText->setTextColor({255, 240, 120, 255});
    amountText->setPosition(view.amountBubble->contentSize().width / 2,
                            view.amountBubble->contentSize().height / 2);
    view.amountText = view.amountBubble->addChild(std::move(amountText));

    // Face-down cards at the seat, and the seat's two cards in flight.
    for (int card = 0; card < 2; ++card) {
        const Place place = card == 0 ? places.hole1 : places.hole2;
        std::unique_ptr<engine::Sprite> back = human ? engine::Sprite::createWithSpriteFrameName("Back.webp")
                                                     : engine::Sprite::create("ingame/CardBackSmall.webp");
        back->setPosition(at(place));
        back->setRotation(human ? 0.0f : places.cardTurn);
        back->setVisible(false);
        view.backs[toIndex(card)] = addChild(std::move(back), kZCards);
        auto flying = engine::Sprite::create("ingame/CardBackSmall.webp");
        flying->setPosition(at(kDealerPlace));
        flying->setRotation(120);
        flying->setVisible(false);
        flying->setTag(seat);
        view.flying[toIndex(card)] = addChild(std::move(flying), kZFlying);
    }
    if (human) {
        view.name->setString("You");
    }
}

// ---------------------------------------------------------------------------------------------
// Seats

void ZentavoBaseLayer::showPlayer(int seat, const PlayerLook& look) {
    SeatView& view = m_seats[toIndex(seat)];
    view.panel->setVisible(true);
    view.portrait->setTexture(look.portrait);
    view.flag->setTexture(look.flag);
    view.name->setString(m_table.m_stOtherInfo[toIndex(seat)].m_szName);
    View_User_Ownmoney(seat);
}

void ZentavoBaseLayer::hideSeat(int seat) {
    SeatView& view = m_seats[toIndex(seat)];
    view.panel->setVisible(false);
    view.name->setString("");
    view.money->setString("");
}

void ZentavoBaseLayer::View_User_Ownmoney(int seat) {
    if (seat == config().humanSeat) {
        m_seats[toIndex(seat)].money->setString(unitText(ex_lMyInGameMoney));
        return;
    }
    m_seats[toIndex(seat)].money->setString(unitText(m_table.m_stOtherInfo[toIndex(seat)].m_lMoney));
}

void ZentavoBaseLayer::showHumanSeat() {
    const int seat = config().humanSeat;
    SeatView& view = m_seats[toIndex(seat)];
    view.panel->setVisible(true);
    const std::string ownFlag = std::string("flag/") + ex_szMyFlag + ".webp";
    view.flag->setTexture(ex_szMyFlag[0] != '\0' && pictureExists(ownFlag) ? ownFlag : "flag/none.webp");
    view.portrait->setTexture("npc/none.webp");
    View_User_Ownmoney(seat);
}
