#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The rand()-style generator of the table game: the shuffle, the button seat, the computer
// players' bet sizes and the bonus games draw from it, and it is restarted from the clock in
// whole seconds at fixed moments of a hand. The caller chooses the clock: the game passes the
// engine clock, tests pass a fixed value, so every deal can be replayed.
class RandSource {
public:
    using SecondsProvider = std::function<std::int64_t()>;

    explicit RandSource(SecondsProvider seconds) : m_seconds(std::move(seconds)) {}
    virtual ~RandSource() = default;
    RandSource(const RandSource&) = delete;
    RandSource& operator=(const RandSource&) = delete;

    virtual void srand(unsigned seed) = 0;
    // A value in 0..RAND_MAX.
    virtual int rand() = 0;

    // srand with the current time in whole seconds (cut to unsigned, as time() into srand is).
    // Without a seconds provider this does nothing.
    void reseedFromClock();

private:
    SecondsProvider m_seconds;
};

// The game's own source: the C library's std::srand/std::rand. They share one hidden state,
// so the game keeps a single StdRand.
class StdRand final : public RandSource {
public:
    explicit StdRand(SecondsProvider seconds) : RandSource(std::move(seconds)) {}

    void srand(unsigned seed) override;
    int rand() override;
};

// A source for tests: returns the listed values in order, then keeps repeating the last one
// (0 when the list is empty). Reseeding does not restart the list; it is only recorded, so a
// test can check when and with what the game reseeded.
class ScriptedRand final : public RandSource {
public:
    explicit ScriptedRand(
        std::vector<int> values, SecondsProvider seconds = [] { return std::int64_t{0}; })
        : RandSource(std::move(seconds)), m_values(std::move(values)) {}

    void srand(unsigned seed) override;
    int rand() override;

    [[nodiscard]] std::size_t reseedCount() const { return m_seeds.size(); }
    [[nodiscard]] const std::vector<unsigned>& seeds() const { return m_seeds; }  // oldest first
    [[nodiscard]] std::size_t drawCount() const { return m_draws; }

private:
    std::vector<int> m_values;
    std::vector<unsigned> m_seeds;
    std::size_t m_draws = 0;  // rand() calls so far
};
