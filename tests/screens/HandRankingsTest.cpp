// The hand rankings the desktop host shows for the rules page: reached from the options' Rules
// through the real desktop host, over the popup that asked, gone by its Close or the back key, and
// readable in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupHost.h"
#include "app/EditionTexts.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/DesktopHost.h"
#include "screens/HandRankingsLayer.h"
#include "screens/OptionPopup.h"

namespace {

// The options popup on the popup host, with the desktop's host (and its rules screen) in place of
// the recording one.
class HandRankings : public testsupport::PopupHostFixture {
protected:
    void SetUp() override {
        PopupHostFixture::SetUp();
        desktop.setRulesScreen(showHandRankings);
        host::setCurrentHost(&desktop);
        options = host->open(OptionPopup::create(host, {}));
        frames(1);
    }
    void TearDown() override {
        host::setCurrentHost(&hostCalls);
        PopupHostFixture::TearDown();
    }

    HandRankingsLayer* rankings() const {
        for (const auto& child : director.runningScene()->children()) {
            if (auto* layer = dynamic_cast<HandRankingsLayer*>(child.get())) {
                return layer;
            }
        }
        return nullptr;
    }
    void openFromOptions() {
        tap(options->menu()->itemByTag(OptionPopup::kTagRules));
        frames(1);
        ASSERT_NE(rankings(), nullptr);
    }

    std::vector<std::string> opened;
    host::DesktopHost desktop{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
    OptionPopup* options = nullptr;
};

TEST_F(HandRankings, TheOptionsRulesOpenItOfflineAndItsCloseOrTheBackKeyTakeItAway) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "Close");
        openFromOptions();
        EXPECT_TRUE(opened.empty()) << "no web page";
        // The options' own Close lies under it: the tap stops at the rankings.
        tapAt(centreOf(options->menu()->itemByTag(OptionPopup::kTagClose)));
        EXPECT_TRUE(host->reports.empty());
        if (byBackKey) {
            backKey();
        } else {
            tap(rankings()->closeButton());
        }
        frames(1);
        EXPECT_EQ(rankings(), nullptr);
        EXPECT_TRUE(host->reports.empty()) << "the options stay open";
        EXPECT_EQ(options->parent(), host);
    }
    tap(options->menu()->itemByTag(OptionPopup::kTagClose));  // the options take touches again
    EXPECT_EQ(host->reports, std::vector<std::string>{"OptionPopupClose"});
}

TEST_F(HandRankings, TenCategoriesWithFiveCardsEachAndNamesThatFitInEveryLanguage) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        ex_cLanguage = static_cast<std::int8_t>(language);
        auto layer = HandRankingsLayer::create();
        int cards = 0;
        for (const auto& child : layer->children()) {
            cards += dynamic_cast<engine::Sprite*>(child.get()) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(cards, 1 + 5 * kHandCategoryCount) << "the backdrop and five cards a row";
        float lastY = 1e9f;
        for (int row = 0; row < kHandCategoryCount; ++row) {
            const engine::Label* name = layer->nameLabel(row);
            EXPECT_EQ(name->string(), handCategoryName(row, language));
            const float width = name->contentSize().width * name->scale();
            const float height = name->contentSize().height * name->scale();
            EXPECT_LE(width, HandRankingsLayer::nameRoom() + 0.5f) << row;
            EXPECT_GE(height, 22.0f) << "shrunk too far to read: row " << row;
            EXPECT_LT(name->position().y, lastY) << "strongest first";
            EXPECT_GT(name->position().y, 60.0f) << "on the screen";
            lastY = name->position().y;
        }
        const engine::Label* title = layer->titleLabel();
        EXPECT_EQ(title->string(), handRankingsTitle(language));
        EXPECT_GE(title->contentSize().height * title->scale(), 30.0f);
    }
}

TEST(HandRankingsWithoutAScreen, NothingRunsSoThePageOpensInstead) { EXPECT_FALSE(showHandRankings(1)); }

}  // namespace
