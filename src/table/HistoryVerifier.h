#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Checks hand histories against their deck commitments: each hand's commitment must be the
// SHA-256 of its revealed deck and salt (docs/hand-history.md), and every card dealt, shown or put
// on the board must be the one the revealed deck holds at that place of the deal. The deal takes
// the deck from the top: one card to each of the table's seats (seat 1 first, empty seats
// included), a second round the same way, then the five board cards, with no burns.
struct HistoryCheck {
    long long hands = 0;
    long long verified = 0;
    // One line per failing hand: "FILE: hand #42: the reason".
    std::vector<std::string> failures;
};

// Checks every hand of one history's text; name starts its failure lines.
void verifyHistoryText(std::string_view text, const std::string& name, HistoryCheck& check);

// The --verify-history command: checks the files, prints the failing hands and the summary
// ("N hands, N verified, N failed") to out, unreadable files to err. Returns 0 when every hand
// verifies, 1 when one fails, 2 when a file cannot be read.
[[nodiscard]] int verifyHistoryFiles(const std::vector<std::string>& files, std::FILE* out, std::FILE* err);
