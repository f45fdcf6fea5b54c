#include <gtest/gtest.h>

#include <memory>

#include "PlayerStateFixture.h"
#include "app/PlayerState.h"
#include "app/SaveTroubleTexts.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "ui/SaveFailureNotice.h"

namespace {

// A screen with one button where the notice comes, on a director stepped by hand.
class NoticeOverAScreen : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAssetRoot(ZENTAVO_TEST_ASSET_ROOT);
        auto scene = engine::Scene::create();
        screen = scene.get();
        auto menu = engine::Menu::create();
        menu->setPosition(0, 0);
        button = menu->addItem(engine::MenuItemImage::create("aids/ButtonGreen.webp"));
        button->setPosition(360, 1280 - 300);
        menu->setCallback([this](engine::MenuItemImage*) { ++presses; });
        (void)screen->addChild(std::move(menu));
        director.runScene(std::move(scene));
    }
    void TearDown() override {
        engine::setAssetRoot("");
        PlayerStateFixture::TearDown();
    }

    [[nodiscard]] SaveFailureNotice* notice() const {
        for (const auto& child : screen->children()) {
            if (auto* shown = dynamic_cast<SaveFailureNotice*>(child.get())) {
                return shown;
            }
        }
        return nullptr;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            director.step(1.0 / 60.0);
        }
    }
    void tap(engine::Vec2 at) {
        for (const auto type : {engine::InputEvent::Type::TouchBegan, engine::InputEvent::Type::TouchEnded}) {
            engine::InputEvent event;
            event.type = type;
            event.location = at;
            director.queueInput(event);
            seconds(1.0 / 60.0);
        }
    }

    engine::Director director;
    engine::Scene* screen = nullptr;
    engine::MenuItemImage* button = nullptr;
    int presses = 0;
};

TEST_F(NoticeOverAScreen, ShowsInThePlayersLanguageOverTheScreenThenFadesAndGoes) {
    ex_cLanguage = 11;  // Thai
    ASSERT_TRUE(showSaveFailureNotice());
    SaveFailureNotice* shown = notice();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text()->string(), saveTroubleTextIn(11, SaveTroubleText::SaveFailed));
    // The band runs past both sides of the screen, and the text sits inside it.
    const engine::Rect band = shown->children().front()->worldBoundingBox();
    const engine::Rect text = shown->text()->worldBoundingBox();
    EXPECT_LE(band.origin.x, 0.0f);
    EXPECT_GE(band.origin.x + band.size.width, 720.0f);
    EXPECT_LT(band.origin.y, text.origin.y);
    EXPECT_GT(band.origin.y + band.size.height, text.origin.y + text.size.height);

    // Play goes on under it: a button beneath takes its tap.
    tap(button->worldBoundingBox().origin + engine::Vec2{10, 10});
    EXPECT_EQ(presses, 1);

    seconds(SaveFailureNotice::kShownSeconds - 0.2);
    ASSERT_EQ(notice(), shown);
    EXPECT_EQ(shown->displayedOpacity(), 255);
    seconds(0.2 + SaveFailureNotice::kFadeSeconds / 2);
    ASSERT_EQ(notice(), shown);
    EXPECT_LT(shown->displayedOpacity(), 200);
    EXPECT_GT(shown->displayedOpacity(), 50);
    seconds(SaveFailureNotice::kFadeSeconds);
    EXPECT_EQ(notice(), nullptr);
}

TEST(SaveFailureNotice, WithoutARunningScreenThereIsNothingToShowItOn) {
    EXPECT_FALSE(showSaveFailureNotice());
    engine::Director director;
    EXPECT_FALSE(showSaveFailureNotice());
}

}  // namespace
