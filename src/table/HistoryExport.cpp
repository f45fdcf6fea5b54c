#include "table/HistoryExport.h"

#include <fstream>

namespace history {

namespace {

constexpr const char* kFormat = "pokerstars";  // the only layout the export knows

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
    // Every file is read before anything is written, so a damaged file leaves no half export.
    std::vector<RecordedHand> hands;
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            errors << "zentavo: cannot read " << path << "\n";
            return kExportNotStarted;
        }
        std::string error;
        if (!readHandHistory(in, hands, error)) {
            errors << "zentavo: " << path << ": " << error << "\n";
            return kExportFailed;
        }
        if (in.bad()) {
            errors << "zentavo: cannot read " << path << "\n";
            return kExportNotStarted;
        }
    }
    for (const RecordedHand& hand : hands) {
        out << exportPokerStars(hand);
    }
    out.flush();
    return out.good() ? kExportWritten : kExportFailed;
}

}  // namespace history
