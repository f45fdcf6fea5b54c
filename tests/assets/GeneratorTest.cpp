// The generator gives the same bytes on every run and fails loudly when its sources are missing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/FileSystem.h"

namespace {

namespace fs = std::filesystem;

class AssetGenerator : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentavo-assetgen-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the generator with the given arguments; returns its exit status.
    int run(const std::string& args) const {
        // Fontconfig keeps its caches for the life of the process; that is not a leak of ours.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(ZENTAVO_TEST_ASSETGEN) +
                                    "' " + args + " > '" + (m_dir / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
};

TEST_F(AssetGenerator, SameSourcesGiveSameBytes) {
    const std::string groups = " --only cards --only flags --only texts --data '" ZENTAVO_TEST_ASSET_DATA "'";
    ASSERT_EQ(run("--jobs 3 --out '" + (m_dir / "a").string() + "'" + groups), 0);
    ASSERT_EQ(run("--jobs 1 --out '" + (m_dir / "b").string() + "'" + groups), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir / "a")) {
        if (!entry.is_regular_file()) continue;
        const fs::path other = m_dir / "b" / fs::relative(entry.path(), m_dir / "a");
        const auto first = engine::readWholeFile(entry.path().string());
        const auto second = engine::readWholeFile(other.string());
        ASSERT_TRUE(first && second) << other;
        EXPECT_TRUE(*first == *second) << entry.path() << " differs between runs";
        ++compared;
    }
    // 52 faces and the back in one sheet, the small back, 16 texts, 32 flags and more.
    EXPECT_GT(compared, 50);
}

TEST_F(AssetGenerator, MissingSourceDataFailsWithAMessage) {
    EXPECT_NE(run("--only portraits --data '" + (m_dir / "nowhere").string() + "' --out '" +
                  (m_dir / "out").string() + "'"),
              0);
    const auto log = engine::readWholeFile((m_dir / "log.txt").string());
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(std::string(log->begin(), log->end()).find("portraits.txt"), std::string::npos);
}

// Broken text sources stop the run with a line that says what is wrong, instead of shipping
// pictures with missing languages or empty boxes for letters.
TEST_F(AssetGenerator, BadTextSourcesFailWithAMessage) {
    struct BadText {
        const char* name;
        std::string countdown;
        const char* message;
    };
    std::string fifteen;
    std::string withoutGlyph;
    std::string withoutTab;
    const char* codes[] = {"ko", "en",      "ja", "zh_hant", "es", "ru", "pt_br", "fr",
                           "de", "zh_hans", "it", "th",      "id", "vi", "hi",    "tr"};
    for (int i = 0; i < 16; ++i) {
        const std::string line = std::string(codes[i]) + "\tstarts in 5\n";
        if (i > 0) fifteen += line;
        // U+0378 is unassigned: no font has a glyph for it.
        withoutGlyph += i == 1 ? "en\tstarts in 5 \xcd\xb8\n" : line;
        withoutTab += i == 2 ? "ja starts in 5\n" : line;
    }
    const BadText cases[] = {
        {"a language missing", fifteen, "must hold 16 languages"},
        {"a letter no font covers", withoutGlyph, "no glyphs for"},
        {"a line without its tab", withoutTab, "without a tab"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = m_dir / "data";
        fs::create_directories(data / "texts");
        const std::string& text = c.countdown;
        ASSERT_TRUE(engine::writeFileAtomically(
            (data / "texts" / "countdown.txt").string(),
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
        EXPECT_EQ(run("--only texts --data '" + data.string() + "' --out '" + (m_dir / "out").string() + "'"),
                  1);
        const auto log = engine::readWholeFile((m_dir / "log.txt").string());
        ASSERT_TRUE(log.has_value());
        EXPECT_NE(std::string(log->begin(), log->end()).find(c.message), std::string::npos);
    }
}

TEST_F(AssetGenerator, UnknownGroupOrOptionIsRefused) {
    EXPECT_EQ(run("--only nosuchgroup --out '" + (m_dir / "out").string() + "'"), 2);
    EXPECT_EQ(run("--frobnicate"), 2);
    EXPECT_FALSE(fs::exists(m_dir / "out"));
}

}  // namespace
