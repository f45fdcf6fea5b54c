// The pot-odds line and the awards' captions with their winning cards.

#include "table/TableCaptions.h"

#include <algorithm>

#include "app/AidSettings.h"
#include "app/HandNames.h"
#include "app/PlayerState.h"
#include "cards/CardCode.h"
#include "cards/HandReading.h"
#include "table/BettingRules.h"
#include "table/CardsView.h"
#include "table/HandHelper.h"
#include "table/PlayerControls.h"
#include "table/SettlementReport.h"
#include "table/TableCaptionTexts.h"
#include "table/TableContext.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

constexpr engine::Color4B kAwardColour{255, 226, 120, 255};
constexpr engine::Color4B kHandColour{255, 255, 255, 255};
constexpr engine::Color4B kOddsColour{210, 240, 255, 255};
// Each award's caption shows this many table ticks before the next one's; the last stays. The
// results stay about 55 ticks (the showdown's end, then the table cleared between hands), so with
// many side pots each caption gets a share of that, and every award is named before they go.
constexpr int kTicksPerAward = 12;
constexpr int kTicksForAwards = 52;
constexpr int kFewestTicksPerAward = 4;

int ticksPerAward(std::size_t awards) {
    const int share = kTicksForAwards / static_cast<int>(std::max<std::size_t>(1, awards));
    return std::clamp(share, kFewestTicksPerAward, kTicksPerAward);
}

bool flushKind(int category) { return category == 5 || category == 8 || category == 9; }

// A label no wider than width: scaled down when its text would be.
void fitWidth(engine::Label& label, float width) {
    const float wide = label.contentSize().width;
    label.setScale(wide > width ? width / wide : 1.0f);
}

std::string joinNames(const std::vector<std::string>& names, int language) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            joined += i + 1 == names.size() ? captionText(CaptionText::And, language) : ", ";
        }
        joined += names[i];
    }
    return joined;
}

}  // namespace

std::vector<int> winningCardPositions(const TableState& table, int seat, const _stPokerHand& hand) {
    const auto& row = table.m_cPlayerCard[toIndex(seat)];
    const int seats = table.seatCount();
    const std::array<int, 7> positionOf{seat,          seats + seat,  2 * seats,    2 * seats + 1,
                                        2 * seats + 2, 2 * seats + 3, 2 * seats + 4};
    std::array<bool, 7> used{};
    std::array<int, 5> place{-1, -1, -1, -1, -1};
    // The evaluator's five are the seven's own cards where the suit counts; elsewhere any card of
    // the rank stands in, so those places take a card of that rank not taken yet.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 5; ++k) {
            const int code = hand.cCard[k];
            for (int c = 0; place[toIndex(k)] < 0 && c < 7 && cards::isCardCode(code); ++c) {
                const int own = row[toIndex(c)];
                const bool fits =
                    pass == 0 ? own == code
                              : !flushKind(hand.cHand) && cards::cardRank(own) == cards::cardRank(code);
                if (!used[toIndex(c)] && fits) {
                    used[toIndex(c)] = true;
                    place[toIndex(k)] = c;
                }
            }
        }
    }
    std::vector<int> positions;
    for (const int c : place) {
        if (c < 0) {
            return {};
        }
        positions.push_back(positionOf[toIndex(c)]);
    }
    return positions;
}

void TableCaptions::build() {
    auto odds = makeLabel("", 19);
    odds->setTextColor(kOddsColour);
    odds->setPosition(at(kPotOddsPlace));
    odds->setVisible(false);
    m_potOdds = m_screen.addChild(std::move(odds), kZBubbles);
    auto award = makeLabel("", 22);
    award->setTextColor(kAwardColour);
    award->setPosition(at(kAwardCaptionPlace.x, kAwardCaptionPlace.y - kAwardLineGap / 2));
    award->setVisible(false);
    m_award = m_screen.addChild(std::move(award), kZBubbles);
    auto hand = makeLabel("", 20);
    hand->setTextColor(kHandColour);
    hand->setPosition(at(kAwardCaptionPlace.x, kAwardCaptionPlace.y + kAwardLineGap / 2));
    hand->setVisible(false);
    m_hand = m_screen.addChild(std::move(hand), kZBubbles);
}

void TableCaptions::update() {
    if (m_potOdds == nullptr) {
        if (m_context.left || !aidSettings().table.potOdds) {
            return;
        }
        build();
    }
    updatePotOdds();
    if (m_awards.size() > 1 && m_shown + 1 < m_awards.size() &&
        ++m_ticksShown >= ticksPerAward(m_awards.size())) {
        showAward(m_shown + 1);
    }
}

