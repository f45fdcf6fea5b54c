#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InkRects.h"
#include "ScreenFixture.h"
#include "app/Sound.h"
#include "engine/KeyValueStore.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/EU_GDPRLayer.h"
#include "screens/GdprManager.h"

namespace {

using engine::HeadlessAudio;
using Reached = EU_GDPRLayer::Reached;

// The consent screen of a player in the list, on a store of its own; where it leads is recorded.
class ConsentScreen : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hostCalls.setTextAnswer("gdpr_getCountry", "DE");
    }

    // A start in the list (asked) or a visit from the options of a player who agreed.
    void show(Reached reached) {
        if (reached == Reached::FromOptions) {
            ASSERT_TRUE(consent.setAgree());
        }
        consent.init();
        ASSERT_EQ(consent.checkGdprOn(), reached == Reached::AtStart);
        ConsentRoutes routes;
        routes.openLogo = [this] { return leadsTo("LogoLayer"); };
        routes.openLobby = [this] { return leadsTo("MainLayer"); };
        auto scene = EU_GDPRLayer::createScene(consent, reached, std::move(routes));
        screen = dynamic_cast<EU_GDPRLayer*>(scene->children().front().get());
        ASSERT_NE(screen, nullptr);
        director.runScene(std::move(scene));
        frames(1);
        audio.clear();
        hostCalls.clear();
    }
    std::unique_ptr<engine::Scene> leadsTo(const std::string& name) {
        ledTo.push_back(name);
        auto next = engine::Scene::create();
        next->setScreenName(name);
        return next;
    }
    // The loading picture's one tick, and the view after it.
    void pastLoading() { frames(4); }

    [[nodiscard]] std::pair<bool, bool> storedPair() {
        engine::KeyValueStore disk(dir.file("settings.json"));
        return {disk.getBool(kGdprAgreeKey, false), disk.getBool(kGdprCheckOnKey, true)};
    }
    void press(engine::Menu* menu, int tag) {
        ASSERT_TRUE(menu->isVisible());
        tap(menu->itemByTag(tag));
    }

    engine::KeyValueStore store{dir.file("settings.json")};
    GdprManager consent{store};
    EU_GDPRLayer* screen = nullptr;
    std::vector<std::string> ledTo;
};

// The title stands clear of the text under it, in the consent and in the notice (their pictures'
// ink touched).
TEST_F(ConsentScreen, EachTitleStandsClearOfItsText) {
    constexpr float kClear = 16.0f;
    show(Reached::AtStart);
    const ConsentViews& views = screen->views();
    const std::pair<engine::Sprite*, engine::Sprite*> pairs[] = {{views.consentTitle(), views.consentText()},
                                                                 {views.noticeTitle(), views.noticeText()}};
    for (const auto& [title, text] : pairs) {
        SCOPED_TRACE(title->imageName());
        const std::optional<engine::Rect> titleInk =
            testsupport::pictureInk(*title, testsupport::opaquePixel);
        const std::optional<engine::Rect> textInk = testsupport::pictureInk(*text, testsupport::opaquePixel);
        ASSERT_TRUE(titleInk && textInk);
        EXPECT_GE(titleInk->minY() - textInk->maxY(), kClear)
            << testsupport::describeRect(*titleInk) << " over " << testsupport::describeRect(*textInk);
        EXPECT_TRUE(testsupport::insideRect(*titleInk, views.board()->worldBoundingBox()));
    }
}

TEST_F(ConsentScreen, LoadingForOneTickThenTheViewOfHowItWasReached) {
    for (Reached reached : {Reached::AtStart, Reached::FromOptions}) {
        const bool atStart = reached == Reached::AtStart;
        SCOPED_TRACE(atStart ? "at start" : "from the options");
        show(reached);
        EXPECT_TRUE(screen->views().loading()->isVisible());
        EXPECT_FALSE(screen->views().firstRunMenu()->isVisible() ||
                     screen->views().reviewMenu()->isVisible());
        backKey();
        EXPECT_TRUE(ledTo.empty()) << "the back key does nothing before a view is set";
        EXPECT_FALSE(director.quitRequested());

        pastLoading();
        EXPECT_FALSE(screen->views().loading()->isVisible());
        EXPECT_TRUE(screen->views().consentTitle()->isVisible());
        EXPECT_FALSE(screen->views().noticeTitle()->isVisible());
        EXPECT_EQ(screen->views().firstRunView(), atStart);
        EXPECT_EQ(screen->views().reviewView(), !atStart);
        EXPECT_FALSE(screen->views().noticeView());
        EXPECT_EQ(screen->views().firstRunMenu()->isVisible(), atStart);
        EXPECT_EQ(screen->views().reviewMenu()->isVisible(), !atStart);
        EXPECT_FALSE(screen->views().noticeMenu()->isVisible());
    }
}

TEST_F(ConsentScreen, AgreeingAtStartIsStoredAndLeadsOnToTheLogo) {
    show(Reached::AtStart);
    pastLoading();
    press(screen->views().firstRunMenu(), ConsentViews::kTagAgreeFirst);
    EXPECT_EQ(storedPair(), std::make_pair(true, false));
    EXPECT_TRUE(consent.isAgreed());
    EXPECT_EQ(ledTo, std::vector<std::string>{"LogoLayer"});
    EXPECT_EQ(director.runningScene()->screenName(), "LogoLayer");
}

TEST_F(ConsentScreen, TheBackKeyAtStartEndsTheRunAndAsksAgainNextTime) {
    show(Reached::AtStart);
    pastLoading();
    backKey();
    EXPECT_FALSE(director.quitRequested()) << "the run ends a moment later";
    frames(3);
    EXPECT_TRUE(director.quitRequested());
    EXPECT_TRUE(ledTo.empty());
    EXPECT_EQ(storedPair(), std::make_pair(false, true)) << "nothing answered, nothing stored";
}

