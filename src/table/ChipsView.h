#pragma once

#include <array>
#include <cstdint>

#include "engine/Geometry.h"
#include "table/TableState.h"

class SeatsView;
struct TableContext;
namespace engine {
class Label;
class Node;
}  // namespace engine

// The chips on the table: the pot's amount in the middle, each payment as a stack of chip
// pictures that moves from its seat to the pot, and each award as a stack that moves from the pot
// to its winner. Its pictures are children of the table screen. A payment's stack fading out in
// the pot is what ends the blinds' state.
class ChipsView {
public:
    ChipsView(engine::Node& screen, TableContext& context, SeatsView& seats)
        : m_screen(screen), m_context(context), m_seats(seats) {}
    ChipsView(const ChipsView&) = delete;
    ChipsView& operator=(const ChipsView&) = delete;

    // The pot's box and its amount.
    void buildPot();
    // The pot as it stands, or nothing when it is empty.
    void showPot();
    void clearPot();

    // A seat put chips in: its stack label, and the chips moving to the pot.
    void showPayment(int seat, std::int64_t chips);
    // The pot pays a seat: the chips move from the pot to it.
    void sendToWinner(int seat, std::int64_t amount);

private:
    // A stack of chip pictures for an amount, largest chips first, at a place; it replaces the
    // stack in the slot. Null for an amount of nothing.
    engine::Node* Reset_BetChip_Money(engine::Node*& stackSlot, engine::Vec2 position, std::int64_t amount,
                                      int z);
    void Callback_ChipMove_Finished(engine::Node* stack);
    void Callback_FadeOut_Finished();

    engine::Node& m_screen;
    TableContext& m_context;
    SeatsView& m_seats;
    engine::Label* m_potText = nullptr;
    std::array<engine::Node*, kMaxSeats> m_betChips{};  // the stack now moving to the pot
    std::array<engine::Node*, kMaxSeats> m_winChips{};  // the stack now moving from the pot
};
