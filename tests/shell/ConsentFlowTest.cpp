// The options and the privacy consent in the real game, headless, from an empty data folder: the
// country comes from --country or the locale, as on the desktop. Read off the scene-tree dumps,
// the settings file and the save files' bytes.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "engine/FileSystem.h"

namespace {

using testsupport::GameRun;
using testsupport::runGame;

Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << path << ": " << errors;
    return root;
}

std::string scene(const testsupport::TempDir& dir, const std::string& tree) {
    return readJson(dir.file(tree))["scene"].asString();
}

// Whether a node showing that picture is on screen (it and all its parents visible).
bool showsImage(const Json::Value& node, const std::string& image) {
    if (!node.get("visible", true).asBool()) {
        return false;
    }
    if (node.get("image", "").asString() == image) {
        return true;
    }
    for (const Json::Value& child : node["children"]) {
        if (showsImage(child, image)) {
            return true;
        }
    }
    return false;
}
bool shows(const testsupport::TempDir& dir, const std::string& tree, const std::string& image) {
    return showsImage(readJson(dir.file(tree))["root"], image);
}

// The stored answers: "agree/check", each "true", "false" or "-" when the key is missing.
std::string answers(const testsupport::TempDir& dir) {
    if (!engine::fileExists(dir.file("data/settings.json"))) {
        return "no file";
    }
    const Json::Value values = readJson(dir.file("data/settings.json"))["values"];
    auto one = [&values](const char* key) {
        return values.isMember(key) ? (values[key].asBool() ? "true" : "false") : "-";
    };
    return std::string(one("GDPR_AGREE")) + "/" + one("GDPR_CHECK_ON");
}

// Screen coordinates read off the screenshots (design units from the top-left).
constexpr const char* kTapAgree = "tap 360 850\n";
constexpr const char* kTapOptions = "tap 660 60\n";
// The privacy row in its place; "more settings" goes into the header beside it.
constexpr const char* kTapPrivacy = "tap 360 984\n";
constexpr const char* kTapSoundButton = "tap 360 430\n";
constexpr const char* kTapDisagree = "tap 510 850\n";
constexpr const char* kTapWithdraw = "tap 210 850\n";

}  // namespace

TEST(ConsentFlow, AnEuPlayerAgreesFirstThenWithdrawsFromTheOptionsAndIsAskedAgain) {
    testsupport::TempDir dir;
    const GameRun first = runGame(dir,
                                  std::string("wait 0.5\ntree 1-consent.json\n") + kTapAgree +
                                      "wait 0.5\ntree 2-logo.json\nwait 2\ntree 3-bonus.json\nquit\n",
                                  "--country DE");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(scene(dir, "1-consent.json"), "EU_GDPRLayer") << "asked before anything else";
    EXPECT_TRUE(shows(dir, "1-consent.json", "gdpr/bt_agree_a.webp"));
    EXPECT_EQ(scene(dir, "2-logo.json"), "LogoLayer") << "agreeing leads on to the logo";
    EXPECT_EQ(scene(dir, "3-bonus.json"), "BonusLayer") << "and on as every first run of a day";
    EXPECT_EQ(answers(dir), "true/false");

    // Same day: the logo goes to the lobby; the options offer the review; withdrawing ends the run.
    const GameRun second = runGame(
        dir,
        std::string("wait 2.5\ntree 4-lobby.json\n") + kTapOptions + "wait 0.3\ntree 5-options.json\n" +
            kTapPrivacy + "wait 0.3\ntree 6-review.json\n" + kTapDisagree + "wait 0.3\ntree 7-notice.json\n" +
            kTapWithdraw + "wait 0.5\ntree 8-never.json\n",
        "--country DE");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(scene(dir, "4-lobby.json"), "MainLayer") << "an agreed player is not asked again";
    EXPECT_TRUE(shows(dir, "5-options.json", "option/GDPR.webp"));
    EXPECT_EQ(scene(dir, "6-review.json"), "EU_GDPRLayer");
    EXPECT_TRUE(shows(dir, "6-review.json", "gdpr/bt_disagree.webp"));
    EXPECT_TRUE(shows(dir, "7-notice.json", "gdpr/title_notice.webp"));
    EXPECT_FALSE(engine::fileExists(dir.file("8-never.json"))) << "withdrawing ends the run";
    EXPECT_EQ(answers(dir), "false/true");

    // The next start asks again, in the first-run view.
    const GameRun third = runGame(dir, "wait 0.5\ntree 9-asked.json\nquit\n", "--country de");
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(scene(dir, "9-asked.json"), "EU_GDPRLayer");
    EXPECT_TRUE(shows(dir, "9-asked.json", "gdpr/bt_agree_a.webp"));
}

