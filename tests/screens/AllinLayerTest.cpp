#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "TempDir.h"
#include "app/FreeChips.h"
#include "app/HostEvents.h"
#include "app/Localisation.h"
#include "app/NativeEntry.h"
#include "app/PlayerState.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TaskQueue.h"
#include "screens/AllinLayer.h"
#include "screens/EventPopup.h"
#include "screens/ShopPanel.h"

namespace {

// The money file's eight bytes for a bankroll: little-endian, as the save format fixes them.
std::vector<unsigned char> moneyBytes(std::int64_t bankroll) {
    std::vector<unsigned char> bytes;
    const auto bits = static_cast<std::uint64_t>(bankroll);
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    return bytes;
}

// The out-of-chips screen on a headless director, tapped like a person taps it. Its way back
// leads to a plain scene and is counted.
class OutOfChips : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        (void)infoRead();  // no files yet: this only names them
        (void)moneyInfoRead();
        engine::mainThreadTasks().clear();
    }
    void TearDown() override {
        engine::mainThreadTasks().clear();
        ScreenFixture::TearDown();
    }

    void show() {
        AllinServices services;
        services.nextScreen = [this] {
            ++lobbiesBuilt;
            auto scene = engine::Scene::create();
            scene->setScreenName("MainLayer");
            return scene;
        };
        std::unique_ptr<engine::Scene> scene = AllinLayer::createScene(std::move(services));
        screen = dynamic_cast<AllinLayer*>(scene->children().front().get());
        ASSERT_NE(screen, nullptr);
        director.runScene(std::move(scene));
        frames(1);
    }
    [[nodiscard]] std::string running() const { return director.runningScene()->screenName(); }
    engine::MenuItemImage* button(int tag) const { return screen->front().mainMenu()->itemByTag(tag); }
    [[nodiscard]] std::vector<std::int32_t> charges() const {
        std::vector<std::int32_t> packs;
        for (const host::HostCall& call : hostCalls.callsNamed("doCharge")) {
            packs.push_back(std::get<std::int32_t>(call.arguments.at(0)));
        }
        return packs;
    }
    [[nodiscard]] static std::vector<unsigned char> savedMoney() {
        return testsupport::fileBytes(g_strMoneyInfoName);
    }
    [[nodiscard]] bool offerShown() const {
        for (const auto& child : screen->children()) {
            if (dynamic_cast<EventPopup*>(child.get()) != nullptr) {
                return true;
            }
        }
        return false;
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    AllinLayer* screen = nullptr;
    int lobbiesBuilt = 0;
};

TEST_F(OutOfChips, OpensWithItsStingAndResetsTheLobbySlider) {
    ex_cInfo[kInfoStakePosition] = 70;
    show();
    EXPECT_EQ(effectCount("sound/all_in.ogg"), 1u);
    EXPECT_EQ(screen->front().description()->string(), languageMessage(kMessageNotEnoughChips));
    const std::vector<unsigned char> info = testsupport::fileBytes(g_strInfoName);
    ASSERT_EQ(info.size(), 8u);
    EXPECT_EQ(info[kInfoStakePosition], 10);
    EXPECT_FALSE(screen->popups().shop().isShown());
    EXPECT_FALSE(screen->popups().backdrop()->isVisible());
    EXPECT_TRUE(screen->front().mainMenu()->isEnabled());
}

