#include <gtest/gtest.h>

#include "PopupHost.h"
#include "ScreenFixture.h"
#include "app/Localisation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "screens/MessagePopup.h"

namespace {

using testsupport::PopupHost;

class MessagePopups : public testsupport::PopupHostFixture {
protected:
    MessagePopup* open(int buttonSet, int message = kMessageFreeChipsReceived, int fontSize = 48) {
        auto popup = MessagePopup::create(host, buttonSet, message, fontSize);
        EXPECT_NE(popup, nullptr);
        MessagePopup* shown = host->open(std::move(popup));
        frames(1);
        return shown;
    }
};

// The design is 720 x 1280 from (0, 0): the buttons' row is at top - 1060 = 220 from the bottom.
struct TapCase {
    const char* name;
    int buttonSet;
    engine::Vec2 at;
    const char* report;  // null: nothing is reported and the popup stays
};

TEST_F(MessagePopups, EachButtonOfEachSetReportsWhatItSays) {
    const TapCase cases[] = {
        {"set 1: Close at the panel's upper right",
         MessagePopup::kButtonsCloseOk,
         {658, 620},
         "MessagePopupClose"},
        {"set 1: Ok in the middle", MessagePopup::kButtonsCloseOk, {360, 220}, "MessagePopupYes"},
        {"set 2: No on the left", MessagePopup::kButtonsYesNo, {208, 220}, "MessagePopupNo"},
        {"set 2: Yes on the right", MessagePopup::kButtonsYesNo, {510, 220}, "MessagePopupYes"},
        {"set 2: nothing in the middle", MessagePopup::kButtonsYesNo, {360, 220}, nullptr},
        {"set 3: Ok in the middle", MessagePopup::kButtonsOk, {360, 220}, "MessagePopupYes"},
        {"set 3: nothing where set 2 has No", MessagePopup::kButtonsOk, {208, 220}, nullptr},
        {"set 3: nothing where set 1 has Close", MessagePopup::kButtonsOk, {658, 620}, nullptr},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->reports.clear();
        MessagePopup* popup = open(c.buttonSet);
        audio.clear();
        tapAt(c.at);
        if (c.report) {
            EXPECT_EQ(host->reports, std::vector<std::string>{c.report});
            EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"sound/button.ogg"});
            EXPECT_EQ(host->held, nullptr);
            EXPECT_EQ(ex_cPopupType, 0);
        } else {
            EXPECT_TRUE(host->reports.empty());
            EXPECT_EQ(host->held, popup);
            host->removeChild(popup);
            host->held = nullptr;
        }
    }
}

TEST_F(MessagePopups, SetTwoPutsNoOnTheLeftAndYesOnTheRight) {
    MessagePopup* popup = open(MessagePopup::kButtonsYesNo, kMessageRatingRequest, 24);
    engine::MenuItemImage* yes = popup->menu()->itemByTag(MessagePopup::kTagYes);
    engine::MenuItemImage* no = popup->menu()->itemByTag(MessagePopup::kTagNo);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->normalImage(), "common/No.webp");
    EXPECT_EQ(yes->normalImage(), "common/Yes.webp");
    EXPECT_FLOAT_EQ(centreOf(no).x, 208.0f);
    EXPECT_FLOAT_EQ(centreOf(yes).x, 510.0f);
    EXPECT_FLOAT_EQ(centreOf(no).y, 220.0f);
    EXPECT_FLOAT_EQ(centreOf(yes).y, 220.0f);
}

TEST_F(MessagePopups, ShowsTheMessageOfTheCurrentLanguageAndChimes) {
    ex_cLanguage = 0;
    audio.clear();
    MessagePopup* popup = open(MessagePopup::kButtonsOk, kMessageNotEnoughBuyIn, 48);
    EXPECT_EQ(popup->text()->string(), ex_cLangDesc[0 * kMessagesPerLanguage + kMessageNotEnoughBuyIn]);
    EXPECT_FLOAT_EQ(popup->text()->fontSize(), 48.0f);
    EXPECT_EQ(popup->text()->localZOrder(), kZPopupText);
    EXPECT_EQ(popup->panel()->localZOrder(), kZPopup);
    EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"sound/popup.ogg"});
}

TEST_F(MessagePopups, UnknownButtonSetShowsNoButtons) {
    MessagePopup* popup = open(0);
    EXPECT_EQ(popup->menu(), nullptr);
    tapAt({360, 220});
    EXPECT_TRUE(host->reports.empty());
}

TEST_F(MessagePopups, ForwardingOperationsReportAsTheButtonsDo) {
    MessagePopup* popup = open(MessagePopup::kButtonsYesNo);
    popup->MessagePopupNo();
    EXPECT_EQ(host->reports, std::vector<std::string>{"MessagePopupNo"});
    EXPECT_EQ(host->held, nullptr);
}

TEST_F(MessagePopups, ATouchOutsideTheButtonsChangesNothing) {
    MessagePopup* popup = open(MessagePopup::kButtonsCloseOk);
    audio.clear();
    // On the panel, on the host's own (switched off) button, and in an empty corner.
    for (const engine::Vec2 at : {engine::Vec2{360, 380}, PopupHost::kOwnButtonAt, engine::Vec2{20, 20}}) {
        tapAt(at);
    }
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(host->ownPresses, 0);
    EXPECT_EQ(host->held, popup);
    EXPECT_EQ(ex_cPopupType, PopupHost::kKind);
    EXPECT_TRUE(host->backdrop->isVisible());
    EXPECT_TRUE(audio.playedEffects().empty());

    // Once the popup is gone the host's button works again.
    tap(popup->menu()->itemByTag(MessagePopup::kTagYes));
    tapAt(PopupHost::kOwnButtonAt);
    EXPECT_EQ(host->ownPresses, 1);
}

TEST_F(MessagePopups, HandlerDispatchesOnTheTagOfThePressedButton) {
    const struct {
        int tag;
        std::vector<std::string> reports;
    } cases[] = {
        {0, {"MessagePopupYes"}},   {1, {"MessagePopupNo"}},  {2, {}},
        {3, {"MessagePopupClose"}}, {4, {"MessagePopupYes"}}, {5, {}},
    };
    // Added beside the host's popup slot, so that no report removes it.
    MessagePopup* popup =
        host->addChild(MessagePopup::create(host, MessagePopup::kButtonsOk, 4, 48), kZPopup);
    auto pressed = engine::MenuItemImage::create("common/Ok.webp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        host->reports.clear();
        pressed->setTag(c.tag);
        popup->Callback_MessageMenu_Touched(pressed.get());
        EXPECT_EQ(host->reports, c.reports);
    }
}

}  // namespace
