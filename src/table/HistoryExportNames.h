#pragma once

#include <map>
#include <set>
#include <string>

#include "table/HistoryExportReader.h"

namespace history {

// The names the export gives the seats of each table. Two seats of a table may share a name (our
// file writes the second one seen "Aiden #4"); readers of the room's layout take a name up to its
// first space, so every seat whose name another seat of the table shares is written with its seat
// after it, "Aiden_1" and "Aiden_4" (no name a prefix of another), and keeps that name as long as
// the table runs. exportHistoryFiles fills it in a first pass over the files, then renames each
// hand as it writes it; for a file read only once (a pipe) it decides hand by hand.
class ExportNames {
public:
    // The hand's seats, under its table.
    void see(const RecordedHand& hand);
    // The hand's players get their exported names.
    void rename(RecordedHand& hand) const;

private:
    // table -> name as the game chose it -> the seats it was seen on
    std::map<std::string, std::map<std::string, std::set<int>>> m_tables;
};

}  // namespace history
