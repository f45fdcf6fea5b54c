#include "cards/EquityMemo.h"

#include <algorithm>

#include "cards/CardCode.h"

namespace equity {
namespace {

// The 24 orders of the four suits, each as the new suit of suits 0..3.
constexpr auto kRenamings = [] {
    std::array<std::array<int, 4>, 24> renamings{};
    std::array<int, 4> order = {0, 1, 2, 3};
    for (auto& renaming : renamings) {
        renaming = order;
        std::next_permutation(order.begin(), order.end());
    }
    return renamings;
}();

char renamed(char code, const std::array<int, 4>& renaming) {
    const int suit = cards::cardSuit(code);
    return static_cast<char>(code - 13 * suit + 13 * renaming[static_cast<std::size_t>(suit)]);
}

void appendSorted(std::string& key, const std::vector<char>& codes, const std::array<int, 4>& renaming) {
    const std::size_t from = key.size();
    for (char code : codes) {
        key.push_back(renamed(code, renaming));
    }
    std::sort(key.begin() + static_cast<std::ptrdiff_t>(from), key.end());
}

}  // namespace

std::string EquityMemo::keyOf(const std::vector<std::array<char, 2>>& hands, const std::vector<char>& board,
                              const std::vector<char>& dead, const std::vector<std::uint32_t>& groups) {
    // The groups do not change with the suits: they close every key, after the cards.
    std::string tail;
    for (std::uint32_t group : groups) {
        tail.push_back(static_cast<char>(group & 0xFF));
        tail.push_back(static_cast<char>(group >> 8));
    }
    std::string best;
    std::string key;
    for (const auto& renaming : kRenamings) {
        key.clear();
        for (const auto& hand : hands) {
            const char a = renamed(hand[0], renaming);
            const char b = renamed(hand[1], renaming);
            key.push_back(std::min(a, b));
            key.push_back(std::max(a, b));
        }
        key.push_back(static_cast<char>(-1));
        appendSorted(key, board, renaming);
        key.push_back(static_cast<char>(-1));
        appendSorted(key, dead, renaming);
        key.push_back(static_cast<char>(-1));
        key += tail;
        if (best.empty() || key < best) {
            best = key;
        }
    }
    return best;
}

std::optional<DealtCounts> EquityMemo::find(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_counts.find(key);
    if (found == m_counts.end()) {
        return std::nullopt;
    }
    return found->second;
}

void EquityMemo::store(const std::string& key, DealtCounts counts) {
    const std::size_t size = sizeOf(key, counts);
    const std::lock_guard lock(m_mutex);
    if (size > m_budget || m_counts.count(key) != 0) {
        return;
    }
    while (m_bytes + size > m_budget && !m_order.empty()) {
        const auto oldest = m_counts.find(m_order.front());
        m_bytes -= sizeOf(oldest->first, oldest->second);
        m_counts.erase(oldest);
        m_order.pop_front();
    }
    m_counts.emplace(key, std::move(counts));
    m_order.push_back(key);
    m_bytes += size;
}

std::size_t EquityMemo::bytes() const {
    const std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::size_t EquityMemo::spots() const {
    const std::lock_guard lock(m_mutex);
    return m_counts.size();
}

std::size_t EquityMemo::sizeOf(const std::string& key, const DealtCounts& counts) {
    // The key twice (map and order), the counts, and the containers' own bookkeeping.
    constexpr std::size_t kOverhead = 128;
    std::size_t size = kOverhead + 2 * key.size();
    for (const GroupCounts& group : counts.groups) {
        size += sizeof(GroupCounts) + group.size() * sizeof(GroupCounts::value_type);
    }
    return size;
}

}  // namespace equity