TEST_F(ConsentScreen, TheReviewKeepsTheAgreementAndGoesBackToTheLobby) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Agree", [this] { press(screen->views().reviewMenu(), ConsentViews::kTagAgreeReview); }},
        {"the back key", [this] { backKey(); }},
        {"Disagree, then No",
         [this] {
             press(screen->views().reviewMenu(), ConsentViews::kTagDisagree);
             press(screen->views().noticeMenu(), ConsentViews::kTagKeep);
         }},
        {"Disagree, then the back key",
         [this] {
             press(screen->views().reviewMenu(), ConsentViews::kTagDisagree);
             backKey();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ledTo.clear();
        show(Reached::FromOptions);
        pastLoading();
        const auto before = testsupport::fileBytes(dir.file("settings.json"));
        c.act();
        EXPECT_EQ(ledTo, std::vector<std::string>{"MainLayer"});
        EXPECT_EQ(testsupport::fileBytes(dir.file("settings.json")), before) << "nothing is stored";
        EXPECT_TRUE(consent.isAgreed());
        EXPECT_FALSE(director.quitRequested());
    }
}

TEST_F(ConsentScreen, WithdrawingStoresTheDefaultsStopsTheSoundAndEndsTheRun) {
    show(Reached::FromOptions);
    pastLoading();
    press(screen->views().reviewMenu(), ConsentViews::kTagDisagree);
    EXPECT_TRUE(screen->views().noticeView());
    EXPECT_FALSE(screen->views().reviewView() || screen->views().firstRunView());
    EXPECT_TRUE(screen->views().noticeTitle()->isVisible());
    EXPECT_FALSE(screen->views().consentTitle()->isVisible());
    EXPECT_TRUE(screen->views().noticeMenu()->isVisible());
    EXPECT_FALSE(screen->views().reviewMenu()->isVisible());
    playBackgroundMusic("sound/bgm.ogg");
    audio.clear();

    press(screen->views().noticeMenu(), ConsentViews::kTagWithdraw);
    EXPECT_EQ(storedPair(), std::make_pair(false, true));
    EXPECT_FALSE(consent.isAgreed());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.count(HeadlessAudio::Call::UnloadEffect), kGameEffects.size());
    frames(3);
    EXPECT_TRUE(director.quitRequested());
    EXPECT_TRUE(ledTo.empty());
}

TEST_F(ConsentScreen, AWithdrawalThatCannotBeWrittenDoesNotEndTheRun) {
    show(Reached::FromOptions);
    pastLoading();
    press(screen->views().reviewMenu(), ConsentViews::kTagDisagree);
    // From here on the settings cannot be written: a plain file stands where its folder would be.
    testsupport::plantFile(dir.file("blocked"), {'x'});
    (void)store.loadFrom(dir.file("blocked/settings.json"));
    store.setBool(kGdprAgreeKey, true);
    store.setBool(kGdprCheckOnKey, false);

    press(screen->views().noticeMenu(), ConsentViews::kTagWithdraw);
    frames(5);
    EXPECT_FALSE(director.quitRequested());
    EXPECT_TRUE(screen->views().noticeView()) << "the notice stays for another try";
    EXPECT_TRUE(consent.getGdprAgree());
    EXPECT_TRUE(consent.isAgreed());
}

TEST_F(ConsentScreen, LearnMoreInEveryViewOpensTheDetailPageAndChangesNothing) {
    const struct {
        const char* name;
        Reached reached;
        bool notice;
    } cases[] = {
        {"first run", Reached::AtStart, false},
        {"review", Reached::FromOptions, false},
        {"notice", Reached::FromOptions, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.reached);
        pastLoading();
        if (c.notice) {
            press(screen->views().reviewMenu(), ConsentViews::kTagDisagree);
        }
        engine::Menu* shown = c.notice                        ? screen->views().noticeMenu()
                              : c.reached == Reached::AtStart ? screen->views().firstRunMenu()
                                                              : screen->views().reviewMenu();
        const auto before = testsupport::fileBytes(dir.file("settings.json"));
        const bool agreed = consent.isAgreed();
        hostCalls.clear();
        audio.clear();
        press(shown, ConsentViews::kTagLearnMore);
        const auto opened = hostCalls.callsNamed("gdpr_openUrl");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(std::get<std::string>(opened[0].arguments.at(0)), consent.detailAddress());
        EXPECT_EQ(testsupport::fileBytes(dir.file("settings.json")), before);
        EXPECT_EQ(consent.isAgreed(), agreed);
        EXPECT_EQ(screen->views().noticeView(), c.notice) << "the view stays";
        EXPECT_TRUE(ledTo.empty());
        EXPECT_EQ(effectCount("sound/button.ogg"), 1u);
        audio.clear();
    }
}

TEST_F(ConsentScreen, NobodyToAskGoesStraightToTheLogo) {
    hostCalls.setTextAnswer("gdpr_getCountry", "US");
    consent.init();
    ASSERT_FALSE(consent.checkGdprOn());
    ConsentRoutes routes;
    routes.openLogo = [this] { return leadsTo("LogoLayer"); };
    routes.openLobby = [this] { return leadsTo("MainLayer"); };
    director.runScene(EU_GDPRLayer::createScene(consent, Reached::FromOptions, std::move(routes)));
    frames(5);
    EXPECT_EQ(ledTo, std::vector<std::string>{"LogoLayer"});
}

}  // namespace
