#pragma once

#include <cstdint>

inline constexpr char kStackFileName[] = "zentavoStack.dat";

// The stack in play at a table lives only in memory, and the buy-in has already left the
// bankroll: a run that ends without leaving the table (window closed, killed, a crash) would lose
// it. "zentavoStack.dat" keeps it safe, 16 bytes, two little-endian signed 64-bit numbers:
//   the chips in play, and the bankroll the money file is to hold (-1: the money file's own).
// Every change goes in two steps - first this record, then the money file, then the record's
// removal - so that after a stop at any point the next start neither loses the stack nor
// counts it twice. At most the hand in play is lost: the record follows the settled hands.

// Buys in as the lobby does (the globals' buy-in already taken from ex_lMyMoney): the new bankroll
// is saved, and the stack kept.
void keepBuyIn();
// The stack now, after a settled hand or when the run may end (background, window closed).
void keepStackInPlay();
// The stack goes back to the bankroll (ex_lMyInGameMoney becomes 0), the money file is written
// and the record removed. False when the money file could not be written (the record stays).
bool returnStackToBankroll();
// At start, after the save files are read: a stack kept by a run that did not leave its table
// is added back to the bankroll (saturating), the money file written and the record removed.
// Returns the chips given back.
std::int64_t recoverStackInPlay();
