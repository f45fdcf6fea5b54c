#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <limits>
#include <string>
#include <vector>

// The game's own hand history (docs/hand-history.md) read back into hands: what the export, the
// hand log and the books check take in. --export-history and the hand log call readHandHistory.
namespace history {

// The streets as a recorded action names them.
inline constexpr int kPreflop = 0;
inline constexpr int kFlop = 1;
inline constexpr int kTurn = 2;
inline constexpr int kRiver = 3;

// Where the chips of an uncalled bet come back from, as a collected line names it.
inline constexpr const char* kUncalledBet = "uncalled bet";

// One action line, as the file wrote it.
struct RecordedAction {
    enum class Kind { SmallBlind, BigBlind, Fold, Check, Call, Bet, Raise };
    Kind kind = Kind::Check;
    int player = -1;           // index into RecordedHand::players
    std::int64_t chips = 0;    // blinds, calls, bets: the chips; raises: the raise over the highest bet
    std::int64_t raiseTo = 0;  // raises: the new street bet
    bool allIn = false;
    int street = kPreflop;  // kPreflop .. kRiver
};

// A sum of chips that stops at the ends of the 64-bit range instead of wrapping. The reader
// refuses a hand whose sums leave the range, so on a hand it took this is a plain sum.
[[nodiscard]] inline std::int64_t addChipsCapped(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

// The chips an action put in, given the seat's bet on the street before it (a raise's line gives
// the new street bet, the others their chips).
[[nodiscard]] inline std::int64_t chipsPutIn(const RecordedAction& action, std::int64_t streetBet) {
    switch (action.kind) {
        case RecordedAction::Kind::SmallBlind:
        case RecordedAction::Kind::BigBlind:
        case RecordedAction::Kind::Call:
        case RecordedAction::Kind::Bet:
            return action.chips;
        case RecordedAction::Kind::Raise:
            return addChipsCapped(action.raiseTo, -streetBet);
        case RecordedAction::Kind::Fold:
        case RecordedAction::Kind::Check:
            break;
    }
    return 0;
}

struct RecordedCollect {
    int player = -1;
    std::int64_t chips = 0;
    std::string from;  // "pot", "main pot", "side pot-2", kUncalledBet
};

struct RecordedPlayer {
    int seat = 0;  // as written, from 1
    std::string name;
    std::int64_t stack = 0;       // before the blinds
    std::int64_t luckyPrize = 0;  // chips the lucky machine paid in during the hand
    std::vector<int> shownCards;  // card codes, when shown
};

// A hand as the file tells it; the order of the lines is kept where the export needs it.
struct RecordedHand {
    std::int64_t number = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::string when;  // "2026/01/02 09:05:07"
    std::string table;
    int maxSeats = 0;
    int buttonSeat = 0;  // as written, from 1
    std::vector<RecordedPlayer> players;
    int dealtTo = -1;
    std::vector<int> dealtCards;
    std::vector<RecordedAction> actions;
    std::vector<int> board;
    bool showdown = false;
    std::vector<RecordedCollect> collects;
    std::int64_t totalPot = 0;
    std::int64_t rake = 0;
};

// Every chip a player put in (blinds and actions), worked out street by street from the lines.
[[nodiscard]] std::vector<std::int64_t> chipsPutIn(const RecordedHand& hand);

// A history line is short; a longer one is no history (an endless line, /dev/zero).
inline constexpr std::size_t kLongestHistoryLine = 64 * 1024;

// A hand the reader would not take, and the line that made it refuse.
struct RefusedHand {
    long long line = 0;
    std::int64_t number = -1;  // -1 when no header of it could be read (or lines outside any hand)
    std::string why;
};

// Where readHandHistory sends each hand it took and each it refused, as it reads them.
struct HandSinks {
    std::function<void(RecordedHand&&)> hand;
    std::function<void(const RefusedHand&)> refused;
};

// Reads a history text hand by hand, holding one hand at a time. Lines the reader does not know
// are skipped, so a file with lines added later still reads. A hand whose known lines do not make
// sense (a header, seat or amount it cannot read, a name no seat has, a hand cut off before its
// summary, chips put in that do not add up to the total pot or leave the 64-bit range) is
// refused and its lines skipped up to the next header. False only when the text cannot be read
// on, a line longer than kLongestHistoryLine: error names it.
[[nodiscard]] bool readHandHistory(std::istream& in, const HandSinks& sinks, std::string& error);

// Every hand of a history text, for those who want all or nothing (the hand log, the books
// check): false when a hand is refused or the text cannot be read on, and error names the first
// such line ("line 7: why").
[[nodiscard]] bool readHandHistory(std::istream& in, std::vector<RecordedHand>& hands, std::string& error);

}  // namespace history
