#pragma once

#include <cstdint>

#include "app/GameFiles.h"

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

// The bankroll a start gives the player from the money file's bankroll and a whole record's two
// numbers (a record's stack below 0 counts as none).
[[nodiscard]] std::int64_t bankrollAfterRecovery(std::int64_t moneyFile, std::int64_t stack,
                                                 std::int64_t recorded);

// Told the chips the player holds, bankroll and table stack, just before each save that changes
// what the next start gives back: the money file and the stack record. The kill trials log these
// to check that whatever a kill leaves on disk is a value the run really held. None by default.
using HeldChipsWatcher = void (*)(std::int64_t held);
void setHeldChipsWatcher(HeldChipsWatcher watcher);
// Tells the watcher, if any, ex_lMyMoney plus ex_lMyInGameMoney.
void noteHeldChips();
