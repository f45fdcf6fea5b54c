// Checks an export against the history it came from: every hand is there, the layout's reader
// finds nothing it cannot place, and every player's net in the export is the net of the game's
// own lines; where a computer player who keeps his seat sits on at the same table, his next
// stack is this one plus that net (the lucky machine pays only the player). Prints the figures.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "StarsLayoutReader.h"
#include "table/HistoryExport.h"
#include "table/HistoryExportNames.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: export_books_check HISTORY EXPORT\n");
        return 2;
    }
    std::ifstream ours(argv[1]);
    std::vector<history::RecordedHand> hands;
    std::string error;
    if (!ours || !history::readHandHistory(ours, hands, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // The export tells namesakes apart by their seats; compare under its names.
    history::ExportNames names;
    for (const history::RecordedHand& hand : hands) {
        names.see(hand);
    }
    for (history::RecordedHand& hand : hands) {
        names.rename(hand);
    }
    std::ifstream theirs(argv[2]);
    std::stringstream text;
    text << theirs.rdbuf();
    const std::vector<stars::Hand> exported = stars::readHands(text.str());
    long long faults = 0;
    long long nets = 0;
    long long chained = 0;
    long long rake = 0;
    long long uncalled = 0;
    if (exported.size() != hands.size()) {
        std::printf("%zu hands in the history, %zu in the export\n", hands.size(), exported.size());
        ++faults;
    }
    // table -> seat -> (name, stack after the hand) of the table's last hand
    std::map<std::string, std::map<int, std::pair<std::string, long long>>> after;
    for (std::size_t h = 0; h < hands.size() && h < exported.size(); ++h) {
        const history::RecordedHand& hand = hands[h];
        const stars::Hand& out = exported[h];
        auto fault = [&](const std::string& why) {
            if (++faults <= 10) {
                std::printf("hand #%lld: %s\n", static_cast<long long>(hand.number), why.c_str());
            }
        };
        if (out.number != hand.number || !out.problems.empty()) {
            fault(out.problems.empty() ? "numbers differ" : "cannot place: " + out.problems.front());
        }
        if (out.summarySeats.size() != hand.players.size()) {
            fault("summary seats differ");
        }
        rake += out.rake;
        const std::vector<std::int64_t> putIn = history::chipsPutIn(hand);
        auto& seats = after[hand.table];
        for (std::size_t p = 0; p < hand.players.size(); ++p) {
            const history::RecordedPlayer& player = hand.players[p];
            long long books = -putIn[p];
            for (const history::RecordedCollect& c : hand.collects) {
                if (c.player == static_cast<int>(p)) {
                    books += c.chips;
                    uncalled += c.from == "uncalled bet" ? c.chips : 0;
                }
            }
            const auto found = out.net.find(player.name);
            ++nets;
            if (found == out.net.end() || found->second != books) {
                fault(player.name + ": export net differs from the books");
            }
            const auto before = seats.find(player.seat);
            // A player left with less than the least buy-in (ten big blinds) is replaced between
            // hands, and the newcomer may carry the same name.
            if (player.name != "You" && before != seats.end() && before->second.first == player.name &&
                before->second.second >= 10 * hand.bigBlind) {
                ++chained;
                if (before->second.second != player.stack) {
                    fault(player.name + ": stack does not follow from the last hand's net");
                }
            }
        }
        seats.clear();
        for (std::size_t p = 0; p < hand.players.size(); ++p) {
            const history::RecordedPlayer& player = hand.players[p];
            seats[player.seat] = {player.name, player.stack + player.luckyPrize + out.net.at(player.name)};
        }
    }
    std::printf(
        "%zu hands, %lld player nets compared, %lld stacks chained, rake %lld, uncalled %lld, %lld faults\n",
        hands.size(), nets, chained, rake, uncalled, faults);
    return faults == 0 ? 0 : 1;
}
