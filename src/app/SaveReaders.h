#pragma once

// The one reading of each of the player's small save files, for the start-up and for
// --check-save alike, so the two can never disagree about a file: what the game takes from it,
// or that it refuses it. A refused file is kept aside (as "<name>.bad") and the game starts from
// what the other files say, or from the defaults; it never adopts a value it would not write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SaveReading {
    bool taken = true;   // the game takes what the file holds (perhaps only part of it)
    std::string detail;  // what it holds that matters, or why it is refused
};

// Settings and counters ("zentavo.dat"): any non-empty file; a short one gives only the bytes it
// has, a long one its first eight.
[[nodiscard]] SaveReading readInfoFile(const std::vector<std::uint8_t>& bytes);
// The bonus days ("zentavoTime.dat"): any non-empty file, as the settings.
[[nodiscard]] SaveReading readTimeFile(const std::vector<std::uint8_t>& bytes);
// The player id ("zentavoUuid.dat"): taken when it holds a whole id of 36 characters.
[[nodiscard]] SaveReading readUuidFile(const std::vector<std::uint8_t>& bytes);

// The bankroll ("zentavoMoney.dat"): exactly 8 bytes of a bankroll of 0 or more.
[[nodiscard]] SaveReading readMoneyFile(const std::vector<std::uint8_t>& bytes,
                                        std::int64_t* bankroll = nullptr);

// The next hand and table numbers ("zentavoHands.dat"): exactly 16 bytes, both numbers 1 or more.
struct HandNumbers {
    std::int64_t hands = 1;
    std::int64_t tables = 1;
};
[[nodiscard]] SaveReading readHandsFile(const std::vector<std::uint8_t>& bytes,
                                        HandNumbers* numbers = nullptr);

// The stack kept at a table ("zentavoStack.dat"): exactly 16 bytes, a stack of 0 or more and a
// bankroll of 0 or more, or kOwnBankroll.
inline constexpr std::int64_t kOwnBankroll = -1;  // the bankroll is the money file's own
struct StackRecord {
    std::int64_t stack = 0;
    std::int64_t bankroll = kOwnBankroll;
};
[[nodiscard]] SaveReading readStackFile(const std::vector<std::uint8_t>& bytes,
                                        StackRecord* record = nullptr);

// Enough of a file to tell one a byte longer than any of these the game writes.
inline constexpr std::size_t kSmallSaveFileLimit = 64;

// Puts a refused file aside, logged once with why; true when it is out of the way.
bool keepRefusedFile(const std::string& path, const std::string& why);