// Free chips bring the bankroll up to 1000 and never down: a purchase the store credited while the
// screen was up is kept whole. The grade follows the bankroll.
TEST_F(OutOfChips, FreeChipsBringTheBankrollUpToAThousandOnceAndTheLobbyFollowsASecondLater) {
    struct Case {
        const char* name;
        std::int64_t before;
        std::int8_t gradeBefore;
        std::int64_t after;
        std::int8_t grade;
    };
    const Case cases[] = {
        {"nothing left", 0, 1, 1000, 0},
        {"below the lowest buy-in", 19, 0, 1000, 0},
        {"in debt", -40, 2, 1000, 0},
        {"a purchase landed first", 1000000, 0, 1000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ex_lMyMoney = c.before;
        ex_cInfo[kInfoGrade] = c.gradeBefore;
        ex_bFreeCharge = 0;
        hostCalls.clear();
        lobbiesBuilt = 0;
        show();
        tap(button(AllinLayer::kTagFree));
        EXPECT_EQ(ex_lMyMoney, c.after);
        EXPECT_EQ(savedMoney(), moneyBytes(c.after));
        EXPECT_EQ(ex_cInfo[kInfoGrade], c.grade);
        EXPECT_EQ(testsupport::fileBytes(g_strInfoName).at(kInfoGrade), c.grade);
        EXPECT_EQ(ex_bFreeCharge, 1);
        EXPECT_EQ(hostCalls.callsNamed("doRewardAdOn").size(), 1u);
        EXPECT_FALSE(screen->front().mainMenu()->isEnabled());
        seconds(0.9);
        EXPECT_EQ(running(), "AllinLayer");
        seconds(0.2);
        EXPECT_EQ(running(), "MainLayer");
        EXPECT_EQ(lobbiesBuilt, 1);
    }
}

// However the player presses on, the chips come once and the lobby is built once.
TEST_F(OutOfChips, FreeChipsAreGrantedOncePerVisit) {
    enum class Way { DoubleTapInOneFrame, TapDuringTheWait, BackKeyInBetween, HandlerTwice };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"a double tap in one frame", Way::DoubleTapInOneFrame},
        {"a tap during the wait", Way::TapDuringTheWait},
        {"the back key in between", Way::BackKeyInBetween},
        {"Free straight from the handler twice", Way::HandlerTwice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ex_lMyMoney = 5;
        hostCalls.clear();
        lobbiesBuilt = 0;
        show();
        engine::MenuItemImage* free = button(AllinLayer::kTagFree);
        switch (c.way) {
            case Way::DoubleTapInOneFrame:
                queueTap(centreOf(free));
                queueTap(centreOf(free));
                frames(1);
                break;
            case Way::TapDuringTheWait:
                tap(free);
                seconds(0.5);
                tap(free);
                break;
            case Way::BackKeyInBetween:
                tap(free);
                backKey();
                tap(free);
                break;
            case Way::HandlerTwice:
                screen->Callback_AllinMenu_Touched(free);
                screen->Callback_AllinMenu_Touched(free);
                break;
        }
        // The rewarded advertisement pays while the screen waits; a second grant must not undo it.
        setMoneyRewardAd(1000);
        frames(2);
        ASSERT_EQ(running(), "AllinLayer");
        tap(free);
        EXPECT_EQ(ex_lMyMoney, 2000);
        EXPECT_EQ(savedMoney(), moneyBytes(2000));
        EXPECT_EQ(hostCalls.callsNamed("doRewardAdOn").size(), 1u);
        seconds(3);
        EXPECT_EQ(running(), "MainLayer");
        EXPECT_EQ(lobbiesBuilt, 1);
    }
}

TEST_F(OutOfChips, ShopBuyAsksForThePackHidesTheShopAndReturnsOnceWithTheMenuOff) {
    for (int row = 0; row < kShopRows; ++row) {
        SCOPED_TRACE(row);
        hostCalls.clear();
        lobbiesBuilt = 0;
        show();
        audio.clear();
        tap(button(AllinLayer::kTagShop));
        ASSERT_TRUE(screen->popups().shopOpen());
        EXPECT_TRUE(screen->popups().shop().isShown());
        EXPECT_TRUE(screen->popups().backdrop()->isVisible());
        tap(screen->popups().shop().buyButtons[static_cast<std::size_t>(row)]);
        EXPECT_EQ(charges(), std::vector<std::int32_t>{row});
        EXPECT_FALSE(screen->popups().shopOpen());
        EXPECT_FALSE(screen->popups().shop().isShown());
        EXPECT_FALSE(screen->popups().backdrop()->isVisible());
        // The lobby is on its way: nothing opens and no free chips are given meanwhile.
        EXPECT_FALSE(screen->front().mainMenu()->isEnabled());
        const std::int64_t bankroll = ex_lMyMoney;
        tap(button(AllinLayer::kTagFree));
        tap(button(AllinLayer::kTagEvent));
        EXPECT_EQ(ex_lMyMoney, bankroll);
        EXPECT_FALSE(offerShown());
        // The built-in shop is silent; only the main buttons click.
        EXPECT_EQ(effectCount("sound/button.ogg"), 1u);
        seconds(1.1);
        EXPECT_EQ(running(), "MainLayer");
        seconds(2);
        EXPECT_EQ(lobbiesBuilt, 1);
    }
}

TEST_F(OutOfChips, ShopCloseOnlyHidesTheShop) {
    show();
    tap(button(AllinLayer::kTagShop));
    tap(screen->popups().shop().closeButton);
    EXPECT_FALSE(screen->popups().shopOpen());
    EXPECT_FALSE(screen->popups().shop().isShown());
    EXPECT_TRUE(screen->front().mainMenu()->isEnabled());
    EXPECT_FALSE(screen->popups().backdrop()->isVisible());
    EXPECT_TRUE(charges().empty());
    seconds(2);
    EXPECT_EQ(running(), "AllinLayer");
}

