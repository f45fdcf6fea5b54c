#pragma once

#include <cstdint>

#include "app/GameFiles.h"

// The stack in play at a table lives only in memory, and the buy-in has already left the
// bankroll: a run that ends without leaving the table (window closed, killed, a crash) would lose
// it. "zentavoStack.dat" keeps it safe, 16 bytes, two little-endian signed 64-bit numbers:
//   the chips in play, and the bankroll the money file is to hold (-1: the money file's own).
// Every change goes in two steps - first this record, then the money file, then the record's
// removal - so that after a stop at any point the next start neither loses the stack nor
// counts it twice. The record names the bankroll itself whenever the money file does not hold it
// (a write of it failed or has not landed), so a money file that cannot be replaced never counts
// a buy-in twice. It follows every chip the player puts into the pot, so the pot of a hand cut
// short is spent, never given back.

// Buys in as the lobby does (the globals' buy-in already taken from ex_lMyMoney): the new bankroll
// is saved, and the stack kept.
void keepBuyIn();
// The stack now: after the player put chips into the pot, after a settled hand, or when the run
// may end (background, window closed).
void keepStackInPlay();
// Asked by moneyInfoWrite before it writes: a stack at the table must be in the record before the
// money file takes a bankroll it has left. False when the record cannot be written (the money file
// must then not be either).
[[nodiscard]] bool recordCoversStack();
// Told by moneyInfoWrite after a write that landed: a record that named the bankroll itself now
// names the money file's.
void moneyFileWritten();
// Told by moneyInfoWrite after a write that failed: the record names the bankroll the player
// holds, so that the disk still gives it while the record can be written.
void moneyFileFailed();
// The stack goes back to the bankroll (ex_lMyInGameMoney becomes 0), the money file is written
// and the record removed. False when the money file could not be written (the record stays).
bool returnStackToBankroll();
// At start, after the save files are read: a stack kept by a run that did not leave its table
// is added back to the bankroll (saturating), the money file written and the record removed.
// Nothing happens while the bankroll cannot be read (the record waits for a start that can); a
// damaged record is kept aside. Returns the chips given back.
std::int64_t recoverStackInPlay();

// The bankroll a start gives the player from the money file's bankroll and a whole record's two
// numbers (a record's stack below 0 counts as none).
[[nodiscard]] std::int64_t bankrollAfterRecovery(std::int64_t moneyFile, std::int64_t stack,
                                                 std::int64_t recorded);

// Told the chips the player holds, bankroll and table stack, just before each save that changes
// what the next start gives back: the money file and the stack record; and told when such a save
// failed, so nothing of it reached the disk. The kill trials log these to check that whatever a
// kill leaves on disk is a value the run really held and saved. None by default.
using HeldChipsWatcher = void (*)(std::int64_t held);
using ChipsSaveFailedWatcher = void (*)();
void setHeldChipsWatcher(HeldChipsWatcher watcher, ChipsSaveFailedWatcher failed = nullptr);
// Forgets what this run wrote of the record (tests, with resetPlayerState).
void resetStackRecovery();
// Tells the watcher, if any, ex_lMyMoney plus ex_lMyInGameMoney.
void noteHeldChips();
// Tells the watcher, if any, that the save it was last told of did not land.
void noteChipsSaveFailed();
