#include "screens/HandRankingsLayer.h"

#include <algorithm>
#include <string>

#include "app/AidSettings.h"
#include "app/CardSheet.h"
#include "app/EditionTexts.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/CardCode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchListener.h"
#include "ui/Popup.h"

namespace {

using cards::makeCard;

// One row's example: five cards, the first `making` of them make the category.
struct Example {
    std::array<int, 5> cards;
    int making;
};

constexpr int C = cards::kClubs;
constexpr int D = cards::kDiamonds;
constexpr int H = cards::kHearts;
constexpr int S = cards::kSpades;

const std::array<Example, kHandCategoryCount> kExamples = {{
    {{makeCard(S, cards::kAce), makeCard(S, cards::kKing), makeCard(S, cards::kQueen),
      makeCard(S, cards::kJack), makeCard(S, cards::kTen)},
     5},
    {{makeCard(H, 8), makeCard(H, 7), makeCard(H, 6), makeCard(H, 5), makeCard(H, 4)}, 5},
    {{makeCard(C, 7), makeCard(D, 7), makeCard(H, 7), makeCard(S, 7), makeCard(D, cards::kKing)}, 4},
    {{makeCard(S, cards::kQueen), makeCard(H, cards::kQueen), makeCard(D, cards::kQueen), makeCard(C, 6),
      makeCard(S, 6)},
     5},
    {{makeCard(D, cards::kAce), makeCard(D, cards::kJack), makeCard(D, 7), makeCard(D, 5), makeCard(D, 1)},
     5},
    {{makeCard(S, cards::kTen), makeCard(H, 8), makeCard(D, 7), makeCard(C, 6), makeCard(S, 5)}, 5},
    {{makeCard(C, 6), makeCard(H, 6), makeCard(S, 6), makeCard(D, cards::kKing), makeCard(C, 1)}, 3},
    {{makeCard(H, cards::kJack), makeCard(C, cards::kJack), makeCard(S, 3), makeCard(D, 3),
      makeCard(H, cards::kAce)},
     4},
    {{makeCard(S, cards::kTen), makeCard(D, cards::kTen), makeCard(C, cards::kKing), makeCard(H, 5),
      makeCard(S, 2)},
     2},
    {{makeCard(C, cards::kAce), makeCard(D, cards::kQueen), makeCard(S, 8), makeCard(H, 4), makeCard(C, 2)},
     1},
}};

constexpr float kFirstRowBelowTop = 178.0f;
constexpr float kRowStep = 108.0f;
constexpr float kCardScale = 0.9f;
constexpr float kCardStep = 58.0f;
constexpr float kFirstCardX = 52.0f;
constexpr float kNameX = 338.0f;
constexpr float kRightMargin = 24.0f;
constexpr float kNamePoints = 30.0f;
constexpr float kTitlePoints = 44.0f;
constexpr std::uint8_t kKickerOpacity = 110;
constexpr engine::Color4B kRowShade{0, 0, 0, 70};

std::unique_ptr<engine::Sprite> cardSprite(int code, cards::CardSheet sheet) {
    const auto frame = cards::cardFrameName(code, sheet);
    if (!frame) {
        return nullptr;
    }
    const std::string name(*frame);
    if (!engine::SpriteFrameCache::shared().frame(name)) {
        (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(
            std::string(cards::cardSheetFile(sheet)));
    }
    return engine::Sprite::createWithSpriteFrameName(name);
}

// Shrinks a label that is wider than its room, so a long name stays whole.
void fitWidth(engine::Label& label, float room) {
    const float width = label.contentSize().width;
    label.setScale(width > room ? room / width : 1.0f);
}

}  // namespace

std::unique_ptr<HandRankingsLayer> HandRankingsLayer::create() {
    auto layer = std::make_unique<HandRankingsLayer>();
    layer->build();
    return layer;
}

float HandRankingsLayer::nameRoom() { return 720.0f - kNameX - kRightMargin; }

void HandRankingsLayer::build() {
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(frame.centreX(), frame.centreY());
    addChild(std::move(background), 0);

    auto title = engine::Label::createWithSystemFont(handRankingsTitle(ex_cLanguage), "Arial", kTitlePoints);
    title->enableOutline({60, 30, 0, 255}, 2.0f);
    title->setPosition(frame.centreX(), top - 70);
    fitWidth(*title, frame.w - 2 * 110.0f);
    m_title = addChild(std::move(title), 2);

    const cards::CardSheet sheet = cardSheetFor(aidSettings());
    for (int row = 0; row < kHandCategoryCount; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const float y = top - kFirstRowBelowTop - kRowStep * static_cast<float>(row);
        auto shade = engine::ColorLayer::create(kRowShade);
        shade->setContentSize({frame.w - 24.0f, kRowStep - 10.0f});
        shade->setPosition(frame.ox + 12.0f, y - (kRowStep - 10.0f) / 2);
        addChild(std::move(shade), 1);
        const Example& example = kExamples[index];
        for (std::size_t k = 0; k < example.cards.size(); ++k) {
            auto card = cardSprite(example.cards[k], sheet);
            if (!card) {
                continue;
            }
            card->setScale(kCardScale);
            card->setPosition(frame.ox + kFirstCardX + kCardStep * static_cast<float>(k), y);
            if (static_cast<int>(k) >= example.making) {
                card->setOpacity(kKickerOpacity);  // the kickers: part of the five, not of the category
            }
            addChild(std::move(card), 2);
        }
        auto name =
            engine::Label::createWithSystemFont(handCategoryName(row, ex_cLanguage), "Arial", kNamePoints);
        name->setAnchorPoint({0.0f, 0.5f});
        name->setPosition(frame.ox + kNameX, y);
        name->enableOutline({0, 0, 0, 255}, 1.5f);
        fitWidth(*name, nameRoom());
        m_names[index] = addChild(std::move(name), 2);
    }

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto closeButton = engine::MenuItemImage::create("common/Close00.webp", "common/Close01.webp");
    closeButton->setPosition(frame.ox + frame.w - 60.0f, top - 70);
    m_close = menu->addItem(std::move(closeButton), 0, kTagClose);
    menu->setCallback([this](engine::MenuItemImage*) {
        playEffect("sound/button.ogg");
        close();
    });
    addChild(std::move(menu), 3);
}

void HandRankingsLayer::onEnter() {
    engine::ModalLayer::onEnter();
    if (m_keys != nullptr) {
        return;
    }
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back) {
            close();
        }
    };
    m_keys = addKeyListener(std::move(keys));
}

void HandRankingsLayer::close() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    removeFromParent();
}

bool showHandRankings(int) {
    engine::Director* director = engine::Director::current();
    engine::Scene* scene = director != nullptr ? director->runningScene() : nullptr;
    if (scene == nullptr) {
        return false;
    }
    // Above every popup the screen below may have open.
    constexpr int kZAboveEverything = 1000;
    scene->addChild(HandRankingsLayer::create(), kZAboveEverything);
    playEffect("sound/popup.ogg");
    return true;
}