TEST_F(OutOfChips, OfferBuySellsPackFiveAndReturnsOnceOfferCloseStays) {
    show();
    tap(button(AllinLayer::kTagEvent));
    ASSERT_TRUE(screen->popups().offerOpen());
    ASSERT_NE(screen->popups().offer(), nullptr);
    EXPECT_FALSE(screen->front().mainMenu()->isEnabled());
    tap(screen->popups().offer()->closeButton());
    EXPECT_FALSE(offerShown());
    EXPECT_TRUE(screen->front().mainMenu()->isEnabled());
    EXPECT_FALSE(screen->popups().backdrop()->isVisible());
    seconds(2);
    EXPECT_EQ(running(), "AllinLayer");

    tap(button(AllinLayer::kTagEvent));
    tap(screen->popups().offer()->buyButton());
    EXPECT_EQ(charges(), std::vector<std::int32_t>{5});
    EXPECT_FALSE(offerShown());
    EXPECT_FALSE(screen->front().mainMenu()->isEnabled());
    seconds(1.1);
    EXPECT_EQ(running(), "MainLayer");
    EXPECT_EQ(lobbiesBuilt, 1);
}

TEST_F(OutOfChips, BackKeyClosesWhatIsOpenAndBlinksTheDescriptionOnce) {
    show();
    backKey();
    EXPECT_TRUE(screen->front().descriptionBlinking());
    EXPECT_EQ(screen->front().description()->runningActionCount(), 1);
    backKey();  // during the blink: no second blink
    EXPECT_EQ(screen->front().description()->runningActionCount(), 1);
    seconds(2.1);
    EXPECT_FALSE(screen->front().descriptionBlinking());
    EXPECT_TRUE(screen->front().description()->isVisible());
    EXPECT_EQ(running(), "AllinLayer");

    tap(button(AllinLayer::kTagShop));
    backKey();
    EXPECT_FALSE(screen->popups().shopOpen());
    EXPECT_FALSE(screen->popups().shop().isShown());
    EXPECT_TRUE(screen->front().mainMenu()->isEnabled());

    tap(button(AllinLayer::kTagEvent));
    backKey();
    EXPECT_FALSE(offerShown());
    EXPECT_FALSE(screen->popups().offerOpen());
    EXPECT_EQ(screen->popups().offer(), nullptr);
    EXPECT_TRUE(screen->front().mainMenu()->isEnabled());
    EXPECT_FALSE(screen->popups().backdrop()->isVisible());
    seconds(3);
    EXPECT_EQ(running(), "AllinLayer");
    EXPECT_TRUE(charges().empty());
}

// The back key clears the offer's flag before the offer reports; the screen still knows the offer
// by the popup it holds. A report from any other offer leaves everything as it is.
TEST_F(OutOfChips, TheOfferIsKnownByThePopupHeldNotByItsFlag) {
    show();
    tap(button(AllinLayer::kTagEvent));
    EventPopup* held = screen->popups().offer();
    ASSERT_NE(held, nullptr);
    std::unique_ptr<EventPopup> stranger = EventPopup::create(screen);
    screen->EventPopupClose(stranger.get());
    screen->EventBuyMoney(stranger.get());
    screen->EventPopupClose(nullptr);
    EXPECT_EQ(screen->popups().offer(), held);
    EXPECT_TRUE(offerShown());
    EXPECT_FALSE(screen->front().mainMenu()->isEnabled());
    EXPECT_TRUE(screen->popups().backdrop()->isVisible());
    EXPECT_FALSE(screen->returnScheduled());

    backKey();
    EXPECT_FALSE(offerShown());
    EXPECT_TRUE(screen->front().mainMenu()->isEnabled());
}

// The chips of a purchase come through the host's news, not through the popup: one that lands
// after the offer and the screen are gone still reaches the bankroll, once.
TEST_F(OutOfChips, APurchaseReportedAfterTheScreenIsGoneLandsOnce) {
    ex_lMyMoney = 7;
    (void)moneyInfoWrite();
    show();
    tap(button(AllinLayer::kTagEvent));
    tap(screen->popups().offer()->buyButton());
    seconds(1.1);
    ASSERT_EQ(running(), "MainLayer");
    NativeEntryReplies replies;
    replies.setMoneyCharge(2000000);  // as the host calls it, from its own side
    EXPECT_EQ(ex_lMyMoney, 7);        // applied on the main thread, at the next frame
    frames(3);
    EXPECT_EQ(ex_lMyMoney, 2000007);
    EXPECT_EQ(savedMoney(), moneyBytes(2000007));
    EXPECT_EQ(ex_cCharge, 1);  // for the lobby's next tick
}

}  // namespace
