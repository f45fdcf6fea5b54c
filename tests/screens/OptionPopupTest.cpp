#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "InkRects.h"
#include "PopupHost.h"
#include "ScreenFixture.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/OptionPopup.h"

namespace {

using engine::HeadlessAudio;

constexpr const char* kId = "1234ABCD-0000-1111-2222-0123456789AB";

class Options : public testsupport::PopupHostFixture {
protected:
    void SetUp() override {
        PopupHostFixture::SetUp();
        (void)infoRead();  // no file yet: this only names it, so the popup's writes land here
        std::memcpy(ex_szUuid, kId, std::strlen(kId) + 1);
    }

    OptionPopup* open(PrivacyLink privacy = {}) {
        auto popup = OptionPopup::create(host, std::move(privacy));
        EXPECT_NE(popup, nullptr);
        OptionPopup* shown = host->open(std::move(popup));
        frames(1);
        return shown;
    }
    [[nodiscard]] std::vector<unsigned char> infoFile() const {
        return testsupport::fileBytes(dir.file("zentavo.dat"));
    }
    [[nodiscard]] std::size_t played(HeadlessAudio::Call call) const { return audio.count(call); }
};

TEST_F(Options, SoundTogglesAtOnceAndIsSavedAtOnce) {
    const struct {
        const char* name;
        std::int8_t before;
        int pressed;
        std::int8_t after;
        bool musicAfter;
    } cases[] = {
        {"on: Sound-on is shown and turns it off", 1, OptionPopup::kTagSoundOn, 0, false},
        {"off: Sound-off is shown and turns it on", 0, OptionPopup::kTagSoundOff, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->reports.clear();
        ex_cInfo[kInfoSound] = c.before;
        stopBackgroundMusic();
        playBackgroundMusic("sound/bgm.ogg");  // the lobby's music, when the sound is on
        OptionPopup* popup = open();
        EXPECT_EQ(popup->page().soundOnButton()->isVisible(), c.before == 1);
        EXPECT_EQ(popup->page().soundOffButton()->isVisible(), c.before != 1);

        tap(popup->menu()->itemByTag(c.pressed));
        EXPECT_EQ(ex_cInfo[kInfoSound], c.after);
        EXPECT_EQ(infoFile(),
                  (std::vector<unsigned char>{0, static_cast<unsigned char>(c.after), 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.musicAfter);
        if (c.musicAfter) {
            EXPECT_EQ(audio.musicName(), "sound/bgm.ogg");
        }
        EXPECT_EQ(popup->page().soundOnButton()->isVisible(), c.after == 1);
        EXPECT_EQ(popup->page().soundOffButton()->isVisible(), c.after != 1);
        EXPECT_TRUE(host->reports.empty()) << "the popup stays open";
        host->OptionPopupClose(popup);
        frames(1);
    }
}

TEST_F(Options, NoEffectPlaysWhileTheSoundIsOff) {
    OptionPopup* popup = open();
    tap(popup->page().soundOnButton());
    ASSERT_EQ(ex_cInfo[kInfoSound], 0);
    audio.clear();
    // Every other button, then a fresh popup (its opening sound) and its close.
    tap(popup->menu()->itemByTag(OptionPopup::kTagReview));
    for (int press = 0; press < 2; ++press) {
        tap(popup->page().youtubeButton()->isVisible() ? popup->page().youtubeButton()
                                                       : popup->page().facebookButton());
    }
    tap(popup->menu()->itemByTag(OptionPopup::kTagRules));
    host->OptionPopupClose(popup);
    OptionPopup* again = open();
    EXPECT_TRUE(again->page().soundOffButton()->isVisible()) << "reopened, it shows the sound as off";
    EXPECT_FALSE(again->page().soundOnButton()->isVisible());
    tap(again->menu()->itemByTag(OptionPopup::kTagClose));
    EXPECT_EQ(played(HeadlessAudio::Call::PlayEffect), 0u);
    EXPECT_EQ(played(HeadlessAudio::Call::PlayMusic), 0u);
    EXPECT_EQ(played(HeadlessAudio::Call::EffectsVolume), 0u) << "the volume is set only to play";
}

TEST_F(Options, SoundOnPlaysTheButtonThenTheOpeningSound) {
    audio.clear();
    OptionPopup* popup = open();
    tap(popup->menu()->itemByTag(OptionPopup::kTagReview));
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/popup.ogg", "sound/button.ogg"}));
}

TEST_F(Options, TheSocialButtonOpensThePageItShowsThenTheOther) {
    for (const std::int8_t first : {std::int8_t{1}, std::int8_t{0}}) {
        SCOPED_TRACE(first == 1 ? "the video channel first" : "the social page first");
        ex_bYouTubeShow = first;
        hostCalls.clear();
        OptionPopup* popup = open();
        std::vector<std::string> opened;
        for (int press = 0; press < 3; ++press) {
            EXPECT_NE(popup->page().youtubeButton()->isVisible(),
                      popup->page().facebookButton()->isVisible());
            EXPECT_EQ(popup->page().youtubeButton()->isEnabled(), popup->page().youtubeButton()->isVisible());
            tap(popup->page().youtubeButton()->isVisible() ? popup->page().youtubeButton()
                                                           : popup->page().facebookButton());
        }
        for (const host::HostCall& call : hostCalls.calls()) {
            opened.push_back(call.name);
        }
        const std::vector<std::string> fromVideo = {"doYoutubeNorvela", "doFacebookNorvela",
                                                    "doYoutubeNorvela"};
        const std::vector<std::string> fromSocial = {"doFacebookNorvela", "doYoutubeNorvela",
                                                     "doFacebookNorvela"};
        EXPECT_EQ(opened, first == 1 ? fromVideo : fromSocial);
        EXPECT_EQ(ex_bYouTubeShow, first == 1 ? 0 : 1) << "the next opening shows the other page";
        host->OptionPopupClose(popup);
        OptionPopup* again = open();
        EXPECT_EQ(again->page().youtubeButton()->isVisible(), ex_bYouTubeShow == 1);
        host->OptionPopupClose(again);
    }
}

TEST_F(Options, RulesAndReviewGoToTheirPages) {
    // Pages exist in these languages; every other language gets the English one.
    const int expectedPage[16] = {1, 1, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 1, 15};
    OptionPopup* popup = open();
    for (int language = 0; language < 16; ++language) {
        SCOPED_TRACE(language);
        ex_cLanguage = static_cast<std::int8_t>(language);
        hostCalls.clear();
        tap(popup->menu()->itemByTag(OptionPopup::kTagRules));
        const auto calls = hostCalls.callsNamed("doHoldemRulePage");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<std::int32_t>(calls[0].arguments.at(0)), expectedPage[language]);
    }
    hostCalls.clear();
    tap(popup->menu()->itemByTag(OptionPopup::kTagReview));
    const auto review = hostCalls.callsNamed("doGameCall");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(std::get<std::string>(review[0].arguments.at(0)), "com.norvela.zentavo");
    EXPECT_TRUE(host->reports.empty());
}

TEST_F(Options, UserIdHandsTheIdToTheHostBeforeThePopupIsClosed) {
    const struct {
        const char* name;
        const char* id;  // empty: no id (its file could not be written)
        const char* label;
        const char* handed;
    } cases[] = {
        {"an id", kId, "User Id: 0123456789AB", "0123456789AB"},
        {"no id", "", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(ex_szUuid, 0, sizeof ex_szUuid);
        std::memcpy(ex_szUuid, c.id, std::strlen(c.id));
        hostCalls.clear();
        host->reports.clear();
        OptionPopup* popup = open();
        if (c.label != nullptr) {
            ASSERT_NE(popup->page().userIdLabel(), nullptr);
            EXPECT_EQ(popup->page().userIdLabel()->string(), c.label);
        } else {
            EXPECT_EQ(popup->page().userIdLabel(), nullptr);
        }
        std::size_t rewardsAtClose = 0;
        host->onReport = [&] { rewardsAtClose = hostCalls.callsNamed("doReward").size(); };

        tap(popup->menu()->itemByTag(OptionPopup::kTagUserId));
        host->onReport = nullptr;
        EXPECT_EQ(host->reports, std::vector<std::string>{"OptionPopupClose"});
        EXPECT_EQ(rewardsAtClose, 1u) << "the host call comes first; the close removes the popup";
        const auto rewards = hostCalls.callsNamed("doReward");
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(std::get<std::string>(rewards[0].arguments.at(0)), c.handed);
        EXPECT_EQ(host->held, nullptr);
        EXPECT_EQ(ex_cPopupType, 0);
    }
}

// With the privacy row shown every row stays where it is without it, and "more settings" finds a
// place of its own clear of them all; its caption leaves the picture's icon clear in every language.
TEST_F(Options, WithPrivacyEveryRowKeepsItsPlaceAndMoreSettingsClearsThemAll) {
    constexpr int kRows[] = {OptionPopup::kTagSoundOn, OptionPopup::kTagReview, OptionPopup::kTagRules,
                             OptionPopup::kTagUserId};
    constexpr float kIconEnd = 90.0f;  // the more-settings picture's icon, from its left edge
    OptionPopup* plain = open();
    std::vector<engine::Vec2> places;
    for (int tag : kRows) {
        places.push_back(plain->menu()->itemByTag(tag)->position());
    }
    places.push_back(plain->page().facebookButton()->position());
    const engine::Vec2 privacyPlace = plain->page().aidsButton()->position();  // the row below the last
    host->OptionPopupClose(plain);

    for (int language = 0; language < kLanguageCount; ++language) {
        ex_cLanguage = static_cast<std::int8_t>(language);
        SCOPED_TRACE("language " + std::to_string(language));
        OptionPopup* agreed = open({true, [] {}});
        const OptionsPage& page = agreed->page();
        std::vector<engine::Rect> taken = {
            page.privacyButton()->worldBoundingBox(), page.title()->worldBoundingBox(),
            agreed->menu()->itemByTag(OptionPopup::kTagClose)->worldBoundingBox(),
            testsupport::labelWorldInk(*page.versionLabel())};
        for (std::size_t row = 0; row < std::size(kRows); ++row) {
            engine::MenuItemImage* button = agreed->menu()->itemByTag(kRows[row]);
            EXPECT_EQ(button->position(), places[row]) << "row " << kRows[row];
            taken.push_back(button->worldBoundingBox());
        }
        EXPECT_EQ(page.facebookButton()->position(), places.back());
        taken.push_back(page.facebookButton()->worldBoundingBox());
        EXPECT_EQ(page.privacyButton()->position(), privacyPlace);

        const engine::Rect aids = page.aidsButton()->worldBoundingBox();
        EXPECT_TRUE(testsupport::insideRect(aids, page.board()->worldBoundingBox()));
        for (const engine::Rect& other : taken) {
            EXPECT_FALSE(testsupport::rectsOverlap(aids, other))
                << testsupport::describeRect(aids) << " on " << testsupport::describeRect(other);
        }
        const engine::Rect caption = labelInk(*page.aidsCaption());  // in the picture's coordinates
        EXPECT_GE(caption.minX(), kIconEnd) << "over the icon: " << page.aidsCaption()->string();
        EXPECT_LE(caption.maxX(), page.aidsButton()->contentSize().width);
        host->OptionPopupClose(agreed);
    }
}

TEST_F(Options, ThePrivacyButtonOnlyForAPlayerWhoAgreed) {
    OptionPopup* withoutAgreement = open();
    EXPECT_EQ(withoutAgreement->page().privacyButton(), nullptr);
    EXPECT_EQ(withoutAgreement->menu()->itemByTag(OptionPopup::kTagPrivacy), nullptr);
    // The version --version prints, the project's own.
    EXPECT_EQ(withoutAgreement->page().versionLabel()->string(),
              std::string("ver : ") + ZENTAVO_PROJECT_VERSION);
    host->OptionPopupClose(withoutAgreement);
    host->reports.clear();

    int opened = 0;
    OptionPopup* agreed = open({true, [&opened] { ++opened; }});
    ASSERT_NE(agreed->page().privacyButton(), nullptr);
    tap(agreed->page().privacyButton());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(host->reports.empty()) << "the popup goes with the screen it is on";
}

TEST_F(Options, CloseReportsAndATouchOutsideChangesNothing) {
    OptionPopup* popup = open();
    tapAt({20.0f, 20.0f});  // below the board, off every button
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(host->ownPresses, 0);
    tap(popup->menu()->itemByTag(OptionPopup::kTagClose));
    EXPECT_EQ(host->reports, std::vector<std::string>{"OptionPopupClose"});
    EXPECT_EQ(host->held, nullptr);
}

}  // namespace
