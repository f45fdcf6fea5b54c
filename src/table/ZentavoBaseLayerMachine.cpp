// The table's side of the lucky machine: building it into the frame, and its prizes.

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "table/SearchScreen.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

void ZentavoBaseLayer::buildMachine() {
    auto machine = std::make_unique<LuckyMachinePanel>(
        m_rand, m_layout.seats[toIndex(config().humanSeat)].panel,
        [this](std::int64_t prize) { machinePaid(prize); },
        // Every mini-game ends with the search screen's dots put out, as the table began.
        [this] { m_frame->search().hideDots(); });
    m_machine = addChild(std::move(machine), kZMachine);
    m_machine->build();
}

void ZentavoBaseLayer::machinePaid(std::int64_t prize) {
    // The bonus goes to the table stack; the bankroll only sees it when the player leaves.
    ex_lMyInGameMoney = addChips(ex_lMyInGameMoney, prize);
    View_User_Ownmoney(config().humanSeat);
    ++m_miniGamesUnreported;
    m_bonusUnreported += prize;
    if (m_handOpen) {
        m_bonusThisHand += prize;
        // Chips that arrive in the middle of a hand: its text must show where they came from.
        if (m_services.history != nullptr && prize > 0) {
            m_services.history->luckyMachine(config().humanSeat, prize);
        }
    }
}
