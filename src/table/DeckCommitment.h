#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A hand's deck, committed before the deal and revealed after it, so a player can check that the
// cards were fixed before anyone acted. The commitment is SHA-256 over the deck's 52 card texts
// in deal order ("Ah2c..", 104 ASCII bytes) followed by the 32 salt bytes (docs/hand-history.md);
// the salt keeps the deck unguessable from the commitment alone.
namespace deck_commitment {

using Salt = std::array<std::uint8_t, 32>;
// Fills a salt; false when it cannot. The game's comes from the operating system's secure random
// source, never from the table's own generator, so the deal of a seed stays what it was.
using SaltSource = std::function<bool(Salt&)>;

// The operating system's secure random source (through libcrypto).
[[nodiscard]] SaltSource systemSaltSource();

// The 136 bytes hashed: the card texts of deck[0..51] then the salt; empty when a code is not a
// card.
[[nodiscard]] std::string committedBytes(const char* deck, const Salt& salt);
// SHA-256 of committedBytes, as 64 lowercase hex digits; empty when a code is not a card.
[[nodiscard]] std::string commitment(const char* deck, const Salt& salt);
// SHA-256 of any bytes, as 64 lowercase hex digits.
[[nodiscard]] std::string sha256Hex(std::string_view bytes);

[[nodiscard]] std::string hex(const Salt& salt);
// 64 hex digits (either case) back into a salt.
[[nodiscard]] std::optional<Salt> parseSalt(std::string_view text);

}  // namespace deck_commitment
