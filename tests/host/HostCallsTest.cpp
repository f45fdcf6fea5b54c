#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "host/HostCalls.h"
#include "host/RecordingHost.h"

namespace {

using host::HostValue;

class HostCalls : public ::testing::Test {
protected:
    void SetUp() override { host::setCurrentHost(&recorder); }
    void TearDown() override { host::setCurrentHost(nullptr); }
    host::RecordingHost recorder;
};

struct WrapperCase {
    const char* name;
    std::function<void()> call;
    const char* method;
    const char* signature;
    std::vector<HostValue> arguments;
};

TEST_F(HostCalls, EveryWrapperCallsItsMethodWithItsSignatureAndArguments) {
    const WrapperCase cases[] = {
        {"doLogin", [] { doLogin(); }, "doLogin", "()V", {}},
        {"doLogout", [] { doLogout(); }, "doLogout", "()V", {}},
        {"doTitle", [] { doTitle(2); }, "doTitle", "(I)V", {std::int32_t{2}}},
        {"doCharge", [] { doCharge(5); }, "doCharge", "(I)V", {std::int32_t{5}}},
        {"doReward",
         [] { doReward("3F2A00C1B2E4"); },
         "doReward",
         "(Ljava/lang/String;)V",
         {std::string("3F2A00C1B2E4")}},
        {"doAchievement", [] { doAchievement(); }, "doAchievement", "()V", {}},
        {"doLeaderboards", [] { doLeaderboards(); }, "doLeaderboards", "()V", {}},
        {"doRecommand", [] { doRecommand(); }, "doRecommand", "()V", {}},
        {"doHomepageCall", [] { doHomepageCall(); }, "doHomepageCall", "()V", {}},
        {"doFacebookNorvela", [] { doFacebookNorvela(); }, "doFacebookNorvela", "()V", {}},
        {"doYoutubeNorvela", [] { doYoutubeNorvela(); }, "doYoutubeNorvela", "()V", {}},
        {"doHoldemRules", [] { doHoldemRules(9); }, "doHoldemRulePage", "(I)V", {std::int32_t{9}}},
        {"doGameCall",
         [] { doGameCall("com.norvela.other"); },
         "doGameCall",
         "(Ljava/lang/String;)V",
         {std::string("com.norvela.other")}},
        {"doEtcLink", [] { doEtcLink(); }, "doEtcLink", "()V", {}},
        {"doHoldemResult", [] { doHoldemResult(1); }, "doHoldemResult", "(B)V", {std::int8_t{1}}},
        {"doHoldemAchieve",
         [] { doHoldemAchieve(8, 0); },
         "doHoldemAchieve",
         "(II)V",
         {std::int32_t{8}, std::int32_t{0}}},
        {"doMyMoney", [] { doMyMoney(5000000000LL); }, "doMyMoney", "(J)V", {std::int64_t{5000000000LL}}},
        {"doAdOff", [] { doAdOff(); }, "doAdOff", "()V", {}},
        {"doMiddleAdOn", [] { doMiddleAdOn(); }, "doMiddleAdOn", "()V", {}},
        {"doMiddleAdOff", [] { doMiddleAdOff(); }, "doMiddleAdOff", "()V", {}},
        {"doFullAdOn", [] { doFullAdOn(); }, "doFullAdOn", "()V", {}},
        {"doRewardAdOn", [] { doRewardAdOn(); }, "doRewardAdOn", "()V", {}},
        {"doPlusBtn_visible",
         [] { doPlusBtn_visible(false, false); },
         "doPlusBtn_visible",
         "(ZZ)V",
         {false, false}},
    };
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        c.call();
        ASSERT_EQ(recorder.calls().size(), 1u);
        const host::HostCall& made = recorder.calls().front();
        EXPECT_EQ(made.name, c.method);
        EXPECT_EQ(made.signature, c.signature);
        EXPECT_EQ(made.arguments, c.arguments);
    }
    EXPECT_EQ(recorder.mismatchedCalls(), 0);
}

TEST_F(HostCalls, MissingMethodOrMissingHostMeansNoCall) {
    recorder.removeMethod("doCharge");
    doCharge(1);
    EXPECT_TRUE(recorder.calls().empty());
    doAdOff();
    EXPECT_EQ(recorder.calls().size(), 1u);

    host::setCurrentHost(nullptr);
    doLogin();
    doReward(nullptr);
    EXPECT_EQ(recorder.calls().size(), 1u);
}

