// The options and the privacy consent as the lobby and the router host them: the top bar opens
// the options, the sound setting reaches the lobby's music at once, and the consent screen is the
// first screen of a start that must ask, or the options' way to the review.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/KeyValueStore.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/AidsPanel.h"
#include "screens/EU_GDPRLayer.h"
#include "screens/GdprManager.h"
#include "screens/OptionPopup.h"
#include "shell/ScreenRouter.h"

namespace {

using engine::HeadlessAudio;

class LobbyOptions : public testsupport::LobbyFixture {
protected:
    void openOptions() {
        tap(lobby->bars().topMenu(), kLobbyTopOptions);
        ASSERT_NE(lobby->popups().optionsPopup(), nullptr);
    }
    engine::MenuItemImage* optionsButton(int tag) const {
        return lobby->popups().optionsPopup()->menu()->itemByTag(tag);
    }
};

TEST_F(LobbyOptions, TheTopBarOpensTheOptionsAndEveryWayOutGivesTheLobbyBack) {
    const struct {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"Close", [this] { tap(optionsButton(OptionPopup::kTagClose)); }},
        {"the back key", [this] { backKey(); }},
        {"User-id", [this] { tap(optionsButton(OptionPopup::kTagUserId)); }},
    };
    showLobby();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        openOptions();
        EXPECT_EQ(ex_cPopupType, kPopupOptions);
        EXPECT_FALSE(lobby->bars().topMenu()->isEnabled());
        EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());
        EXPECT_TRUE(lobby->popups().dimLayer()->isVisible());
        way.close();
        EXPECT_EQ(lobby->popups().optionsPopup(), nullptr);
        EXPECT_EQ(ex_cPopupType, 0);
        EXPECT_TRUE(lobby->bars().topMenu()->isEnabled());
        EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
        EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
        EXPECT_EQ(lobby->popups().quitPopup(), nullptr) << "the back key closed the options, not more";
    }
}

TEST_F(LobbyOptions, TheBackKeyTurnsTheAidsPageBackBeforeItClosesTheOptions) {
    showLobby();
    openOptions();
    tap(optionsButton(OptionPopup::kTagAids));
    ASSERT_NE(lobby->popups().optionsPopup()->aidsPanel(), nullptr);
    backKey();
    ASSERT_NE(lobby->popups().optionsPopup(), nullptr);
    EXPECT_EQ(lobby->popups().optionsPopup()->aidsPanel(), nullptr);
    EXPECT_TRUE(optionsButton(OptionPopup::kTagAids)->isShownOnScreen());
    EXPECT_EQ(ex_cPopupType, kPopupOptions);
    backKey();
    EXPECT_EQ(lobby->popups().optionsPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_EQ(lobby->popups().quitPopup(), nullptr);
}

TEST_F(LobbyOptions, SoundOffSilencesTheLobbyAtOnceAndSoundOnBringsTheMusicBack) {
    showLobby();
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    openOptions();
    tap(optionsButton(OptionPopup::kTagSoundOn));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(testsupport::fileBytes(dir.file("zentavo.dat")).at(kInfoSound), 0);
    tap(optionsButton(OptionPopup::kTagClose));
    audio.clear();

    // A silent lobby: its buttons, its board and a new lobby make no sound at all.
    tap(lobby->bars().mainMenu(), kLobbyPlay);
    tap(lobby->board().menu(), kBoardPlus);
    tap(lobby->board().menu(), kBoardClose);
    showLobby();
    ticks(5);
    openOptions();
    EXPECT_TRUE(optionsButton(OptionPopup::kTagSoundOff)->isVisible());
    EXPECT_EQ(audio.count(HeadlessAudio::Call::PlayEffect), 0u);
    EXPECT_EQ(audio.count(HeadlessAudio::Call::PlayMusic), 0u);

    tap(optionsButton(OptionPopup::kTagSoundOff));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicName(), "sound/bgm.ogg");
    EXPECT_EQ(testsupport::fileBytes(dir.file("zentavo.dat")).at(kInfoSound), 1);
}

TEST_F(LobbyOptions, ThePrivacyButtonLeavesTheLobbyWithNoPopupKindLeft) {
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "not agreed");
        int reviews = 0;
        services.privacyAgreed = [agreed] { return agreed; };
        services.openPrivacy = [&reviews] {
            ++reviews;
            auto next = engine::Scene::create();
            next->setScreenName("EU_GDPRLayer");
            return next;
        };
        showLobby();
        openOptions();
        engine::MenuItemImage* privacy = optionsButton(OptionPopup::kTagPrivacy);
        if (!agreed) {
            EXPECT_EQ(privacy, nullptr);
            continue;
        }
        ASSERT_NE(privacy, nullptr);
        tap(privacy);
        EXPECT_EQ(reviews, 1);
        EXPECT_EQ(ex_cPopupType, 0) << "the next lobby and the tables take touches again";
        // The lobby is gone by now; its own clean-up stopped the music on the way out.
        lobby = nullptr;
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(screen(), "EU_GDPRLayer");
    }
}

