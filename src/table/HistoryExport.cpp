#include "table/HistoryExport.h"

#include <sys/stat.h>

#include <fstream>

#include "table/HistoryExportNames.h"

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

// A file that can be read a second time: a pipe or a terminal cannot.
bool readsTwice(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first pass: every seat of every hand of the files that can be read twice, by table. What
// the reader refuses is told by the exporting pass.
ExportNames namesOf(const std::vector<std::string>& files) {
    ExportNames names;
    HandSinks sinks;
    sinks.hand = [&names](RecordedHand&& hand) { names.see(hand); };
    for (const std::string& path : files) {
        if (readsTwice(path)) {
            std::ifstream in(path, std::ios::binary);
            std::string error;
            (void)readHandHistory(in, sinks, error);
        }
    }
    return names;
}

// Streams one file's hands to out, hand by hand; a hand the reader refuses is named on errors.
// names holds the tables of the first pass; a file not in it decides every hand's names alone.
int exportFile(const std::string& path, const ExportNames& names, std::ostream& out, std::ostream& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors << "zentavo: cannot read " << path << "\n";
        return kExportNotStarted;
    }
    int status = kExportWritten;
    const bool wholeTables = readsTwice(path);
    HandSinks sinks;
    sinks.hand = [&](RecordedHand&& hand) {
        if (wholeTables) {
            names.rename(hand);
        } else {
            ExportNames alone;
            alone.see(hand);
            alone.rename(hand);
        }
        out << exportPokerStars(hand);
    };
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
    const ExportNames names = namesOf(files);
    int status = kExportWritten;
    for (const std::string& path : files) {
        status = worse(status, exportFile(path, names, out, errors));
    }
    out.flush();
    return out.good() ? status : worse(status, kExportFailed);
}

}  // namespace history
