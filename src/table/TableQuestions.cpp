#include "table/TableQuestions.h"

#include <string>

#include "table/BettingControls.h"
#include "table/TableContext.h"
#include "table/TableFlowTexts.h"
#include "table/ZentavoBaseLayerParts.h"
#include "ui/QuestionPopup.h"

using table_parts::commaText;

std::int64_t TableQuestions::chipsAtStake() const {
    const TableState& table = m_context.table;
    const int state = table.m_nGameState;
    const std::size_t human = toIndex(m_context.humanSeat());
    // A settled hand's pot is paid: nothing of it is left to lose.
    const bool playing =
        (state >= kStateBlinds && state < kStateResult) || (state == kStateResult && table.m_lTotalBet > 0);
    return table.m_nPlayState[human] == 1 && playing ? table.m_lHandBet[human] : -1;
}

void TableQuestions::leaveByPause(int choice) {
    const std::int64_t atStake = chipsAtStake();
    if (!m_guard.isOn() || atStake < 0 || m_guard.question() != nullptr) {
        m_leave(choice);
        return;
    }
    // The misclick guard asks before a hand in play is given up.
    const std::string question = atStake > 0 ? flowTextWith(FlowText::LeaveWithChips, commaText(atStake))
                                             : std::string(flowText(FlowText::LeaveInHand));
    m_guard.ask(question, flowText(FlowText::Leave), flowText(FlowText::Stay), [this, choice](bool leave) {
        m_guard.close();
        if (leave) {
            m_leave(choice);
        }
    });
}

void TableQuestions::askTopUp(std::int64_t stack, std::function<void(bool yes)> answered) {
    m_topUpAsked = true;
    m_guard.ask(flowTextWith(FlowText::TopUpQuestion, commaText(stack)), flowText(FlowText::TopUp),
                flowText(FlowText::ToLobby), [this, answered = std::move(answered)](bool yes) {
                    m_topUpAsked = false;
                    m_guard.close();
                    answered(yes);
                });
}

void TableQuestions::back() {
    if (m_topUpAsked && m_guard.question() != nullptr) {
        m_guard.question()->answer(false);
        return;
    }
    m_guard.close();
}
