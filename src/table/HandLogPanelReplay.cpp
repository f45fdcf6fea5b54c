#include "table/HandLogPanelReplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "table/HandLogPanelParts.h"
#include "table/HandLogTexts.h"
#include "table/ZentavoBaseLayerParts.h"

using engine::Vec2;
using namespace handlog_parts;
using table_parts::commaText;

namespace {

// The replay's table: its centre and where the seats sit around it.
constexpr float kTableX = 360;
constexpr float kTableY = 560;
constexpr float kSeatRadiusX = 250;
constexpr float kSeatRadiusY = 205;
constexpr float kAutoPlayStep = 1.0f;  // seconds a step stays in sight when the replay plays on its own
constexpr std::size_t kHoleCards = 2;
// A deck commitment is 64 hex digits, written in two lines of half of them.
constexpr std::size_t kCommitmentDigits = 64;

std::string luckLine(const HandLogEntry& entry) {
    return std::string(handLogText(HandLogText::Luck)) + ": " + signedChips(entry.luckChips) + " (" +
           bigBlindsText(entry.luckBigBlinds) + ")";
}

std::string actionLine(const ReplayStep& step) {
    const history::RecordedAction& action = step.action;
    std::string line = step.actor >= 0 && static_cast<std::size_t>(step.actor) < step.seats.size()
                           ? step.seats[static_cast<std::size_t>(step.actor)].name + ": "
                           : std::string();
    using Kind = history::RecordedAction::Kind;
    switch (action.kind) {
        case Kind::Fold:
            return line + handLogText(HandLogText::Fold);
        case Kind::Check:
            return line + handLogText(HandLogText::Check);
        case Kind::Call:
            line += std::string(handLogText(HandLogText::Call)) + " " + commaText(action.chips);
            break;
        case Kind::Bet:
        case Kind::SmallBlind:
        case Kind::BigBlind:
            line += std::string(handLogText(HandLogText::Bet)) + " " + commaText(action.chips);
            break;
        case Kind::Raise:
            line += std::string(handLogText(HandLogText::RaiseTo)) + " " + commaText(action.raiseTo);
            break;
    }
    if (action.allIn) {
        line += std::string(" - ") + handLogText(HandLogText::AllIn);
    }
    return line;
}

std::string stepLine(const ReplayStep& step) {
    switch (step.kind) {
        case ReplayStep::Kind::Deal:
            return handLogText(HandLogText::Deal);
        case ReplayStep::Kind::Action:
            return actionLine(step);
        case ReplayStep::Kind::Street:
            return handLogText(step.board.size() >= 5   ? HandLogText::River
                               : step.board.size() >= 4 ? HandLogText::Turn
                                                        : HandLogText::Flop);
        case ReplayStep::Kind::Showdown:
            return handLogText(HandLogText::Showdown);
        case ReplayStep::Kind::Awards:
            return handLogText(HandLogText::Awards);
    }
    return {};
}

}  // namespace

HandLogPanelReplay::HandLogPanelReplay(const HandLog& log, std::function<void(bool)> autoPlayShown)
    : m_log(log), m_autoPlayShown(std::move(autoPlayShown)) {}

std::unique_ptr<HandLogPanelReplay> HandLogPanelReplay::create(const HandLog& log,
                                                               std::function<void(bool)> autoPlayShown) {
    auto replay = std::make_unique<HandLogPanelReplay>(log, std::move(autoPlayShown));
    replay->build();
    return replay;
}

void HandLogPanelReplay::build() {
    setVisible(false);
    auto table = engine::Sprite::create("ingame/log/Table.webp");
    table->setPosition(top(kTableX, kTableY));
    addChild(std::move(table));
    m_boardLayer = addChild(engine::Node::create());
    m_seatLayer = addChild(engine::Node::create());
    // The lines under the small table, the pot's on it; each begins empty.
    const auto line = [this](float size, float x, float y) {
        auto label = text("", size);
        label->setPosition(top(x, y));
        return addChild(std::move(label));
    };
    m_texts.pot = line(20, kTableX, 588);
    m_texts.pot->setTextColor(kGold);
    m_texts.caption = line(26, 360, 820);
    m_texts.caption->setMaxLineWidth(600);
    m_texts.counter = line(18, 360, 856);
    m_texts.counter->setTextColor(kDim);
    m_texts.luck = line(22, 360, 890);
    m_texts.luck->setTextColor(kGold);
    m_texts.commitment = line(16, 360, 950);
    m_texts.commitment->setTextColor(kDim);
    m_texts.verified = line(22, 360, 1016);
    m_texts.verified->setMaxLineWidth(620);
}

