// Every popup's text and every button's caption, in each of the sixteen languages, inside the box
// the layout gives it: a caption on its button's face, a text on its panel and clear of the
// buttons. Read off the labels' ink as laid out, on the real pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InkRects.h"
#include "PopupHost.h"
#include "ScreenFixture.h"
#include "app/AidTexts.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/AidsPanel.h"
#include "screens/EventPopup.h"
#include "screens/FinishPopup.h"
#include "screens/MessagePopup.h"
#include "screens/OptionPopup.h"
#include "ui/LabelFit.h"
#include "ui/QuestionPopup.h"

namespace {

using testsupport::describeRect;
using testsupport::insideRect;
using testsupport::labelWorldInk;
using testsupport::rectsOverlap;

void collect(engine::Node& node, std::vector<engine::Label*>& labels,
             std::vector<engine::MenuItemImage*>& buttons, std::vector<engine::Sprite*>& sprites) {
    if (!node.isVisible()) {
        return;
    }
    if (auto* label = dynamic_cast<engine::Label*>(&node); label != nullptr && !label->string().empty()) {
        labels.push_back(label);
    }
    if (auto* button = dynamic_cast<engine::MenuItemImage*>(&node)) {
        buttons.push_back(button);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
        sprites.push_back(sprite);
    }
    for (const auto& child : node.children()) {
        collect(*child, labels, buttons, sprites);
    }
}

// A caption (a label on a button, or one whose centre lies on a button) keeps to that button's
// face; any other text keeps to the popup's panel (its largest picture on the screen) and off
// every button.
void expectEveryTextInItsBox(engine::Node& popup) {
    std::vector<engine::Label*> labels;
    std::vector<engine::MenuItemImage*> buttons;
    std::vector<engine::Sprite*> sprites;
    collect(popup, labels, buttons, sprites);
    ASSERT_FALSE(labels.empty());
    const engine::Rect screen{0.0f, 0.0f, 720.0f, 1280.0f};
    engine::Rect panel;
    for (engine::Sprite* sprite : sprites) {
        const engine::Rect box = sprite->worldBoundingBox();
        if (insideRect(box, screen) &&
            box.size.width * box.size.height > panel.size.width * panel.size.height) {
            panel = box;
        }
    }
    for (engine::Label* label : labels) {
        const engine::Rect ink = labelWorldInk(*label);
        const engine::Vec2 centre{ink.minX() + ink.size.width / 2, ink.minY() + ink.size.height / 2};
        engine::MenuItemImage* under = nullptr;
        for (engine::MenuItemImage* button : buttons) {
            if (button->worldBoundingBox().contains(centre)) {
                under = button;
            }
        }
        SCOPED_TRACE("\"" + label->string() + "\" ink " + describeRect(ink));
        if (under != nullptr) {
            EXPECT_TRUE(insideRect(ink, under->worldBoundingBox()))
                << "runs off its button " << describeRect(under->worldBoundingBox());
            continue;
        }
        EXPECT_TRUE(insideRect(ink, panel)) << "runs off its panel " << describeRect(panel);
        for (engine::MenuItemImage* button : buttons) {
            EXPECT_FALSE(rectsOverlap(ink, button->worldBoundingBox()))
                << "runs over a button " << describeRect(button->worldBoundingBox());
        }
    }
}

class TextFit : public testsupport::PopupHostFixture {};

TEST_F(TextFit, EveryPopupTextAndCaptionFitsItsBoxInEveryLanguage) {
    using Build = std::function<std::unique_ptr<engine::Node>(testsupport::PopupHost*)>;
    const std::vector<std::pair<const char*, Build>> popups = {
        {"free chips received",
         [](auto* popupHost) {
             return MessagePopup::create(popupHost, MessagePopup::kButtonsOk, kMessageFreeChipsReceived, 48);
         }},
        {"not enough buy-in",
         [](auto* popupHost) {
             return MessagePopup::create(popupHost, MessagePopup::kButtonsOk, kMessageNotEnoughBuyIn, 48);
         }},
        {"rating request",
         [](auto* popupHost) {
             return MessagePopup::create(popupHost, MessagePopup::kButtonsYesNo, kMessageRatingRequest, 24);
         }},
        {"statistics reset",
         [](auto* popupHost) {
             return MessagePopup::createWithText(popupHost, MessagePopup::kButtonsYesNo,
                                                 statsText(StatsText::ResetQuestion), 32);
         }},
        {"quit question", [](auto* popupHost) { return FinishPopup::create(popupHost); }},
        {"special offer", [](auto* popupHost) { return EventPopup::create(popupHost); }},
        {"options", [](auto* popupHost) { return OptionPopup::create(popupHost); }},
        {"options with privacy",
         [](auto* popupHost) {
             return OptionPopup::create(popupHost, {true, [] {}});
         }},
        {"more settings", [](auto*) { return AidsPanel::create([] {}); }},
        {"check instead",
         [](auto*) {
             return QuestionPopup::create(aidText(AidText::CheckInstead), aidText(AidText::CheckButton),
                                          aidText(AidText::FoldAnyway), [](bool) {});
         }},
        {"all-in question",
         [](auto*) {
             return QuestionPopup::create(aidTextWith(AidText::AllInQuestion, "123,456,789,012"),
                                          aidText(AidText::Confirm), aidText(AidText::Cancel), [](bool) {});
         }},
    };
    for (int language = 0; language < kLanguageCount; ++language) {
        ex_cLanguage = static_cast<std::int8_t>(language);
        for (const auto& [name, build] : popups) {
            SCOPED_TRACE(std::string(name) + ", language " + std::to_string(language));
            std::unique_ptr<engine::Node> built = build(host);
            ASSERT_NE(built, nullptr);
            engine::Node* popup = host->addChild(std::move(built), kZPopup);
            frames(1);
            expectEveryTextInItsBox(*popup);
            host->removeChild(popup, true);
            frames(1);
        }
    }
}

// The free-chips message ran past both screen edges in German and French: now it wraps on the
// panel, at the size asked for where it can.
TEST_F(TextFit, ALongMessageWrapsOnItsPanelBeforeItShrinks) {
    for (const int language : {8, 7}) {  // German, French
        ex_cLanguage = static_cast<std::int8_t>(language);
        SCOPED_TRACE(languageMessage(kMessageFreeChipsReceived));
        MessagePopup* popup =
            host->open(MessagePopup::create(host, MessagePopup::kButtonsOk, kMessageFreeChipsReceived, 48));
        frames(1);
        const engine::Label* text = popup->text();
        EXPECT_GT(text->fontSize(), kSmallestLegibleFont) << "two lines leave it large";
        EXPECT_GT(text->textSize().height, 1.5f * text->fontSize()) << "on two lines";
        EXPECT_TRUE(insideRect(labelWorldInk(*text), popup->panel()->worldBoundingBox()));
        host->removeChild(popup, true);
        frames(1);
    }
}

// The offer's message between the panel picture's title and its chip stack, in every language (it
// touched the chips in Korean): read off the picture, where it is not the dark ground.
TEST_F(TextFit, TheOfferMessageKeepsClearOfThePanelsTitleAndChips) {
    constexpr float kClear = 8.0f;
    auto bright = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] > 3 * 100; };
    for (int language = 0; language < kLanguageCount; ++language) {
        ex_cLanguage = static_cast<std::int8_t>(language);
        SCOPED_TRACE(languageMessage(kMessageSpecialOffer));
        EventPopup* offer = host->open(EventPopup::create(host));
        frames(1);
        // Inside the frame (x 140-499 of 640): rows 0-199 hold the title, rows 200-399 the chips' top.
        const std::optional<engine::Rect> title =
            testsupport::pictureInk(*offer->panel(), bright, {140, 30, 360, 170});
        const std::optional<engine::Rect> chips =
            testsupport::pictureInk(*offer->panel(), bright, {140, 200, 360, 200});
        ASSERT_TRUE(title && chips);
        const engine::Rect ink = labelWorldInk(*offer->message());
        EXPECT_LE(ink.maxY(), title->minY() - kClear)
            << describeRect(ink) << " under the title " << describeRect(*title);
        EXPECT_GE(ink.minY(), chips->maxY() + kClear)
            << describeRect(ink) << " over the chips " << describeRect(*chips);
        EXPECT_TRUE(insideRect(ink, offer->panel()->worldBoundingBox()));
        host->removeChild(offer, true);
        frames(1);
    }
}

}  // namespace
