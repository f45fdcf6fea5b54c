// The real game in a window on an X server (Xvfb, SDL's X11 driver), as the player sees it: a
// second copy on a save folder another copy holds shows why it cannot play and ends with status
// 3, whichever way he closes it; and the first save that fails is told over the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "app/GameFiles.h"
#include "app/SaveTroubleTexts.h"
#include "engine/FileSystem.h"
#include "engine/FolderLock.h"

namespace {

using testsupport::GameRun;
using testsupport::GameStart;

// A window of the design's shape, so that script coordinates are design units, with no feed
// fetched. No session bus: SDL would start one, and a fork beside the game's threads can hang the
// child.
GameStart inAWindow(const std::string& script, const std::string& options) {
    GameStart start;
    start.script = script;
    start.options = "--window 450x800 --frames 1800 --more-feed off " + options;
    start.environment =
        "LC_ALL=C SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent";
    start.headless = false;
    return start;
}

std::vector<std::string> shownTexts(const testsupport::TempDir& dir, const std::string& dump) {
    std::vector<std::string> texts;
    testsupport::shownTexts(testsupport::tree(dir, dump)["root"], texts);
    return texts;
}

bool waitForFile(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!engine::fileExists(path)) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(GameWindow, ASecondCopyShowsWhyInThePlayersLanguageAndEndsWithStatusThreeHoweverClosed) {
    const struct {
        const char* language;
        int index;
        const char* closing;  // script lines; empty: the window's close button
    } cases[] = {
        {"en", 1, "tap 360 1060\n"},
        {"ko", 0, "key back\n"},
        {"th", 11, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        testsupport::TempDir dir;
        ASSERT_TRUE(engine::makeDirectories(dir.file("data")));
        const std::string money = dir.file(std::string("data/") + kMoneyFileName);
        testsupport::plantFile(money, testsupport::littleEndian({250000}));
        const engine::FolderLock firstCopy(dir.file(std::string("data/") + kLockFileName));
        ASSERT_EQ(firstCopy.state(), engine::FolderLock::State::Held);

        const GameStart start =
            inAWindow(std::string("wait 1\ntree shown.json\n") + c.closing + "wait 20\ntree after.json\n",
                      std::string("--lang ") + c.language);
        const pid_t game = testsupport::startGame(dir, start);
        ASSERT_GT(game, 0);
        if (c.closing[0] == '\0') {
            // SDL tells a termination signal as the window's close button.
            ASSERT_TRUE(waitForFile(dir.file("shown.json")));
            ASSERT_EQ(::kill(game, SIGTERM), 0);
        }
        const GameRun run = testsupport::waitForGame(dir, start, game);
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find("another copy of the game is running"), std::string::npos) << run.output;
        EXPECT_EQ(testsupport::tree(dir, "shown.json")["scene"].asString(), "AlreadyRunningLayer");
        // In drawing order: the button's caption, then the message above the panel.
        EXPECT_EQ(shownTexts(dir, "shown.json"),
                  (std::vector<std::string>{saveTroubleTextIn(c.index, SaveTroubleText::Ok),
                                            saveTroubleTextIn(c.index, SaveTroubleText::AlreadyRunning)}));
        EXPECT_FALSE(engine::fileExists(dir.file("after.json"))) << "the run ended when it was closed";
        EXPECT_EQ(testsupport::folderEntries(dir.file("data")),
                  (std::vector<std::string>{kLockFileName, kMoneyFileName}));
        EXPECT_EQ(testsupport::fileBytes(money), testsupport::littleEndian({250000}));
    }
}

// A money file that cannot be replaced: immutable for root, in a folder he may not write for
// anyone else. Undone on destruction, so that the folder can be removed.
class UnreplaceableMoneyFile {
public:
    explicit UnreplaceableMoneyFile(std::string folder) : m_folder(std::move(folder)) {
        const std::string money = m_folder + "/" + kMoneyFileName;
        if (::geteuid() != 0) {
            m_locked = ::chmod(m_folder.c_str(), 0500) == 0;
            return;
        }
        const int fd = ::open(money.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) {
            ::close(fd);
        }
        m_locked = m_immutable;
    }
    ~UnreplaceableMoneyFile() {
        if (m_immutable) {
            const int fd = ::open((m_folder + "/" + kMoneyFileName).c_str(), O_RDONLY | O_CLOEXEC);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) {
                ::close(fd);
            }
        } else if (m_locked) {
            (void)::chmod(m_folder.c_str(), 0755);
        }
    }
    UnreplaceableMoneyFile(const UnreplaceableMoneyFile&) = delete;
    UnreplaceableMoneyFile& operator=(const UnreplaceableMoneyFile&) = delete;

    [[nodiscard]] bool locked() const { return m_locked; }

private:
    std::string m_folder;
    bool m_immutable = false;
    bool m_locked = false;
};

// The buy-in at the table writes the money file, which cannot be replaced: the player is told over
// the table, in his language, and plays on.
TEST(GameWindow, AFailedSaveIsToldOverTheTableAndPlayGoesOn) {
    for (const auto& [language, index] : {std::pair{"en", 1}, std::pair{"ko", 0}}) {
        SCOPED_TRACE(language);
        testsupport::TempDir dir;
        ASSERT_TRUE(engine::makeDirectories(dir.file("data")));
        testsupport::plantFile(dir.file(std::string("data/") + kMoneyFileName),
                               testsupport::littleEndian({250000}));
        testsupport::plantFile(dir.file(std::string("data/") + kLockFileName), {});
        const UnreplaceableMoneyFile unreplaceable(dir.file("data"));
        if (!unreplaceable.locked()) {
            GTEST_SKIP() << "no way here to make the money file unreplaceable";
        }
        const GameRun run = testsupport::runGame(
            dir,
            inAWindow("wait 2\ntree notice.json\nquit\n", std::string("--scene table9 --lang ") + language));
        EXPECT_EQ(run.status, 0) << run.output;
        const Json::Value shown = testsupport::tree(dir, "notice.json");
        EXPECT_EQ(shown["scene"].asString(), "Zentavo9Layer");
        EXPECT_TRUE(testsupport::shows(shown["root"], "SaveFailureNotice")) << run.output;
        const std::vector<std::string> texts = shownTexts(dir, "notice.json");
        EXPECT_NE(
            std::find(texts.begin(), texts.end(), saveTroubleTextIn(index, SaveTroubleText::SaveFailed)),
            texts.end());
        EXPECT_NE(run.output.find("save: a save of the player's files failed"), std::string::npos)
            << run.output;
    }
}

}  // namespace
