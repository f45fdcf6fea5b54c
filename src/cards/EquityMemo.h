#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The memory of dealt-out spots: how often each set of hands won each group of hands, by the
// spot's canonical form. Owned by equity::compute (one shared memo for the game, or one a test
// passes in); safe on any thread.
//
// Suits play no part in a hand's strength, so renaming the suits of every card of a spot (hole
// cards, board and dead cards alike) leaves every count the same: a spot is stored once under
// the smallest of its 24 renamings, with the hands kept in their order (a hand's seat is its
// index in the counts). Heads-up before the flop that leaves a few thousand classes in all.
namespace equity {

// The winner counts of one group of hands: for each set of winners (a bit per hand) met on at
// least one board, how many boards it won, in increasing order of the set.
using GroupCounts = std::vector<std::pair<std::uint32_t, std::int64_t>>;

struct DealtCounts {
    std::int64_t boards = 0;
    std::vector<GroupCounts> groups;  // in the order of the groups asked for
};

class EquityMemo {
public:
    // The memo keeps at most about this many bytes of keys and counts (the default for the game:
    // heads-up spots take about 100 bytes, nine hands at most a few kilobytes).
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{4} << 20;

    explicit EquityMemo(std::size_t budgetBytes = kDefaultBudgetBytes) : m_budget(budgetBytes) {}

    // The canonical key of a spot (cards already checked) and the groups counted for it.
    [[nodiscard]] static std::string keyOf(const std::vector<std::array<char, 2>>& hands,
                                           const std::vector<char>& board, const std::vector<char>& dead,
                                           const std::vector<std::uint32_t>& groups);

    [[nodiscard]] std::optional<DealtCounts> find(const std::string& key) const;
    // Keeps the counts, dropping the oldest spots while over the budget; counts larger than the
    // whole budget are not kept.
    void store(const std::string& key, DealtCounts counts);

    [[nodiscard]] std::size_t bytes() const;
    [[nodiscard]] std::size_t spots() const;

private:
    static std::size_t sizeOf(const std::string& key, const DealtCounts& counts);

    mutable std::mutex m_mutex;
    std::size_t m_budget = 0;
    std::size_t m_bytes = 0;
    std::unordered_map<std::string, DealtCounts> m_counts;
    std::deque<std::string> m_order;  // oldest first
};

}  // namespace equity
