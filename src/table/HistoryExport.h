#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "table/HistoryExportLayout.h"
#include "table/HistoryExportReader.h"

// The command line's --export-history: reads the game's own hand history files (docs/hand-history.md)
// and writes their hands in the text layout of the big online room that tracking tools read. The
// game itself never calls it, so its own files keep their header.
namespace history {

// The exit statuses of --export-history.
inline constexpr int kExportWritten = 0;
inline constexpr int kExportFailed = 1;      // a hand was skipped, or the hands could not be written out
inline constexpr int kExportNotStarted = 2;  // an unknown format, no file, or a file that cannot be read

// --export-history FORMAT FILE...: every hand of the files, in order, to out, hand by hand as it
// is read, so memory stays flat whatever the files' size. A hand the reader refuses (cut short
// by a kill, or one it cannot make sense of) is skipped with a line on errors naming the file,
// the line, the hand and why, and the rest of the file goes out. kExportWritten when every hand
// went out; kExportFailed when a hand was skipped; kExportNotStarted for an unknown format, no
// file, or a file that cannot be read (then nothing is written) or read on (a line longer than a
// history line: the hands before it are out).
[[nodiscard]] int exportHistoryFiles(const std::string& format, const std::vector<std::string>& files,
                                     std::ostream& out, std::ostream& errors);

}  // namespace history
