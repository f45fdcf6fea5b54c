#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "SaveFileTestHelpers.h"
#include "TempDir.h"
#include "app/SaveFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Blocker;
using testsupport::describePath;
using testsupport::plantFile;
using testsupport::TempDir;

TEST(ReadSaveFile, TellsMissingFromReadAndCapsTheLength) {
    TempDir dir;
    plantFile(dir.file("empty"), {});
    plantFile(dir.file("three"), {1, 2, 3});
    plantFile(dir.file("long"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);

    struct Case {
        const char* name;
        SaveFileStatus status;
        Bytes bytes;
    };
    const Case cases[] = {
        {"absent", SaveFileStatus::Missing, {}},
        {"dangling", SaveFileStatus::Missing, {}},
        {"empty", SaveFileStatus::Read, {}},
        {"three", SaveFileStatus::Read, {1, 2, 3}},
        {"long", SaveFileStatus::Read, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveFileContents file = readSaveFile(dir.file(c.name), 8);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.bytes, c.bytes);
    }
}

class ReadSaveFileBlocked : public ::testing::TestWithParam<Blocker> {};

TEST_P(ReadSaveFileBlocked, IsUnreadableAndLeftAsItWas) {
    TempDir dir;
    const std::string path = dir.file("zentavoMoney.dat");
    if (!testsupport::plantBlocker(path, GetParam())) {
        GTEST_SKIP() << "this user can read a file without read permission";
    }
    const std::string before = describePath(path);

    const SaveFileContents file = readSaveFile(path, 8);
    EXPECT_EQ(file.status, SaveFileStatus::Unreadable);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_EQ(describePath(path), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadSaveFileBlocked,
                         ::testing::Values(Blocker::NoPermission, Blocker::Folder, Blocker::Pipe),
                         testsupport::blockerTestName);

}  // namespace
