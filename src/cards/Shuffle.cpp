#include "cards/Shuffle.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cards/CardCode.h"
#include "cards/Random.h"

short Shuffle_Card(char* deck, short count, bool reseed, RandSource& rng) {
    if (deck == nullptr || count < 2 || count > cards::kCardCount || count % 2 != 0) {
        return 0;
    }
    const int half = count / 2;
    std::array<std::int16_t, cards::kCardCount> q{};
    for (int j = 0; j < half; ++j) {
        q[2 * j] = static_cast<std::int16_t>(j);
        q[2 * j + 1] = static_cast<std::int16_t>(half + j);
    }
    std::array<std::int16_t, cards::kCardCount> p{};
    for (int j = 0; j < half; ++j) {
        p[2 * j] = q[j];
        p[2 * j + 1] = q[half + j];
    }
    if (reseed) {
        rng.reseedFromClock();
    }
    for (int i = 0; i < count; ++i) {
        const int left = count - i;
        int r = rng.rand() % left;
        // A source that breaks its 0..RAND_MAX promise must still not index outside the list.
        if (r < 0) {
            r += left;
        }
        deck[i] = static_cast<char>(p[r] % cards::kCardCount);
        std::copy(p.begin() + r + 1, p.begin() + left, p.begin() + r);
    }
    return count;
}
