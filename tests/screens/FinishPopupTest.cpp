#include <gtest/gtest.h>

#include "PopupHost.h"
#include "ScreenFixture.h"
#include "app/Localisation.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "screens/FinishPopup.h"

namespace {

using engine::HeadlessAudio;
using testsupport::PopupHost;

class QuitPopup : public testsupport::PopupHostFixture {
protected:
    FinishPopup* open(MoreGamesLink link = {}) {
        auto popup = FinishPopup::create(host, std::move(link));
        EXPECT_NE(popup, nullptr);
        FinishPopup* shown = host->open(std::move(popup));
        frames(1);
        return shown;
    }
    engine::MenuItemImage* button(FinishPopup* popup, int tag) { return popup->menu()->itemByTag(tag); }
};

TEST_F(QuitPopup, AsksTheQuitQuestionOfTheCurrentLanguage) {
    FinishPopup* popup = open();
    EXPECT_EQ(popup->text()->string(), languageMessage(kMessageQuitQuestion));
    EXPECT_EQ(effectCount("sound/popup.ogg"), 1U);
}

TEST_F(QuitPopup, YesStopsTheMusicReleasesTheEffectsAndEndsTheRun) {
    playBackgroundMusic("sound/bgm.ogg");
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    FinishPopup* popup = open();
    audio.clear();

    tap(button(popup, FinishPopup::kTagYes));
    EXPECT_TRUE(director.quitRequested());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.count(HeadlessAudio::Call::StopMusic), 1U);
    EXPECT_EQ(audio.count(HeadlessAudio::Call::UnloadEffect), kGameEffects.size());
    // No further question, and nothing reported: the run simply ends.
    EXPECT_TRUE(host->reports.empty());
}

TEST_F(QuitPopup, NoReportsTheCloseAndTheRunGoesOn) {
    FinishPopup* popup = open();
    tap(button(popup, FinishPopup::kTagNo));
    EXPECT_EQ(host->reports, std::vector<std::string>{"FinishPopupClose"});
    EXPECT_EQ(host->held, nullptr);
    EXPECT_FALSE(director.quitRequested());
}

TEST_F(QuitPopup, MoreOpensTheMakersPageWhileTheListIsNotReady) {
    const struct {
        const char* name;
        MoreGamesLink link;
    } cases[] = {
        {"no link: the list is never ready yet", {}},
        {"a link whose list is not ready", {[] { return false; }, [] { ADD_FAILURE() << "opened"; }}},
        {"a ready list with no way to show it", {[] { return true; }, nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hostCalls.clear();
        FinishPopup* popup = open(c.link);
        tap(button(popup, FinishPopup::kTagMore));
        EXPECT_EQ(hostCalls.callsNamed("doHomepageCall").size(), 1U);
        // The player is back from the maker's page on the same question.
        EXPECT_EQ(host->held, popup);
        EXPECT_TRUE(host->reports.empty());
        EXPECT_FALSE(director.hasPendingScene());
        host->FinishPopupClose(popup);
        host->reports.clear();
    }
}

TEST_F(QuitPopup, MoreClosesThePopupBeforeTheScreenIsLeftForTheMoreGames) {
    std::vector<std::string> reportsWhenOpened;
    int opened = 0;
    bool popupGoneWhenOpened = false;
    int popupKindWhenOpened = -1;
    MoreGamesLink link;
    link.isListReady = [] { return true; };
    link.open = [&] {
        ++opened;
        reportsWhenOpened = host->reports;
        popupGoneWhenOpened = host->held == nullptr;
        popupKindWhenOpened = ex_cPopupType;
        director.replaceScene([] {
            auto next = engine::Scene::create();
            next->setScreenName("MoreLayer");
            return next;
        });
    };
    FinishPopup* popup = open(link);

    tap(button(popup, FinishPopup::kTagMore));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(reportsWhenOpened, std::vector<std::string>{"FinishPopupClose"});
    EXPECT_TRUE(popupGoneWhenOpened);
    EXPECT_EQ(popupKindWhenOpened, 0);
    // Compared by name: the new screen may take the freed memory of the old one.
    EXPECT_EQ(director.runningScene()->screenName(), "MoreLayer");
    EXPECT_TRUE(hostCalls.callsNamed("doHomepageCall").empty());
}

}  // namespace
