// The hand helper's labels and the all-in run-out's equities.

#include "table/HandHelperView.h"

#include <algorithm>
#include <string>

#include "app/AidSettings.h"
#include "app/HandNames.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/HandReading.h"
#include "engine/Sprite.h"
#include "table/CardsView.h"
#include "table/EquityWorker.h"
#include "table/HandHelper.h"
#include "table/RunOutEquity.h"
#include "table/SeatsView.h"
#include "table/TableContext.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

constexpr engine::Color4B kNameColour{255, 255, 255, 255};
constexpr engine::Color4B kOutsColour{255, 226, 120, 255};
constexpr engine::Color4B kEquityColour{150, 255, 150, 255};
// Under the player's cards (the showdown's hand bubble takes the same place, when the helper
// gives way to it).
constexpr float kNameBelowCards = 62;
constexpr float kOutsBelowCards = 90;
// An equity sits under a shown hand, where its showdown bubble will be (and gives way to it); the
// player's own above his cards, since his hand's name is under them.
constexpr float kPlayerEquityAboveCards = 58;

}  // namespace

HandHelperView::~HandHelperView() = default;

void HandHelperView::build() {
    const SeatPlaces& own = m_context.placesOf(m_context.humanSeat());
    const float centre = (own.hole1.x + own.hole2.x) / 2;
    const float cardsBottom = std::max(own.hole1.y, own.hole2.y);
    auto name = makeLabel("", 22);
    name->setTextColor(kNameColour);
    name->setPosition(at(centre, cardsBottom + kNameBelowCards));
    name->setVisible(false);
    m_name = m_screen.addChild(std::move(name), kZBubbles);
    auto outs = makeLabel("", 19);
    outs->setTextColor(kOutsColour);
    outs->setPosition(at(centre, cardsBottom + kOutsBelowCards));
    outs->setVisible(false);
    m_outs = m_screen.addChild(std::move(outs), kZBubbles);

    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        const SeatPlaces& places = m_context.placesOf(seat);
        const Place under = handBubblePlace(places, false);
        const float y = seat == m_context.humanSeat()
                            ? std::min(places.reveal1.y, places.reveal2.y) - kPlayerEquityAboveCards
                            : under.y;
        auto equity = makeLabel("", 22);
        equity->setTextColor(kEquityColour);
        equity->setPosition(at(under.x, y));
        equity->setVisible(false);
        m_equity[toIndex(seat)] = m_screen.addChild(std::move(equity), kZBubbles);
    }
}

void HandHelperView::hide() {
    if (m_name == nullptr) {
        return;
    }
    m_name->setVisible(false);
    m_outs->setVisible(false);
    for (engine::Label* equity : m_equity) {
        if (equity != nullptr) {
            equity->setVisible(false);
        }
    }
    m_shownBoard = -1;
    m_equityBoard = -1;
}

void HandHelperView::playerCardsGone() {
    if (m_name == nullptr) {
        return;
    }
    m_name->setVisible(false);
    m_name->setString("");
    m_outs->setVisible(false);
    m_shownBoard = -1;
}

void HandHelperView::revealRunOut() {
    m_runOutRevealed = true;
    playEffect("sound/card_flip.ogg");
    for (const int seat : seatsInHand(m_context.table)) {
        m_cards.hideBacks(seat);
        if (seat != m_context.humanSeat()) {
            m_cards.reveal(seat);  // his own cards are face up already
        }
    }
}

void HandHelperView::update() {
    const TableState& table = m_context.table;
    const int state = table.m_nGameState;
    if (state == kStateBlinds || state == kStateBetweenHands || state == kStateSearching ||
        state == kStateSitChoice) {
        m_runOutRevealed = false;
    }
    if (m_context.left || !aidSettings().handHelper) {
        hide();
        return;
    }
    if (m_name == nullptr) {
        build();
    }
    const int board = boardCardsInSight(table);
    // The showdown's own bubble names the hand from then on.
    const bool showdownShown = m_seats.handShown(m_context.humanSeat());
    const bool handInPlay = state >= kStateHoleDealt && state <= kStateResult && table.m_bAllFold == 0;
    updatePlayersLine(handInPlay, showdownShown, board);
    updateEquities(handInPlay, showdownShown, board);
}

void HandHelperView::updatePlayersLine(bool handInPlay, bool showdownShown, int board) {
    // The player's line: while he holds cards in a hand still being played.
    const TableState& table = m_context.table;
    const int human = m_context.humanSeat();
    const bool nameShown = handInPlay && !showdownShown && table.m_bEmptySeat[toIndex(human)] == 0 &&
                           table.m_nPlayState[toIndex(human)] == 1 &&
                           table.m_stBetInfo[toIndex(human)].nAction != kActionFold &&
                           m_cards.playerSeesHoleCards();
    if (!nameShown) {
        m_name->setVisible(false);
        m_outs->setVisible(false);
        m_shownBoard = -1;
    } else if (board != m_shownBoard) {
        m_shownBoard = board;
        const auto& row = table.m_cPlayerCard[toIndex(human)];
        const int known = board == 0 ? 2 : 2 + board;
        m_name->setString(::handName(cards::readHand(row.data(), known), ex_cLanguage));
        m_name->setVisible(true);
        const bool outsShown = board == 3 || board == 4;
        if (outsShown) {
            m_outs->setString(outsText(cards::countOuts(row.data(), known), ex_cLanguage));
        }
        m_outs->setVisible(outsShown);
    }
}

void HandHelperView::updateEquities(bool handInPlay, bool showdownShown, int board) {
    // The all-in run-out: every hand face up, each with its equity, street by street.
    const TableState& table = m_context.table;
    if (!m_runOutRevealed && isAllInRunOut(table)) {
        revealRunOut();
    }
    const bool equitiesShown = m_runOutRevealed && handInPlay && !showdownShown;
    if (!equitiesShown) {
        for (engine::Label* equity : m_equity) {
            if (equity != nullptr) {
                equity->setVisible(false);
            }
        }
        m_equityBoard = -1;
        return;
    }
    if (m_context.services.equity == nullptr && m_ownEquity == nullptr) {
        m_ownEquity = std::make_unique<EquityWorker>();
    }
    EquityService* service =
        m_context.services.equity != nullptr ? m_context.services.equity : m_ownEquity.get();
    if (board != m_equityBoard) {
        m_equityBoard = board;
        m_equitySeats = seatsInHand(table);
        EquityRequest request;
        for (const int seat : m_equitySeats) {
            const auto& row = table.m_cPlayerCard[toIndex(seat)];
            request.hands.push_back({row[0], row[1]});
        }
        const auto& row = table.m_cPlayerCard[toIndex(m_context.humanSeat())];
        request.board.assign(row.begin() + 2, row.begin() + 2 + board);
        service->request(request);
    }
    if (const std::optional<Equities> answer = service->take()) {
        if (answer->size() != m_equitySeats.size()) {
            return;
        }
        for (std::size_t i = 0; i < m_equitySeats.size(); ++i) {
            engine::Label* label = m_equity[toIndex(m_equitySeats[i])];
            label->setString(equityText((*answer)[i]));
            label->setVisible(true);
        }
    }
    // A seat's showdown bubble takes the place of its equity, whoever's hand is named first.
    for (const int seat : m_equitySeats) {
        if (m_seats.handShown(seat)) {
            m_equity[toIndex(seat)]->setVisible(false);
        }
    }
}
