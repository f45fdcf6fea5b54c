#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "EndlessInput.h"
#include "TempDir.h"
#include "sim/ReportTotals.h"

namespace {

SimulationReport aRun(long long hands, double cpu, double early, double end, double half = -1) {
    SimulationReport report;
    report.hands = hands;
    report.busts = hands / 10;
    report.freeChips = 1000;
    report.purchases = 2;
    report.tablesOpened = hands / 10 + 1;
    report.frames = hands * 2000;
    report.cpuSeconds = cpu;
    report.peakRssMb = end + 1;
    report.rssEarlyMb = early;
    report.rssHalfMb = half >= 0 ? half : end;
    report.rssEndMb = end;
    report.stakeRow = 7;
    return report;
}

TEST(ReportTotals, AReportReadsBackAsItWasWritten) {
    SimulationReport written = aRun(16667, 25.5, 41.2, 41.9, 41.7);
    written.violations.conservation = 1;
    written.violations.endlessStreets = 2;
    written.mostTurnsInAStreet = 17;
    SimulationReport read;
    std::string error;
    ASSERT_TRUE(readReport(written.toJson(), read, error)) << error;
    EXPECT_EQ(read.hands, 16667);
    EXPECT_EQ(read.busts, 1666);
    EXPECT_EQ(read.purchases, 2);
    EXPECT_EQ(read.frames, 16667LL * 2000);
    EXPECT_EQ(read.violations.conservation, 1);
    EXPECT_EQ(read.violations.total(), 3);
    EXPECT_EQ(read.stakeRow, 7);
    EXPECT_EQ(read.mostTurnsInAStreet, 17);
    EXPECT_DOUBLE_EQ(read.cpuSeconds, 25.5);
    EXPECT_DOUBLE_EQ(read.rssEarlyMb, 41.2);
    EXPECT_DOUBLE_EQ(read.rssHalfMb, 41.7);
    EXPECT_DOUBLE_EQ(read.rssEndMb, 41.9);
}

TEST(ReportTotals, TextThatIsNoReportIsRefused) {
    const std::string whole = aRun(10, 1, 1, 1).toJson();
    const std::string cases[] = {
        "",                                 // a run killed before it wrote its report
        whole.substr(0, whole.size() / 2),  // cut short
        "[1, 2]",
        "{\"hands\": 10}",                                // a report of another kind
        std::string(5000, '[') + std::string(5000, ']'),  // nested past the JSON reader's limit
    };
    for (const std::string& text : cases) {
        SimulationReport read;
        std::string error;
        EXPECT_FALSE(readReport(text, read, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ReportTotals, CountsAddUpAndMemoryIsTheWorstOfTheRuns) {
    ReportTotals totals;
    totals.add(aRun(1000, 2.0, 40.0, 40.5, 40.4));                 // warmed up in its first half
    totals.add(aRun(3000, 4.0, 45.0, 44.0, 44.5));                 // one that shrank
    SimulationReport growing = aRun(2000, 4.0, 30.0, 35.0, 32.0);  // and went on growing
    growing.violations.negativeStacks = 1;
    totals.add(growing);

    EXPECT_EQ(totals.runs, 3);
    EXPECT_EQ(totals.sum.hands, 6000);
    EXPECT_EQ(totals.sum.busts, 600);
    EXPECT_EQ(totals.sum.purchases, 6);
    EXPECT_EQ(totals.sum.violations.total(), 1);
    EXPECT_DOUBLE_EQ(totals.sum.cpuSeconds, 10.0);
    EXPECT_DOUBLE_EQ(totals.handsPerCpuSecond(), 600.0);  // all hands over all CPU time, not a mean of rates
    EXPECT_DOUBLE_EQ(totals.rssEarlyMb, 45.0);
    EXPECT_DOUBLE_EQ(totals.rssHalfMb, 44.5);
    EXPECT_DOUBLE_EQ(totals.rssEndMb, 44.0);
    EXPECT_DOUBLE_EQ(totals.rssGrowthMb, 5.0);
    EXPECT_DOUBLE_EQ(totals.rssLateGrowthMb, 3.0);
    EXPECT_EQ(totals.growingRuns, 1);
    EXPECT_DOUBLE_EQ(totals.sum.peakRssMb, 45.0);
    const std::string text = totals.toText();
    EXPECT_NE(text.find("hands 6000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hands per cpu second 600.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rss growth from half to end (largest run) 3.0 MB\n"), std::string::npos) << text;
    EXPECT_NE(text.find("in their second half 1\n"), std::string::npos) << text;
}

TEST(ReportTotals, SummingFilesFailsOnAViolationOrAFileThatIsNoReport) {
    testsupport::TempDir dir;
    const auto plant = [&dir](const std::string& name, const SimulationReport& report) {
        std::ofstream(dir.file(name)) << report.toJson();
        return dir.file(name);
    };
    const std::string good = plant("good.json", aRun(100, 1, 1, 1));
    SimulationReport broken = aRun(100, 1, 1, 1);
    broken.violations.conservation = 1;
    const std::string bad = plant("bad.json", broken);
    std::ofstream(dir.file("empty.json")).close();
    std::ofstream(dir.file("huge.json")).close();
    ASSERT_EQ(::truncate(dir.file("huge.json").c_str(), off_t{64} << 30), 0);
    const testsupport::EndlessFifo endless(dir.file("endless.json"), good + "\n");

    struct Case {
        std::vector<std::string> files;
        int status;
        const char* hands;  // the summed hands line
        std::string told;   // in the error output
    };
    const Case cases[] = {
        {{good, good}, 0, "hands 200\n", ""},
        {{good, bad}, 1, "hands 200\n", ""},
        {{good, dir.file("empty.json")}, 1, "hands 100\n", "empty.json: not a JSON object"},
        {{good, dir.file("missing.json")}, 1, "hands 100\n", "missing.json: cannot be read"},
        {{}, 2, "", "usage"},
        // Larger than any report, however it comes: refused at once, never held whole.
        {{dir.file("huge.json"), good}, 2, "hands 100\n", "huge.json: larger than 1 MiB, no report"},
        {{"/dev/zero"}, 2, "hands 0\n", "/dev/zero: larger than 1 MiB, no report"},
        {{endless.path(), bad}, 2, "hands 100\n", "endless.json: larger than 1 MiB, no report"},
    };
    for (const Case& c : cases) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(sumReportFiles(c.files, out, err), c.status) << c.told;
        const auto textOf = [](std::FILE* file) {
            std::string text;
            std::rewind(file);
            for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file)) {
                text += static_cast<char>(ch);
            }
            return text;
        };
        const std::string text = textOf(out);
        EXPECT_NE(text.find(c.hands), std::string::npos) << text;
        EXPECT_NE(textOf(err).find(c.told), std::string::npos) << c.told;
        std::fclose(out);
        std::fclose(err);
    }
}

}  // namespace