void TableCaptions::updatePotOdds() {
    const TableState& table = m_context.table;
    const int human = m_context.humanSeat();
    const int state = table.m_nGameState;
    const bool betting = state == kStatePreFlopBetting || state == kStateFlopBetting ||
                         state == kStateTurnBetting || state == kStateRiverBetting;
    const std::int64_t call = std::min<std::int64_t>(userCall(table), ex_lMyInGameMoney);
    const bool facing = !m_context.left && aidSettings().table.potOdds && betting &&
                        table.m_nTurnPlayer == human && table.m_bUserActed == 0 &&
                        table.m_stBetInfo[toIndex(human)].nAction != kActionFold && call > 0;
    if (!facing) {
        m_potOdds->setVisible(false);
        return;
    }
    std::string line = potOddsLine(table.m_lTotalBet, call, ex_cLanguage);
    const int board = boardCardsInSight(table);
    if (aidSettings().handHelper && (board == 3 || board == 4)) {
        const auto& row = table.m_cPlayerCard[toIndex(human)];
        line += " · " + outsText(cards::countOuts(row.data(), 2 + board), ex_cLanguage);
    }
    if (line != m_potOdds->string()) {
        m_potOdds->setString(line);
        fitWidth(*m_potOdds, kPotOddsWidth);
    }
    m_potOdds->setVisible(true);
}

void TableCaptions::turnEnded() {
    if (m_potOdds != nullptr) {
        m_potOdds->setVisible(false);
    }
}

std::vector<AwardCaption> awardCaptions(const SettlementReport& report, const TableState& table,
                                        int language) {
    const int human = table.humanSeat();
    const auto nameOf = [&](int seat) {
        return seat == human ? std::string(captionText(CaptionText::You, language))
                             : std::string(table.m_stOtherInfo[toIndex(seat)].m_szName);
    };
    std::vector<AwardCaption> captions;
    for (std::size_t i = 0; i < report.awards.size();) {
        const int pot = report.awards[i].pot;
        std::vector<int> seats;
        std::int64_t amount = 0;
        for (; i < report.awards.size() && report.awards[i].pot == pot; ++i) {
            seats.push_back(report.awards[i].seat);
            amount += report.awards[i].credited;
        }
        if (pot == AwardLine::kUncalled) {
            continue;  // a bet handed back is nobody's win
        }
        const bool from = report.sidePots > 0;
        const bool you = seats.size() == 1 && seats.front() == human;
        CaptionText pattern = seats.size() > 1 ? (from ? CaptionText::SplitFrom : CaptionText::Split)
                              : you            ? (from ? CaptionText::YouWinFrom : CaptionText::YouWin)
                                               : (from ? CaptionText::WinsFrom : CaptionText::Wins);
        // The player is named last among the sharers, as "... and you".
        std::stable_partition(seats.begin(), seats.end(), [human](int seat) { return seat != human; });
        std::vector<std::string> names;
        for (const int seat : seats) {
            names.push_back(nameOf(seat));
        }
        AwardCaption caption;
        caption.line = fillCaption(captionText(pattern, language), "name", names.front());
        caption.line = fillCaption(std::move(caption.line), "names", joinNames(names, language));
        const std::string potName = pot == 0 ? captionText(CaptionText::MainPot, language)
                                             : fillCaption(captionText(CaptionText::SidePot, language),
                                                           "number", std::to_string(pot));
        caption.line = fillCaption(std::move(caption.line), "from", potName);
        caption.line = fillCaption(std::move(caption.line), "amount", commaText(amount));
        for (const SettlementReport::ShownHand& shown : report.shownHands) {
            if (std::find(seats.begin(), seats.end(), shown.seat) == seats.end()) {
                continue;
            }
            if (caption.hand.empty()) {
                const auto& row = table.m_cPlayerCard[toIndex(shown.seat)];
                caption.hand = fillCaption(captionText(CaptionText::WithHand, language), "hand",
                                           handName(cards::readHand(row.data(), 7), language));
            }
            for (const int position : winningCardPositions(table, shown.seat, shown.hand)) {
                if (std::find(caption.positions.begin(), caption.positions.end(), position) ==
                    caption.positions.end()) {
                    caption.positions.push_back(position);
                }
            }
        }
        captions.push_back(std::move(caption));
    }
    return captions;
}

void TableCaptions::awardsPaid(const SettlementReport& report) {
    if (m_context.left || !aidSettings().table.winnerLine) {
        return;
    }
    if (m_potOdds == nullptr) {
        build();
    }
    m_awards = awardCaptions(report, m_context.table, ex_cLanguage);
    if (!m_awards.empty()) {
        showAward(0);
    }
}

void TableCaptions::showAward(std::size_t index) {
    m_shown = index;
    m_ticksShown = 0;
    const AwardCaption& caption = m_awards[index];
    m_award->setString(caption.line);
    fitWidth(*m_award, kAwardCaptionWidth);
    m_award->setVisible(true);
    m_hand->setString(caption.hand);
    fitWidth(*m_hand, kAwardCaptionWidth);
    m_hand->setVisible(!caption.hand.empty());
    m_cards.lowerCards();
    m_cards.raiseCards(caption.positions);
}

void TableCaptions::awardsCleared() {
    m_awards.clear();
    m_shown = 0;
    if (m_award == nullptr) {
        return;
    }
    m_award->setVisible(false);
    m_hand->setVisible(false);
    m_cards.lowerCards();
}
