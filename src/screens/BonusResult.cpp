#include "screens/BonusResult.h"

#include <algorithm>

#include "cards/Random.h"

namespace {

int nonNegativeMod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

}  // namespace

int BonusResult::symbolFor(int grade, int draw) {
    return std::clamp(grade, 0, kHighestGrade) + nonNegativeMod(draw, 4);
}

int BonusResult::sectorFor(int draw) {
    return nonNegativeMod(draw, static_cast<int>(kSectorMultiplier.size()));
}

std::int64_t BonusResult::prizeFor(int symbol, int sector) {
    const auto s = static_cast<std::size_t>(std::clamp(symbol, 0, static_cast<int>(kBasePrize.size()) - 1));
    const auto m = static_cast<std::size_t>(sectorFor(sector));
    return kBasePrize[s] * kSectorMultiplier[m];
}

bool BonusResult::draw(RandSource& rand, int grade) {
    if (m_drawn) {
        return false;
    }
    m_drawn = true;
    rand.reseedFromClock();
    const int r1 = rand.rand();
    const int r2 = rand.rand();
    m_sector = sectorFor(r1);
    m_targetAngle = m_sector * kSectorDegrees + 22;
    m_symbol = symbolFor(grade, r2);
    m_prize = prizeFor(m_symbol, m_sector);
    return true;
}

int BonusResult::multiplier() const { return kSectorMultiplier[static_cast<std::size_t>(m_sector)]; }

std::optional<std::int64_t> BonusResult::takePrize() {
    if (m_taken) {
        return std::nullopt;
    }
    m_taken = true;
    return m_prize;
}