bool HandLogPanelReplay::open(const HandLogEntry& entry) {
    m_steps = replaySteps(entry.hand);
    if (m_steps.empty()) {
        return false;
    }
    m_replayNumber = entry.number;
    m_step = 0;
    const std::string& c = entry.commitment;
    m_texts.commitment->setString(std::string(handLogText(HandLogText::Commitment)) + "\n" +
                                  (c.size() == kCommitmentDigits ? c.substr(0, kCommitmentDigits / 2) + "\n" +
                                                                       c.substr(kCommitmentDigits / 2)
                                                                 : c));
    buildSeats(entry.hand.maxSeats);
    setVisible(true);
    setAutoPlay(false);
    showStep();
    return true;
}

void HandLogPanelReplay::close() {
    setAutoPlay(false);
    m_steps.clear();
    m_replayNumber = -1;
    m_step = 0;
    setVisible(false);
}

const HandLogEntry* HandLogPanelReplay::replayedHand() const {
    return isOpen() ? m_log.find(m_replayNumber) : nullptr;
}

void HandLogPanelReplay::stepForward() {
    if (m_step + 1 < m_steps.size()) {
        ++m_step;
        showStep();
    }
    if (m_step + 1 >= m_steps.size()) {
        setAutoPlay(false);
    }
}

void HandLogPanelReplay::stepBack() {
    if (m_step > 0) {
        --m_step;
        showStep();
    }
}

void HandLogPanelReplay::setAutoPlay(bool on) {
    m_autoPlay = on && isOpen();
    if (m_autoPlay) {
        schedule([this](float) { stepForward(); }, "replayAuto", kAutoPlayStep);
    } else {
        unschedule("replayAuto");
    }
    m_autoPlayShown(m_autoPlay);
}

void HandLogPanelReplay::toggleAutoPlay() {
    if (!m_autoPlay && m_step + 1 >= m_steps.size()) {
        m_step = 0;  // from the start again
        showStep();
    }
    setAutoPlay(!m_autoPlay);
}

void HandLogPanelReplay::buildSeats(int maxSeats) {
    m_seatLayer->removeAllChildren();
    m_seatMarks.clear();
    const ReplayStep& first = m_steps.front();
    // The player sits at the bottom, as at the table; the other seats follow clockwise.
    int home = first.seats.empty() ? 1 : first.seats.front().seat;
    if (const HandLogEntry* entry = m_log.find(m_replayNumber); entry != nullptr && entry->player >= 0) {
        home = entry->hand.players[static_cast<std::size_t>(entry->player)].seat;
    }
    const int seats = std::max(maxSeats, 2);
    for (const ReplaySeat& seat : first.seats) {
        const float turn = 2.0f * std::numbers::pi_v<float> * static_cast<float>(seat.seat - home) /
                           static_cast<float>(seats);
        const float dx = -std::sin(turn);
        const float dy = std::cos(turn);
        SeatMarks marks;
        auto plate = engine::Sprite::create("ingame/log/Seat.webp");
        plate->setPosition(top(kTableX + kSeatRadiusX * dx, kTableY + kSeatRadiusY * dy));
        const engine::Size size = plate->contentSize();
        auto name = text(seat.name, 17);
        name->setPosition(size.width / 2, size.height / 2 + 11);
        marks.name = plate->addChild(std::move(name));
        auto stack = text("", 17);
        stack->setTextColor(kGold);
        stack->setPosition(size.width / 2, size.height / 2 - 11);
        marks.stack = plate->addChild(std::move(stack));
        auto button = engine::Sprite::create("ingame/npc/D.webp");
        button->setScale(0.6f);
        button->setPosition(size.width - 4, size.height - 4);
        button->setVisible(seat.button);
        marks.button = plate->addChild(std::move(button));
        marks.plate = m_seatLayer->addChild(std::move(plate));
        auto bet = text("", 18);
        bet->setPosition(top(kTableX + 0.5f * kSeatRadiusX * dx, kTableY + 0.5f * kSeatRadiusY * dy));
        marks.bet = m_seatLayer->addChild(std::move(bet));
        marks.cards = m_seatLayer->addChild(engine::Node::create());
        marks.cardsAt = top(kTableX + 0.7f * kSeatRadiusX * dx, kTableY + 0.7f * kSeatRadiusY * dy);
        m_seatMarks.push_back(marks);
    }
}

