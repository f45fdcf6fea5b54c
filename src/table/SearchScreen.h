#pragma once

#include <array>

#include "engine/Node.h"

struct TableState;
namespace engine {
class Sprite;
}

// The opening search over a dimmed table: the searching picture, a moving magnifying glass, five
// dots that light one by one and the "searching" message. A child of the table screen over
// everything but the hint; the table timer ticks it until the computer players sit down.
class SearchScreen final : public engine::Node {
public:
    // The table's m_nSearchDot says which dot lights next; it must outlive the screen.
    explicit SearchScreen(TableState& table) : m_table(table) {}

    void build();
    // Tick t of the search: the glass moves on, every fourth tick a dot.
    void tick(int t);
    void hideDots();

private:
    TableState& m_table;
    engine::Sprite* m_marker = nullptr;
    std::array<engine::Sprite*, 5> m_dots{};
};
