#include "table/HandLogPanelList.h"

#include <cmath>
#include <string>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "table/HandLogPanelParts.h"
#include "table/HandLogTexts.h"
#include "table/ZentavoBaseLayerParts.h"

using engine::Vec2;
using namespace handlog_parts;
using table_parts::commaText;

namespace {

constexpr float kListTop = 340;
constexpr float kListHeight = 790;
constexpr float kListWidth = 640;
constexpr float kRowHeight = 112;
// The winner line along the row's foot, under the cards.
constexpr float kRowWinnerX = 92;
constexpr float kRowWinnerY = 25;
constexpr float kRowWinnerWidth = 530;
constexpr float kTapSlop = 16;  // a touch that moved further is a drag of the list, not a choice
// A row's cards: the player's two, then the board's five, each this far from the last.
constexpr std::size_t kRowHoleCards = 2;
constexpr std::size_t kRowBoardCards = 5;
// 37 units wide (the faces are 60), readable in a window of 60 % of the screen's height.
constexpr float kRowCardStep = 40;
constexpr float kRowCardScale = 0.62f;
constexpr float kRowHoleX = 112;
constexpr float kRowBoardX = 202;

}  // namespace

HandLogPanelList::HandLogPanelList(const HandLog& log, std::function<void(std::size_t)> chosen)
    : m_log(log), m_chosen(std::move(chosen)) {}

std::unique_ptr<HandLogPanelList> HandLogPanelList::create(const HandLog& log,
                                                           std::function<void(std::size_t)> chosen) {
    auto list = std::make_unique<HandLogPanelList>(log, std::move(chosen));
    list->build();
    return list;
}

void HandLogPanelList::build() {
    auto empty = text(handLogText(HandLogText::Empty), 24);
    empty->setTextColor(kDim);
    empty->setMaxLineWidth(560);
    empty->setPosition(top(360, 600));
    m_empty = addChild(std::move(empty));

    auto list = engine::ListView::create();
    list->setContentSize({kListWidth, kListHeight});
    list->setPosition(top(40, kListTop + kListHeight));
    m_list = addChild(std::move(list));
    // The rows are chosen by a tap that the list's own drag lets through: this listener sits
    // above the list and never swallows. The list is on screen only while the panel is open and
    // shows no replay.
    auto taps = std::make_unique<engine::TouchListener>();
    taps->setSwallowTouches(false);
    taps->onBegan = [this](const engine::Touch& touch) {
        return m_list->isShownOnScreen() && m_list->hitTest(touch.location);
    };
    taps->onMoved = [](const engine::Touch&) {};
    taps->onEnded = [this](const engine::Touch& touch) {
        const Vec2 moved = touch.location - touch.startLocation;
        if (std::abs(moved.x) <= kTapSlop && std::abs(moved.y) <= kTapSlop) {
            onTap(touch.location);
        }
    };
    (void)m_list->innerContainer()->addTouchListener(std::move(taps));
}

void HandLogPanelList::setShown(bool shown) {
    m_list->setVisible(shown);
    m_empty->setVisible(shown && m_log.entries().empty());
}

void HandLogPanelList::refresh() {
    if (m_log.revision() != m_revision) {
        rebuild();
    }
}

void HandLogPanelList::rebuild() {
    m_revision = m_log.revision();
    m_list->removeAllItems();
    for (const HandLogEntry& entry : m_log.entries()) {
        m_list->pushBackItem(makeRow(entry));
    }
    m_empty->setVisible(m_log.entries().empty());
}

std::unique_ptr<engine::Node> HandLogPanelList::makeRow(const HandLogEntry& entry) const {
    auto row = engine::Node::create();
    row->setContentSize({kListWidth, kRowHeight});
    const float mid = kRowHeight / 2 + 10;  // the cards and figures above the winner line
    auto back = engine::Sprite::create("ingame/log/Row.webp");
    back->setPosition(kListWidth / 2, kRowHeight / 2);
    row->addChild(std::move(back));
    auto number = text(prefixed("#", std::to_string(entry.number)), 18);
    number->setTextColor(kDim);
    number->setPosition(52, mid);
    row->addChild(std::move(number));
    const auto addCards = [&row, mid](const std::vector<int>& codes, std::size_t most, float x) {
        for (std::size_t i = 0; i < codes.size() && i < most; ++i) {
            if (auto face = card(codes[i], kRowCardScale)) {
                face->setPosition(x + kRowCardStep * static_cast<float>(i), mid);
                row->addChild(std::move(face));
            }
        }
    };
    addCards(entry.playerCards, kRowHoleCards, kRowHoleX);
    addCards(entry.hand.board, kRowBoardCards, kRowBoardX);
    auto result = text(entry.player >= 0 ? signedChips(entry.result) : "-", 24);
    result->setTextColor(entry.result > 0 ? kGain : entry.result < 0 ? kLoss : kDim);
    result->setPosition(448, mid + 14);
    row->addChild(std::move(result));
    auto pot = text(std::string(handLogText(HandLogText::Pot)) + " " + commaText(entry.pot), 17);
    pot->setTextColor(kDim);
    pot->setPosition(448, mid - 17);
    row->addChild(std::move(pot));
    if (const std::string winner = winnerLine(entry.hand, ex_cLanguage); !winner.empty()) {
        auto line = text(winner, 19);
        line->setTextColor(kGold);
        line->setAnchorPoint({0.0f, 0.5f});
        // The longest hand names of some languages are narrowed to the row rather than cut.
        if (const float wide = line->contentSize().width; wide > kRowWinnerWidth) {
            line->setScale(kRowWinnerWidth / wide);
        }
        line->setPosition(kRowWinnerX, kRowWinnerY);
        row->addChild(std::move(line));
    }
    if (entry.hasLuck) {
        auto luckTitle = text(handLogText(HandLogText::Luck), 16);
        luckTitle->setTextColor(kGold);
        luckTitle->setPosition(568, mid + 14);
        row->addChild(std::move(luckTitle));
        auto luck = text(bigBlindsText(entry.luckBigBlinds), 19);
        luck->setTextColor(entry.luckChips >= 0 ? kGain : kLoss);
        luck->setPosition(568, mid - 16);
        row->addChild(std::move(luck));
    }
    return row;
}

void HandLogPanelList::onTap(Vec2 world) {
    for (std::size_t i = 0; i < m_list->itemCount(); ++i) {
        if (m_list->itemAt(i)->hitTest(world)) {
            playEffect("sound/button.ogg");
            m_chosen(i);
            return;
        }
    }
}