void HandLogPanelReplay::showStep() {
    const ReplayStep* step = currentStep();
    if (step == nullptr) {
        return;
    }
    showSeats(*step);
    m_boardLayer->removeAllChildren();
    for (std::size_t k = 0; k < step->board.size(); ++k) {
        if (auto face = card(step->board[k], 0.55f)) {
            face->setPosition(top(kTableX + 38.0f * (static_cast<float>(k) - 2.0f), 530));
            m_boardLayer->addChild(std::move(face));
        }
    }
    showTexts(*step);
}

void HandLogPanelReplay::showSeats(const ReplayStep& step) {
    for (std::size_t i = 0; i < m_seatMarks.size() && i < step.seats.size(); ++i) {
        const ReplaySeat& seat = step.seats[i];
        SeatMarks& marks = m_seatMarks[i];
        marks.stack->setString(commaText(seat.stack));
        marks.plate->setOpacity(seat.folded ? 110 : 255);
        marks.plate->setColor(static_cast<int>(i) == step.actor ? engine::Color3B{255, 220, 120}
                                                                : engine::Color3B{255, 255, 255});
        if (step.kind == ReplayStep::Kind::Awards) {
            marks.bet->setString(seat.won > 0 ? prefixed("+", commaText(seat.won)) : std::string());
            marks.bet->setTextColor(kGain);
        } else {
            marks.bet->setString(seat.bet > 0 ? commaText(seat.bet) : std::string());
            marks.bet->setTextColor({255, 255, 255, 255});
        }
        // Known cards stay in sight after a fold: the player's own are what his log is about.
        marks.cards->removeAllChildren();
        for (std::size_t k = 0; k < seat.cards.size() && k < kHoleCards; ++k) {
            if (auto face = card(seat.cards[k], 0.42f)) {
                face->setPosition(marks.cardsAt + Vec2{k == 0 ? -13.0f : 13.0f, 0.0f});
                marks.cards->addChild(std::move(face));
            }
        }
    }
}

void HandLogPanelReplay::showTexts(const ReplayStep& step) {
    m_texts.pot->setString(step.pot > 0
                               ? std::string(handLogText(HandLogText::Pot)) + " " + commaText(step.pot)
                               : std::string());
    m_texts.caption->setString(stepLine(step));
    m_texts.counter->setString(std::to_string(m_step + 1) + " / " + std::to_string(m_steps.size()));
    const HandLogEntry* entry = replayedHand();
    const bool atEnd = m_step + 1 == m_steps.size();
    const bool luckStep = step.kind == ReplayStep::Kind::Showdown || step.kind == ReplayStep::Kind::Awards;
    m_texts.luck->setString(entry != nullptr && entry->hasLuck && luckStep ? luckLine(*entry)
                                                                           : std::string());
    // "Verified" once the hand is over: its text passed the history's check.
    if (entry != nullptr && atEnd) {
        m_texts.verified->setString(entry->verified
                                        ? std::string("\u2714 ") + handLogText(HandLogText::Verified)
                                        : std::string("\u2716 ") + handLogText(HandLogText::NotVerified));
        m_texts.verified->setTextColor(entry->verified ? kGain : kLoss);
    } else {
        m_texts.verified->setString({});
    }
}
