#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PopupHost.h"
#include "ScreenFixture.h"
#include "app/AidSettings.h"
#include "app/AidTexts.h"
#include "app/PlayerState.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "screens/AidsPanel.h"
#include "screens/OptionPopup.h"

namespace {

constexpr const char* kId = "1234ABCD-0000-1111-2222-0123456789AB";

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The options with their aids page, on a settings file of the test's own.
class Aids : public testsupport::PopupHostFixture {
protected:
    void SetUp() override {
        PopupHostFixture::SetUp();
        (void)infoRead();
        std::memcpy(ex_szUuid, kId, std::strlen(kId) + 1);
        (void)engine::settings().loadFrom(settingsFile());
        reloadAidSettings();
    }
    void TearDown() override {
        reloadAidSettings();
        PopupHostFixture::TearDown();
    }
    [[nodiscard]] std::string settingsFile() const { return dir.file("settings.json"); }
    // The aids as a fresh start would read them from the file.
    [[nodiscard]] AidSettings saved() const {
        engine::KeyValueStore store(settingsFile());
        return AidSettings::load(store);
    }

    OptionPopup* open(PrivacyLink privacy = {}) {
        OptionPopup* shown = host->open(OptionPopup::create(host, std::move(privacy)));
        frames(1);
        return shown;
    }
    AidsPanel* openPanel(OptionPopup* popup) {
        tap(popup->page().aidsButton());
        EXPECT_NE(popup->aidsPanel(), nullptr);
        return popup->aidsPanel();
    }
};

TEST_F(Aids, TheMoreSettingsButtonSitsInTheListAndCoversNothingThePopupShows) {
    for (const bool privacy : {false, true}) {
        SCOPED_TRACE(privacy);
        OptionPopup* popup = open({privacy, [] {}});
        engine::MenuItemImage* aids = popup->page().aidsButton();
        ASSERT_NE(aids, nullptr);
        EXPECT_TRUE(aids->isShownOnScreen());
        EXPECT_EQ(popup->page().aidsCaption()->string(), aidText(AidText::MoreSettings));
        const engine::Rect box = aids->worldBoundingBox();
        std::vector<const engine::Node*> shown = {popup->page().versionLabel(), popup->page().userIdLabel()};
        for (const auto& item : popup->menu()->children()) {
            if (item.get() != aids && item->isVisible()) {
                shown.push_back(item.get());
            }
        }
        EXPECT_GE(shown.size(), privacy ? 9u : 8u);
        for (const engine::Node* other : shown) {
            EXPECT_FALSE(overlap(box, other->worldBoundingBox())) << other->tag();
        }
        host->OptionPopupClose(popup);
        frames(1);
    }
}

TEST_F(Aids, ThePageShowsTheAidsAsTheyAreAndEveryPressIsSavedAtOnce) {
    AidSettings start;
    start.fourColourDeck = true;
    start.speed = AidSettings::Speed::Double;
    setAidSettings(start);
    OptionPopup* popup = open();
    AidsPanel* panel = openPanel(popup);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(popup->menu()->isShownOnScreen()) << "the first page is turned";
    EXPECT_FALSE(panel->switchShowsOn(AidsPanel::Switch::HandHelper));
    EXPECT_TRUE(panel->switchShowsOn(AidsPanel::Switch::FourColourDeck));
    EXPECT_FALSE(panel->switchShowsOn(AidsPanel::Switch::MisclickGuard));
    EXPECT_EQ(panel->speedShown(), AidSettings::Speed::Double);

    struct Press {
        const char* name;
        engine::MenuItemImage* (*button)(AidsPanel&);
        void (*change)(AidSettings&);
    };
    const Press presses[] = {
        {"hand helper on", [](AidsPanel& p) { return p.switchButton(AidsPanel::Switch::HandHelper); },
         [](AidSettings& a) { a.handHelper = true; }},
        {"four colours off", [](AidsPanel& p) { return p.switchButton(AidsPanel::Switch::FourColourDeck); },
         [](AidSettings& a) { a.fourColourDeck = false; }},
        {"guard on", [](AidsPanel& p) { return p.switchButton(AidsPanel::Switch::MisclickGuard); },
         [](AidSettings& a) { a.misclickGuard = true; }},
        {"3x", [](AidsPanel& p) { return p.speedButton(AidSettings::Speed::Triple); },
         [](AidSettings& a) { a.speed = AidSettings::Speed::Triple; }},
        {"1.5x", [](AidsPanel& p) { return p.speedButton(AidSettings::Speed::OneAndHalf); },
         [](AidSettings& a) { a.speed = AidSettings::Speed::OneAndHalf; }},
        {"1.5x again", [](AidsPanel& p) { return p.speedButton(AidSettings::Speed::OneAndHalf); },
         [](AidSettings&) {}},
        {"guard off", [](AidsPanel& p) { return p.switchButton(AidsPanel::Switch::MisclickGuard); },
         [](AidSettings& a) { a.misclickGuard = false; }},
        {"sharp opponents on", [](AidsPanel& p) { return p.switchButton(AidsPanel::Switch::SharpOpponents); },
         [](AidSettings& a) { a.sharpOpponents = true; }},
    };
    AidSettings expected = start;
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        tap(press.button(*panel));
        press.change(expected);
        EXPECT_EQ(aidSettings(), expected);
        EXPECT_EQ(saved(), expected) << "in the file at once";
        EXPECT_EQ(panel->switchShowsOn(AidsPanel::Switch::HandHelper), expected.handHelper);
        EXPECT_EQ(panel->switchShowsOn(AidsPanel::Switch::FourColourDeck), expected.fourColourDeck);
        EXPECT_EQ(panel->switchShowsOn(AidsPanel::Switch::MisclickGuard), expected.misclickGuard);
        EXPECT_EQ(panel->switchShowsOn(AidsPanel::Switch::SharpOpponents), expected.sharpOpponents);
        EXPECT_EQ(panel->opponentsName()->string(),
                  expected.sharpOpponents ? "Opponents: Sharp" : "Opponents: Classic");
        EXPECT_EQ(panel->speedShown(), expected.speed);
    }
    EXPECT_TRUE(host->reports.empty()) << "the popup stays open";

