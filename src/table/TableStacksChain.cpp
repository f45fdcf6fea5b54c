#include "table/TableStacksChain.h"

#include <algorithm>

#include "app/PlayerState.h"

namespace {

// Tables kept at once: the game plays one table at a time, so a few cover any file it writes.
constexpr std::size_t kTablesKept = 16;

constexpr const char* kPlayerName = "You";

std::string chipsText(std::int64_t chips) { return std::to_string(static_cast<long long>(chips)); }

// The minimum buy-in of the stakes row with these blinds; -1 when no row has them.
std::int64_t minimumBuyIn(std::int64_t smallBlind, std::int64_t bigBlind) {
    for (const auto& row : ex_lBetInfo) {
        if (row[0] == smallBlind && row[1] == bigBlind) {
            return row[2];
        }
    }
    return -1;
}

// Only a numbered table names one table; an unnumbered name may stand for many.
bool numbered(const std::string& table) { return table.find(" #") != std::string::npos; }

}  // namespace

std::string TableStacksChain::check(const history::RecordedHand& hand) const {
    const auto last = std::find_if(m_tables.begin(), m_tables.end(),
                                   [&hand](const Table& table) { return table.name == hand.table; });
    if (last == m_tables.end()) {
        return {};
    }
    for (const Seat& before : last->seats) {
        const auto now =
            std::find_if(hand.players.begin(), hand.players.end(),
                         [&before](const history::RecordedPlayer& p) { return p.seat == before.seat; });
        const std::string since = " left hand #" + chipsText(last->hand) + " with " + chipsText(before.stack);
        if (before.name == kPlayerName) {
            if (now != hand.players.end() && now->name == kPlayerName && now->stack < before.stack) {
                return "You bring " + chipsText(now->stack) + " to seat " + std::to_string(before.seat) +
                       ", You" + since;
            }
            continue;
        }
        // A computer player short of the minimum may leave or be replaced: nothing is certain.
        if (last->minimumBuyIn < 0 || before.stack < last->minimumBuyIn) {
            continue;
        }
        if (now == hand.players.end()) {
            return "seat " + std::to_string(before.seat) + " is empty, " + before.name + since;
        }
        if (now->stack != before.stack) {
            return now->name + " brings " + chipsText(now->stack) + " to seat " +
                   std::to_string(before.seat) + ", " + before.name + since;
        }
    }
    return {};
}

void TableStacksChain::keep(const history::RecordedHand& hand, const std::vector<std::int64_t>& stacksAfter) {
    forget(hand.table);
    if (!numbered(hand.table)) {
        return;
    }
    Table table;
    table.name = hand.table;
    table.hand = hand.number;
    table.minimumBuyIn = minimumBuyIn(hand.smallBlind, hand.bigBlind);
    for (std::size_t i = 0; i < hand.players.size() && i < stacksAfter.size(); ++i) {
        table.seats.push_back({hand.players[i].seat, hand.players[i].name, stacksAfter[i]});
    }
    m_tables.push_back(std::move(table));
    if (m_tables.size() > kTablesKept) {
        m_tables.pop_front();
    }
}

void TableStacksChain::forget(const std::string& table) {
    std::erase_if(m_tables, [&table](const Table& kept) { return kept.name == table; });
}