// The router on a consent manager of its own store.
class ConsentRoute : public testsupport::LobbyFixture {
protected:
    GdprManager& startIn(const char* country) {
        hostCalls.setTextAnswer("gdpr_getCountry", std::string(country));
        store = std::make_unique<engine::KeyValueStore>(dir.file("settings.json"));
        consent = std::make_unique<GdprManager>(*store);
        consent->init();
        router = std::make_unique<ScreenRouter>("", 0, "");
        router->setConsent(consent.get());
        return *consent;
    }
    // From the running lobby: the options, their Privacy button, and the review it opens.
    EU_GDPRLayer* openOptionsAndReview() {
        tap(lobby->bars().topMenu(), kLobbyTopOptions);
        EXPECT_NE(lobby->popups().optionsPopup(), nullptr);
        if (lobby->popups().optionsPopup() == nullptr) {
            return nullptr;
        }
        engine::MenuItemImage* privacy = lobby->popups().optionsPopup()->page().privacyButton();
        EXPECT_NE(privacy, nullptr) << "offered to a player who agreed";
        if (privacy == nullptr) {
            return nullptr;
        }
        tap(privacy);
        frames(5);
        EXPECT_EQ(ex_cPopupType, 0);
        auto* review = dynamic_cast<EU_GDPRLayer*>(director.runningScene()->children().front().get());
        EXPECT_NE(review, nullptr);
        if (review != nullptr) {
            EXPECT_TRUE(review->views().reviewView());
        }
        return review;
    }
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<GdprManager> consent;
    std::unique_ptr<ScreenRouter> router;
};

TEST_F(ConsentRoute, TheFirstScreenAsksOnlyInTheListAndOnlyWithACountry) {
    const struct {
        const char* country;
        const char* first;
    } starts[] = {
        {"", "LogoLayer"},       // unknown: not asked, and nothing settled
        {"de", "EU_GDPRLayer"},  // so the next start in the list asks
        {"US", "LogoLayer"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.country);
        startIn(start.country);
        EXPECT_EQ(router->firstScene()->screenName(), start.first);
    }
    EXPECT_EQ(ScreenRouter("lobby", 0, "").firstScene()->screenName(), "MainLayer")
        << "a screen asked for by name skips the question";
}

TEST_F(ConsentRoute, AgreeingLeadsToTheLogoAndTheOptionsThenOfferTheReview) {
    startIn("DE");
    director.runScene(router->firstScene());
    frames(5);
    auto* first = dynamic_cast<EU_GDPRLayer*>(director.runningScene()->children().front().get());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->views().firstRunView());
    tap(first->views().firstRunMenu(), ConsentViews::kTagAgreeFirst);
    EXPECT_EQ(screen(), "LogoLayer");

    // The lobby the router builds now offers the review, which goes back to a fresh lobby.
    director.runScene(router->lobby());
    frames(1);
    lobby = dynamic_cast<MainLayer*>(director.runningScene()->children().front().get());
    ASSERT_NE(lobby, nullptr);
    EU_GDPRLayer* review = openOptionsAndReview();
    ASSERT_NE(review, nullptr);
    tap(review->views().reviewMenu(), ConsentViews::kTagAgreeReview);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_TRUE(consent->isAgreed());
}

TEST_F(ConsentRoute, WithdrawingFromTheOptionsEndsTheRunAndTheNextStartAsks) {
    startIn("DE");
    ASSERT_TRUE(consent->setAgree());
    startIn("DE");
    ASSERT_EQ(router->firstScene()->screenName(), "LogoLayer");
    director.runScene(router->lobby());
    frames(1);
    lobby = dynamic_cast<MainLayer*>(director.runningScene()->children().front().get());
    ASSERT_NE(lobby, nullptr);
    EU_GDPRLayer* review = openOptionsAndReview();
    ASSERT_NE(review, nullptr);
    tap(review->views().reviewMenu(), ConsentViews::kTagDisagree);
    tap(review->views().noticeMenu(), ConsentViews::kTagWithdraw);
    frames(3);
    EXPECT_TRUE(director.quitRequested());
    engine::KeyValueStore disk(dir.file("settings.json"));
    EXPECT_FALSE(disk.getBool(kGdprAgreeKey, true));
    EXPECT_TRUE(disk.getBool(kGdprCheckOnKey, false));

    startIn("DE");
    EXPECT_EQ(router->firstScene()->screenName(), "EU_GDPRLayer");
}

}  // namespace
