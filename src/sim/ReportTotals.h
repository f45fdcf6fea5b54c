#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/SimulationReport.h"

// The reports of several simulated runs added up: a long soak runs one process per table and
// stakes row, and what it found is the sum of their books.
struct ReportTotals {
    long long runs = 0;
    SimulationReport sum;        // counts added; cpuSeconds added; peakRssMb the largest of any run
    double rssEarlyMb = 0;       // the largest resident memory of any run after its first 1 % of hands
    double rssHalfMb = 0;        // ... after half of them
    double rssEndMb = 0;         // ... at its end
    double rssGrowthMb = 0;      // the largest growth from the 1 % mark to the end within one run
    double rssLateGrowthMb = 0;  // ... from the half-way mark to the end: growth with hands alone
    long long growingRuns = 0;   // runs that grew more than kGrowthToleranceMb in their second half

    // Allocator slack and the history file's buffers move by a few hundred kilobytes.
    static constexpr double kGrowthToleranceMb = 1.0;

    void add(const SimulationReport& report);
    [[nodiscard]] double handsPerCpuSecond() const;
    // The summary the soak prints, one figure a line.
    [[nodiscard]] std::string toText() const;
};

// Reads a report as SimulationReport::toJson writes it. False, with error saying why, for text
// that is not such a report (a run killed before it wrote one leaves an empty file).
[[nodiscard]] bool readReport(const std::string& json, SimulationReport& report, std::string& error);

// The largest report --sum-reports reads: a report is a few hundred bytes of counts.
inline constexpr std::size_t kMaxReportBytes = std::size_t{1} << 20;

// zentavo --sum-reports FILE...: prints the totals; 1 when a file is no report or the books of any
// run found a violation, 2 without files or when a file is larger than a report can be.
int sumReportFiles(const std::vector<std::string>& files, std::FILE* out, std::FILE* err);
