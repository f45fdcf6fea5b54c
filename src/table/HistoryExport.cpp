#include "table/HistoryExport.h"

#include <sys/stat.h>

#include <fstream>

namespace history {

namespace {

constexpr const char* kFormat = "pokerstars";  // the only layout the export knows

// A path that names no file to read: missing, or a folder (which opens, then reads as empty).
bool unreadable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) ||
           !std::ifstream(path, std::ios::binary);
}

// The worse of two statuses: a file that cannot be read over a skipped hand over none.
int worse(int a, int b) { return a > b ? a : b; }

// Streams one file's hands to out, hand by hand; a hand the reader refuses is named on errors.
int exportFile(const std::string& path, std::ostream& out, std::ostream& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors << "zentavo: cannot read " << path << "\n";
        return kExportNotStarted;
    }
    int status = kExportWritten;
    HandSinks sinks;
    sinks.hand = [&out](RecordedHand&& hand) { out << exportPokerStars(hand); };
    sinks.refused = [&](const RefusedHand& hand) {
        errors << "zentavo: " << path << ": line " << hand.line << ": ";
        if (hand.number >= 0) {
            errors << "hand #" << hand.number << " ";
        }
        errors << "skipped: " << hand.why << "\n";
        status = kExportFailed;
    };
    std::string error;
    if (!readHandHistory(in, sinks, error)) {
        errors << "zentavo: " << path << ": " << error << "; the rest of the file is not read\n";
        return kExportNotStarted;
    }
    return status;
}

}  // namespace

int exportHistoryFiles(const std::string& format, const std::vector<std::string>& files, std::ostream& out,
                       std::ostream& errors) {
    if (format != kFormat) {
        errors << "zentavo: --export-history knows the format " << kFormat << ", not '" << format << "'\n";
        return kExportNotStarted;
    }
    if (files.empty()) {
        errors << "zentavo: --export-history " << kFormat << " takes one or more history files\n";
        return kExportNotStarted;
    }
    // A file missing from the list is told before anything is written.
    for (const std::string& path : files) {
        if (unreadable(path)) {
            errors << "zentavo: cannot read " << path << "\n";
            return kExportNotStarted;
        }
    }
    int status = kExportWritten;
    for (const std::string& path : files) {
        status = worse(status, exportFile(path, out, errors));
    }
    out.flush();
    return out.good() ? status : worse(status, kExportFailed);
}

}  // namespace history