    // Opened again, the page shows what was saved.
    ASSERT_TRUE(popup->closeAidsPanel());
    frames(1);
    AidsPanel* again = openPanel(popup);
    EXPECT_EQ(again->speedShown(), AidSettings::Speed::OneAndHalf);
    EXPECT_TRUE(again->switchShowsOn(AidsPanel::Switch::HandHelper));
}

TEST_F(Aids, BackAndCloseTurnThePageBackAndOnlyThenTheOptionsClose) {
    OptionPopup* popup = open();
    openPanel(popup);
    popup->back();
    frames(1);
    EXPECT_EQ(popup->aidsPanel(), nullptr);
    EXPECT_TRUE(popup->menu()->isShownOnScreen());
    EXPECT_TRUE(popup->menu()->isEnabled());
    EXPECT_TRUE(host->reports.empty());

    AidsPanel* panel = openPanel(popup);
    tap(panel->closeButton());
    EXPECT_EQ(popup->aidsPanel(), nullptr);
    EXPECT_TRUE(popup->page().aidsButton()->isShownOnScreen());
    EXPECT_TRUE(host->reports.empty());

    popup->back();
    EXPECT_EQ(host->reports, std::vector<std::string>{"OptionPopupClose"});
}

TEST_F(Aids, TheFirstPagesButtonsTakeNoTouchUnderThePage) {
    OptionPopup* popup = open();
    openPanel(popup);
    const std::int8_t sound = ex_cInfo[kInfoSound];
    tap(popup->page().soundOnButton()->isVisible() ? popup->page().soundOnButton()
                                                   : popup->page().soundOffButton());
    tap(popup->menu()->itemByTag(OptionPopup::kTagUserId));
    EXPECT_EQ(ex_cInfo[kInfoSound], sound);
    EXPECT_TRUE(host->reports.empty());
    EXPECT_NE(popup->aidsPanel(), nullptr);
}

TEST_F(Aids, EveryLanguageWritesItsOwnTexts) {
    for (const int language : {0, 1, 8, 11}) {
        SCOPED_TRACE(language);
        ex_cLanguage = static_cast<std::int8_t>(language);
        OptionPopup* popup = open();
        EXPECT_EQ(popup->page().aidsCaption()->string(), aidTextIn(language, AidText::MoreSettings));
        AidsPanel* panel = openPanel(popup);
        EXPECT_EQ(panel->keysText()->string(), aidTextIn(language, AidText::KeyboardHelp));
        host->OptionPopupClose(popup);
        frames(1);
    }
}

