#pragma once

#include <cstdio>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Checks hand histories: each hand's cards against its deck commitment (HandCardsCheck) and its
// chips as the table moves them (HandChipsCheck: the blinds, every action, the pots and their
// fees, the winners), and each hand's stacks against the last hand of its table
// (TableStacksChain). A hand left unfinished settled no chips: only its cards are checked.
struct HistoryCheck {
    long long hands = 0;       // every hand but those left unfinished whose cards verify
    long long verified = 0;    // cards and chips
    long long unfinished = 0;  // left unfinished, cards verified (no chips were settled)
    // One line per failing hand: "FILE: hand #42: the reason".
    std::vector<std::string> failures;
};

// Checks every hand of one history's text; name starts its failure lines.
void verifyHistoryText(std::string_view text, const std::string& name, HistoryCheck& check);

// Checks a history read from in line by line, holding one hand at a time. False, with why, when
// the reading stopped: a line longer than history::kLongestHistoryLine (the hand open
// then fails).
[[nodiscard]] bool verifyHistoryStream(std::istream& in, const std::string& name, HistoryCheck& check,
                                       std::string& why);

// The summary line: "N hands: N cards and chips verified, N failed", then a second line "N hands
// left unfinished: their cards verified" when some were.
[[nodiscard]] std::string historySummary(const HistoryCheck& check);

// The --verify-history command: checks the files, prints the failing hands and the summary to
// out, unreadable files to err. Returns 0 when every hand verifies, 1 when one fails, 2 when a
// file cannot be read to its end.
[[nodiscard]] int verifyHistoryFiles(const std::vector<std::string>& files, std::FILE* out, std::FILE* err);