TEST(ConsentFlow, WhereTheCountryComesFromAndWhoIsNeverAsked) {
    const struct {
        const char* name;
        const char* arguments;
        const char* environment;
        const char* first;
        const char* stored;
    } cases[] = {
        {"--country outside the list", "--country US", "LC_ALL=C", "LogoLayer", "false/false"},
        {"a locale outside the list", "", "LC_ALL=ko_KR.UTF-8", "LogoLayer", "false/false"},
        {"a locale in the list", "", "LC_ALL=fr_FR.UTF-8", "EU_GDPRLayer", "-/-"},
        {"--country over the locale", "--country GB", "LC_ALL=en_US.UTF-8", "EU_GDPRLayer", "-/-"},
        // No country at all: not asked now, but nothing settled for the next start.
        {"no country", "", "LC_ALL=C", "LogoLayer", "-/-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const GameRun run = runGame(dir, "wait 0.5\ntree first.json\nquit\n", c.arguments, c.environment);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(scene(dir, "first.json"), c.first);
        EXPECT_EQ(answers(dir), c.stored);
    }
}

TEST(ConsentFlow, ANonEuPlayerHasNoPrivacyButtonAndTheSoundTogglesFromTheOptions) {
    testsupport::TempDir dir;
    const GameRun run = runGame(dir, std::string("wait 0.5\ntree 1-logo.json\nquit\n"), "--country US");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(scene(dir, "1-logo.json"), "LogoLayer");

    const GameRun lobby = runGame(dir,
                                  std::string(kTapOptions) + "wait 0.3\ntree 2-options.json\n" +
                                      kTapSoundButton + "wait 0.3\ntree 3-off.json\nquit\n",
                                  "--country US --scene lobby");
    ASSERT_EQ(lobby.status, 0) << lobby.output;
    EXPECT_TRUE(shows(dir, "2-options.json", "option/SoundOn.webp"));
    EXPECT_FALSE(shows(dir, "2-options.json", "option/GDPR.webp")) << "never offered outside the list";
    EXPECT_TRUE(shows(dir, "3-off.json", "option/SoundOff.webp"));
    EXPECT_FALSE(shows(dir, "3-off.json", "option/SoundOn.webp"));
    const std::vector<unsigned char> info = testsupport::fileBytes(dir.file("data/zentavo.dat"));
    ASSERT_EQ(info.size(), 8u);
    EXPECT_EQ(info[1], 0) << "saved at once";

    // The next run starts silent, and the options show it; turning it on is saved again.
    const GameRun again = runGame(dir,
                                  std::string(kTapOptions) + "wait 0.3\ntree 4-options.json\n" +
                                      kTapSoundButton + "wait 0.3\ntree 5-on.json\nquit\n",
                                  "--country US --scene lobby");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(shows(dir, "4-options.json", "option/SoundOff.webp"));
    EXPECT_TRUE(shows(dir, "5-on.json", "option/SoundOn.webp"));
    EXPECT_EQ(testsupport::fileBytes(dir.file("data/zentavo.dat")).at(1), 1);
}
