#pragma once

#include "table/SeatView.h"

// The Sharp level's decision for one computer seat: equity against the range it reads for each
// opponent from their actions, held against the pot odds (and a draw's implied odds), with its
// position, the stack-to-pot ratio and the number of players. Bets are fractions of the pot;
// bluffs and semi-bluffs come at set frequencies. ComputerSeats asks it for every Sharp seat's
// turn; it sees only the seat's view.
class SharpPlayer : public SeatPolicy {
public:
    [[nodiscard]] SeatChoice decide(const SeatView& view, engine::UniformRandom& random) override;
};