// The second tab: one switch over every table control, a switch each, the turn clock; each press
// saved at once, the first tab's aids kept, and nothing of one tab taking a touch under the other.
TEST_F(Aids, TheTableControlsTabTurnsThemOnTogetherOrOneByOneAndKeepsTheOtherAids) {
    using Switch = TableControlsGroup::Switch;
    AidSettings start;
    start.handHelper = true;
    setAidSettings(start);
    OptionPopup* popup = open();
    AidsPanel* panel = openPanel(popup);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->showsTableControls()) << "the page opens on the aids";
    EXPECT_FALSE(panel->tableControls().menu()->isShownOnScreen());
    tap(panel->tab(AidsPanel::kTagTableTab));
    ASSERT_TRUE(panel->showsTableControls());
    TableControlsGroup& group = panel->tableControls();
    EXPECT_FALSE(panel->switchButton(AidsPanel::Switch::HandHelper)->isShownOnScreen());
    for (int s = 0; s < TableControlsGroup::kSwitchCount; ++s) {
        EXPECT_FALSE(group.switchShowsOn(static_cast<Switch>(s))) << s;
    }
    EXPECT_EQ(group.clockShown(), AidSettings::TurnClock::Book);

    tap(group.switchButton(Switch::All));
    AidSettings expected = start;
    expected.setAllTableControls(true);
    EXPECT_EQ(saved(), expected) << "every control on, the hand helper kept";
    for (int s = 0; s < TableControlsGroup::kSwitchCount; ++s) {
        EXPECT_TRUE(group.switchShowsOn(static_cast<Switch>(s))) << s;
    }
    EXPECT_EQ(group.clockShown(), AidSettings::TurnClock::Thirty);

    tap(group.switchButton(Switch::PotOdds));
    expected.table.potOdds = false;
    EXPECT_EQ(saved(), expected);
    EXPECT_FALSE(group.switchShowsOn(Switch::All)) << "one off: no longer all";
    tap(group.clockButton(AidSettings::TurnClock::Twenty));
    expected.table.turnClock = AidSettings::TurnClock::Twenty;
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(group.clockShown(), AidSettings::TurnClock::Twenty);

    // Back on the first tab, an aid's press keeps what the second tab saved.
    tap(panel->tab(AidsPanel::kTagAidsTab));
    EXPECT_FALSE(group.menu()->isShownOnScreen());
    tap(panel->switchButton(AidsPanel::Switch::MisclickGuard));
    expected.misclickGuard = true;
    EXPECT_EQ(saved(), expected);

    tap(panel->tab(AidsPanel::kTagTableTab));
    tap(group.switchButton(Switch::All));
    expected.setAllTableControls(true);
    EXPECT_EQ(saved(), expected);
    tap(group.switchButton(Switch::All));
    expected.setAllTableControls(false);
    EXPECT_EQ(saved(), expected) << "the switch off is the book's table";
}

TEST_F(Aids, TheTableControlsRowsStandInTheWellApartInEveryLanguage) {
    using Switch = TableControlsGroup::Switch;
    for (const int language : {0, 1, 8, 11, 14}) {
        SCOPED_TRACE(language);
        ex_cLanguage = static_cast<std::int8_t>(language);
        OptionPopup* popup = open();
        AidsPanel* panel = openPanel(popup);
        tap(panel->tab(AidsPanel::kTagTableTab));
        TableControlsGroup& group = panel->tableControls();
        std::vector<engine::Rect> boxes;
        for (int s = 0; s < TableControlsGroup::kSwitchCount; ++s) {
            boxes.push_back(group.switchButton(static_cast<Switch>(s))->worldBoundingBox());
        }
        for (const auto turnClock :
             {AidSettings::TurnClock::Book, AidSettings::TurnClock::Twenty, AidSettings::TurnClock::Thirty}) {
            boxes.push_back(group.clockButton(turnClock)->worldBoundingBox());
        }
        boxes.push_back(panel->tab(AidsPanel::kTagAidsTab)->worldBoundingBox());
        boxes.push_back(panel->tab(AidsPanel::kTagTableTab)->worldBoundingBox());
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                EXPECT_FALSE(overlap(boxes[a], boxes[b])) << a << " and " << b;
            }
        }
        for (const auto& child : group.children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
                const engine::Rect ink = label->worldBoundingBox();
                for (const engine::Rect& button : boxes) {
                    EXPECT_FALSE(overlap(ink, button)) << label->string();
                }
            }
        }
        host->OptionPopupClose(popup);
        frames(1);
    }
}

}  // namespace