TEST_F(HostCalls, LookupNeedsTheExactClassAndSignature) {
    EXPECT_TRUE(recorder.findStaticMethod(host::kActivityClass, "doTitle", "(I)V").has_value());
    EXPECT_FALSE(recorder.findStaticMethod(host::kActivityClass, "doTitle", "(J)V").has_value());
    EXPECT_FALSE(recorder.findStaticMethod("com/norvela/util/GdprManager", "doTitle", "(I)V").has_value());
    EXPECT_FALSE(recorder.findStaticMethod(host::kActivityClass, "doNothing", "()V").has_value());
}

TEST(HostSignatures, ArgumentsAreCheckedAgainstTheSignature) {
    const std::vector<HostValue> intLong{std::int32_t{1}, std::int64_t{2}};
    EXPECT_TRUE(host::argumentsMatchSignature("(IJ)V", intLong));
    EXPECT_FALSE(host::argumentsMatchSignature("(JI)V", intLong));
    EXPECT_FALSE(host::argumentsMatchSignature("(I)V", intLong));
    EXPECT_FALSE(host::argumentsMatchSignature("(IJZ)V", intLong));
    EXPECT_TRUE(host::argumentsMatchSignature("()V", {}));
    EXPECT_FALSE(host::argumentsMatchSignature("()I", {}));
    const std::vector<HostValue> text{std::string("x")};
    EXPECT_TRUE(host::argumentsMatchSignature("(Ljava/lang/String;)V", text));
    EXPECT_FALSE(host::argumentsMatchSignature("(Ljava/lang/Object;)V", text));
    // Methods that answer with text.
    EXPECT_TRUE(host::argumentsMatchTextSignature("()Ljava/lang/String;", {}));
    EXPECT_TRUE(
        host::argumentsMatchTextSignature("(I)Ljava/lang/String;", std::vector<HostValue>{std::int32_t{1}}));
    EXPECT_FALSE(host::argumentsMatchTextSignature("()V", {}));
    EXPECT_FALSE(host::argumentsMatchTextSignature("()Ljava/lang/Object;", {}));
    EXPECT_FALSE(host::argumentsMatchTextSignature("(I)Ljava/lang/String;", {}));
    EXPECT_FALSE(host::argumentsMatchSignature("()Ljava/lang/String;", {}));
}

TEST(HostRules, RulesPageFollowsTheLanguage) {
    const int expected[16] = {1, 1, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 1, 15};
    for (int language = 0; language < 16; ++language) {
        EXPECT_EQ(rulePageForLanguage(language), expected[language]) << language;
    }
    EXPECT_EQ(rulePageForLanguage(-1), 1);
    EXPECT_EQ(rulePageForLanguage(16), 1);
}

class DesktopHostCalls : public ::testing::Test {
protected:
    void SetUp() override { host::setCurrentHost(&desktop); }
    void TearDown() override { host::setCurrentHost(nullptr); }
    std::vector<std::string> opened;
    host::DesktopHost desktop{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
};

TEST_F(DesktopHostCalls, LinksOpenInTheBrowser) {
    doHoldemRules(rulePageForLanguage(7));
    doGameCall("com.norvela.blackjack");
    doYoutubeNorvela();
    doRecommand();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], "https://www.norvela.com/holdem/rules/7.html");
    EXPECT_EQ(opened[1], "https://play.google.com/store/apps/details?id=com.norvela.blackjack");
    EXPECT_EQ(opened[2], "https://www.youtube.com/@norvela");
    EXPECT_EQ(opened[3], "https://play.google.com/store/apps/details?id=com.norvela.zentavo");
}

TEST_F(DesktopHostCalls, PackageNamesFromOutsideCannotBendTheLink) {
    engine::ScopedLogCapture log;
    for (const char* hostile : {"com.x&id=evil", "com.x/../../y", "com.x\" onload=", "", ".com", "com..x",
                                "1com.x", "com.x#frag", "com.x y"}) {
        doGameCall(hostile);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.lines().size(), 9u);
    EXPECT_TRUE(host::isValidPackageName("com.norvela.zentavo_free2"));
}

TEST_F(DesktopHostCalls, OtherServicesAreLoggedAndLinksWithoutAnOpenerToo) {
    engine::ScopedLogCapture log;
    doCharge(3);
    doCharge(4);
    doPlusBtn_visible(false, true);
    doMyMoney(1000);
    desktop.setLinkOpener({});
    doHomepageCall();
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "host: doCharge(3) is a phone service; the desktop skips it");
    EXPECT_EQ(log.lines()[1],
              "host: doPlusBtn_visible(false, true) is a phone service; the desktop skips it");
    EXPECT_EQ(log.lines()[2], "host: open https://www.norvela.com/");
    EXPECT_EQ(desktop.lastLink(), "https://www.norvela.com/");
}

}  // namespace
