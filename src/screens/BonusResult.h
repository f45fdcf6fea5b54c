#pragma once

#include <array>
#include <cstdint>
#include <optional>

class RandSource;

// The bonus game's draw: the wheel's sector with its multiplier and the reel's symbol with its
// base prize, drawn once, when the spin starts or is skipped, from a rand()-style source reseeded
// from the clock. The wheel and the reel only reveal it. Owned by BonusLayer.
class BonusResult {
public:
    // Base prize in chips by reel symbol.
    static constexpr std::array<std::int64_t, 9> kBasePrize = {500,    1000,   5000,    10000,  50000,
                                                               100000, 500000, 1000000, 5000000};
    // Multiplier by wheel sector, as the wheel's artwork shows them clockwise.
    static constexpr std::array<int, 8> kSectorMultiplier = {2, 5, 10, 3, 2, 5, 2, 3};
    // The grades there are; the reel's symbols start at the player's grade.
    static constexpr int kHighestGrade = 2;
    // A sector is this many degrees; sector s sits under the pointer at s x 45 + 22.
    static constexpr int kSectorDegrees = 45;

    // The symbol a draw gives a player of this grade byte. A grade outside 0..2 (a damaged info
    // file) counts as the nearest real grade, so the symbol is always one the tables know.
    [[nodiscard]] static int symbolFor(int grade, int draw);
    [[nodiscard]] static int sectorFor(int draw);
    [[nodiscard]] static std::int64_t prizeFor(int symbol, int sector);

    // Draws both results for a player of this grade; false, with nothing drawn again, after the first.
    bool draw(RandSource& rand, int grade);

    [[nodiscard]] bool drawn() const { return m_drawn; }
    [[nodiscard]] int sector() const { return m_sector; }
    [[nodiscard]] int symbol() const { return m_symbol; }
    [[nodiscard]] int multiplier() const;
    [[nodiscard]] int targetAngle() const { return m_targetAngle; }
    [[nodiscard]] std::int64_t prize() const { return m_prize; }
    // The prize to pay, once (0 before a draw); nothing after it was taken.
    [[nodiscard]] std::optional<std::int64_t> takePrize();

private:
    bool m_drawn = false;
    int m_sector = 0;       // 0..7
    int m_symbol = 0;       // 0..8
    int m_targetAngle = 0;  // degrees, the middle of the drawn sector
    std::int64_t m_prize = 0;
    bool m_taken = false;  // paid into the bankroll
};
