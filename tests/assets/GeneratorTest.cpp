// The generator gives the same bytes on every run and fails loudly when its sources are missing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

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

    [[nodiscard]] std::string log() const {
        const auto bytes = engine::readWholeFile((m_dir / "log.txt").string());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    // A data folder holding the repository's caption tables, for tests to break one at a time.
    fs::path copyCaptions() const {
        const fs::path data = m_dir / "data";
        fs::create_directories(data / "texts");
        fs::copy(fs::path(ZENTAVO_TEST_ASSET_DATA) / "texts" / "captions", data / "texts" / "captions",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return data;
    }

    static void writeText(const fs::path& path, const std::string& text) {
        ASSERT_TRUE(engine::writeFileAtomically(
            path.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }

    // Replaces one key's line of a language's caption file.
    static void setCaption(const fs::path& data, const std::string& code, const std::string& key,
                           const std::string& line) {
        const fs::path file = data / "texts" / "captions" / (code + ".txt");
        const auto bytes = engine::readWholeFile(file.string());
        ASSERT_TRUE(bytes.has_value());
        std::string text(bytes->begin(), bytes->end());
        const std::size_t at = text.find("\n" + key + "\t");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = text.find('\n', at + 1);
        text.replace(at + 1, end - at - 1, line);
        writeText(file, text);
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

// Every caption of every picture, drawn in all 16 languages, keeps its ink inside its box: the
// generator's check mode redraws each caption's glyphs alone and counts the ink outside the box.
TEST_F(AssetGenerator, EveryCaptionStaysInsideItsBoxInEveryLanguage) {
    EXPECT_EQ(run("--check-captions --data '" ZENTAVO_TEST_ASSET_DATA "'"), 0) << log();
    EXPECT_NE(log().find("in 16 languages"), std::string::npos) << log();
    EXPECT_EQ(log().find("outside its box"), std::string::npos) << log();
}

// A broken or too long translation stops the run with a line naming where it is, instead of
// shipping a picture with English words, no words or words cut off.
TEST_F(AssetGenerator, BadCaptionTablesFailNamingTheProblem) {
    struct BadTable {
        const char* name;
        const char* code;
        const char* key;
        std::string line;  // empty: remove the language's file
        int status;
        const char* message;
    };
    const std::string tooLong = "bet.fold\t" + std::string(60, 'W');
    const BadTable cases[] = {
        {"a language's file missing", "th", "", "", 1, "texts/captions/th.txt: missing"},
        {"a key missing", "de", "bet.fold", "# no fold", 1, "texts/captions/de.txt: missing key bet.fold"},
        {"an unknown key", "ru", "bet.fold", "bet.fold\tFOLD\nbet.flod\tFOLD", 1, "unknown key bet.flod"},
        {"a line without its tab", "ko", "bet.fold", "bet.fold FOLD", 1, "not KEY<TAB>CAPTION"},
        {"a caption too long even at the smallest size", "de", "bet.fold", tooLong, 1,
         "picture ingame/bet/TurnFold.webp, language de, caption bet.fold"},
        {"a caption too long with a shorter wording that fits", "de", "bet.fold", tooLong + "\tPASS", 0, ""},
    };
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "data");
        const fs::path data = copyCaptions();
        if (c.line.empty()) {
            fs::remove(data / "texts" / "captions" / (std::string(c.code) + ".txt"));
        } else {
            setCaption(data, c.code, c.key, c.line);
        }
        EXPECT_EQ(
            run("--only betting --data '" + data.string() + "' --out '" + (m_dir / "out").string() + "'"),
            c.status)
            << log();
        EXPECT_NE(log().find(c.message), std::string::npos) << log();
    }
}

// The localised pictures go beside the default ones under lang/<code>/, only where they differ;
// an unchanged rebuild draws nothing and a changed language file redraws only that language.
TEST_F(AssetGenerator, LanguagesAreCachedByTheirCaptions) {
    const fs::path data = copyCaptions();
    const fs::path out = m_dir / "out";
    const std::string args = "--only minigame --data '" + data.string() + "' --out '" + out.string() + "'";
    ASSERT_EQ(run(args), 0) << log();
    EXPECT_NE(log().find("drawn: en ko ja"), std::string::npos) << log();
    EXPECT_TRUE(fs::exists(out / "ingame/minigame/Bonus00.webp"));
    EXPECT_TRUE(fs::exists(out / "lang/de/ingame/minigame/Chip.webp"));
    // German says BONUS too, and the lever has no words: the default pictures serve.
    EXPECT_FALSE(fs::exists(out / "lang/de/ingame/minigame/Bonus00.webp"));
    EXPECT_FALSE(fs::exists(out / "lang/de/ingame/minigame/MiniGameStick00.webp"));
    EXPECT_FALSE(fs::exists(out / "lang/en"));

    ASSERT_EQ(run(args), 0) << log();
    EXPECT_NE(log().find("drawn: nothing"), std::string::npos) << log();

    setCaption(data, "de", "minigame.bonus", "minigame.bonus\tPRÄMIE");
    ASSERT_EQ(run(args), 0) << log();
    EXPECT_NE(log().find("drawn: de\n"), std::string::npos) << log();
    EXPECT_TRUE(fs::exists(out / "lang/de/ingame/minigame/Bonus00.webp"));
    EXPECT_TRUE(fs::exists(out / "lang/de/ingame/minigame/Chip.webp"));

    // A language's folder that lost a file is drawn again.
    fs::remove(out / "lang/fr/ingame/minigame/Chip.webp");
    ASSERT_EQ(run(args), 0) << log();
    EXPECT_NE(log().find("drawn: fr\n"), std::string::npos) << log();
    EXPECT_TRUE(fs::exists(out / "lang/fr/ingame/minigame/Chip.webp"));
}

TEST_F(AssetGenerator, UnknownGroupOrOptionIsRefused) {
    EXPECT_EQ(run("--only nosuchgroup --out '" + (m_dir / "out").string() + "'"), 2);
    EXPECT_EQ(run("--frobnicate"), 2);
    EXPECT_FALSE(fs::exists(m_dir / "out"));
}

}  // namespace
