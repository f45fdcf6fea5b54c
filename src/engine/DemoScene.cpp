/*
 * Builds one self-contained screen that exercises the engine's drawing, actions and input. The
 * layer's constructor creates the nodes, hands each to its parent and keeps plain pointers only to
 * the two labels that callbacks rewrite later. Pictures are looked up first, and shapes made of
 * plain boxes or a computed ring take their place when a picture is missing. After that the
 * actions move things by themselves, while the slider, the menu and the back key change the label
 * texts. The key listener waits in the layer until it is entered.
 */
#include "engine/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchListener.h"

namespace engine {
namespace {

constexpr const char* kFont = "fonts/arial.ttf";

// A filled ring, drawn here so the gauge shows even without its picture.
std::shared_ptr<Texture> ringTexture(int size, Color4B color) {
    // Starts fully transparent, four bytes per pixel; the loop then writes the colour everywhere
    // and varies only the alpha.
    Image image;
    image.width = image.height = size;
    image.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float c = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            // The ring lies between 60 % and 100 % of the radius, and the two clamps fade each rim
            // over one pixel. For size 48, c is 24 and the inner rim 14.4: a pixel at distance 20
            // gets coverage 1, one at 23.6 gets 0.4 (alpha about 102 of 255), and one at 10 gets
            // 0.
            const float coverage = std::clamp(c - d, 0.0f, 1.0f) * std::clamp(d - c * 0.6f, 0.0f, 1.0f);
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                             static_cast<std::size_t>(x)) *
                                            4];
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = static_cast<std::uint8_t>(coverage * color.a);
        }
    return std::make_shared<Texture>(std::move(image), "(demo ring)");
}

std::unique_ptr<ColorLayer> box(Size size, Color4B color) {
    auto layer = ColorLayer::create(color);
    layer->setContentSize(size);
    return layer;
}

// A picture button; a drawn face stands in when the picture is missing.
std::unique_ptr<MenuItemImage> button(const std::string& normal, const std::string& pressed,
                                      const std::string& text, Color4B face) {
    auto item = MenuItemImage::create(normal, pressed);
    // Only the normal picture is checked, so a missing pressed picture does not bring up the drawn
    // face.
    if (item->normalSprite()->hasPicture()) {
        return item;  // the picture carries its own word
    }
    // Without a picture the item gets its size by hand, and the label is centred from that size,
    // so this must come before setPosition.
    item->setContentSize({150, 64});
    item->addChild(box({150, 64}, face), -2);
    auto label = Label::createWithTTF(text, kFont, 26);
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setPosition(item->contentSize().width / 2, item->contentSize().height / 2);
    item->addChild(std::move(label), 1);
    return item;
}

// A card: a frame of the card sheet, or a white rounded-looking box with its rank.
std::unique_ptr<Node> card(const std::string& frame, const std::string& fallbackText) {
    // Needs the card sheet to be in the cache already, otherwise even an existing card falls back
    // to the drawn one.
    if (SpriteFrameCache::shared().frame(frame)) return Sprite::createWithSpriteFrameName(frame);
    auto face = box({60, 84}, {250, 250, 245, 255});
    face->setAnchorPoint({0.5f, 0.5f});
    // The inner box leaves a rim of 2 on each side: 2 + 56 + 2 = 60 wide and 2 + 80 + 2 = 84 high.
    // The label at (30, 42) is the middle of the card.
    face->addChild(box({56, 80}, {255, 255, 255, 255}))->setPosition(2, 2);
    auto label = Label::createWithTTF(fallbackText, kFont, 30);
    label->setTextColor({200, 20, 30, 255});
    label->setPosition(30, 42);
    face->addChild(std::move(label));
    return face;
}

// The callbacks set up here capture this, so none of them may be called once the layer is gone.
class DemoLayer : public Layer {
public:
    // The sheets are loaded before anything else because the cards and the chip ask the cache for
    // their frames further down. The results are ignored, since a missing sheet just leads to the
    // drawn shapes.
    DemoLayer() {
        (void)SpriteFrameCache::shared().addSpriteFramesWithFile("gfx/card.plist");
        (void)SpriteFrameCache::shared().addSpriteFramesWithFile("gfx/newchip.plist");
        addChild(box(kDesignSize, {12, 70, 40, 255}), -10);
        // The strip reaches from 1130 to 1280, the top of the design area, and the title at 1205
        // sits halfway up it.
        addChild(box({720, 150}, {8, 40, 24, 255}), -9)->setPosition(0, 1130);

        auto title = Label::createWithTTF("Zentavo engine", kFont, 48);
        title->enableOutline({0, 0, 0, 255}, 3);
        title->setTextColor({255, 220, 90, 255});
        title->setPosition(360, 1205);
        addChild(std::move(title));

        // One line per script: shaping and font fallback at work.
        const char* lines[] = {"Texas Hold'em",      "홀덤 테이블", "ค้นหาตารางโฮลด์",
                               "テキサスホールデム", "德州扑克",    "टेक्सास होल्डम"};
        // Six lines, 56 apart, run from 1060 down to 780, which keeps them above the cards at 640.
        float y = 1060;
        for (const char* text : lines) {
            auto label = Label::createWithSystemFont(text, "Arial", 34);
            label->setPosition(360, y);
            addChild(std::move(label));
            y -= 56;
        }

        // Cards dealt from the corner, one after another.
        const char* frames[] = {"S12.webp", "H12.webp", "D11.webp", "C10.webp", "S09.webp"};
        // Runs parallel to frames: index 2 pairs "D11.webp" with "K". Both need one entry for each
        // of the five cards.
        const char* ranks[] = {"A", "A", "K", "Q", "J"};
        for (int i = 0; i < 5; ++i) {
            Node* c = addChild(card(frames[i], ranks[i]), 2);
            c->setPosition(360, 1280);
            c->setRotation(120);
            // Card i waits 0.1 * i seconds, then moves and turns upright at the same time. The
            // targets are x = 156, 258, 360, 462 and 564, centred on 360, and the last card lands
            // after 0.4 + 0.3 = 0.7 seconds.
            c->runAction(
                Sequence::create(DelayTime::create(0.1 * i),
                                 Spawn::create(MoveTo::create(0.3, {static_cast<float>(156 + 102 * i), 640}),
                                               RotateTo::create(0.3, 0))));
        }

        // A chip gliding back and forth.
        std::unique_ptr<Node> chip;
        if (SpriteFrameCache::shared().frame("Chip06.webp")) {
            chip = Sprite::createWithSpriteFrameName("Chip06.webp");
        } else {
            auto s = Sprite::createWithTexture(ringTexture(48, {230, 60, 60, 255}));
            chip = std::move(s);
        }
        // addChild takes the ownership, so from here on the chip is reached through the returned
        // pointer.
        Node* chipNode = addChild(std::move(chip), 3);
        chipNode->setPosition(120, 520);
        // The two moves cancel out, 120 to 600 and back to 120, so the chip does not drift however
        // often they repeat.
        chipNode->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1.0, {480, 0}), MoveBy::create(1.0, {-480, 0}))));

        // The radial gauge of a turn timer, running down and starting again.
        auto gauge = ProgressTimer::create(Sprite::createWithTexture(ringTexture(120, {255, 210, 60, 255})));
        gauge->setType(ProgressTimer::Type::Radial);
        gauge->setPercentage(100);
        gauge->setPosition(600, 400);
        ProgressTimer* g = addChild(std::move(gauge), 2);
        // The tag goes on what runAction returns, not on the gauge.
        g->runAction(RepeatForever::create(ProgressFromTo::create(3.0, 100, 0)))->setTag(100);
        auto gaugeLabel = Label::createWithTTF("turn", kFont, 24);
        gaugeLabel->setPosition(600, 400);
        addChild(std::move(gaugeLabel), 3);

        // The slider with its percent read out.
        auto slider = Slider::create("ingame/bet/RaiseBarArea_h.webp", "ingame/bet/RaiseScroll_h.webp");
        // The thumb alone decides: without its picture both the track and the thumb are drawn as
        // boxes and sized by hand.
        if (!slider->thumb()->hasPicture()) {
            slider->setContentSize({400, 16});
            slider->addChild(box({400, 16}, {90, 90, 90, 255}), -1);
            slider->thumb()->setContentSize({36, 48});
            slider->thumb()->addChild(box({36, 48}, {240, 240, 240, 255}));
            slider->setPercent(0);
        }
        slider->setPosition(280, 400);
        slider->setScale(0.7f);  // the table's raise track is long; keep it clear of the gauge
        // Must be set before the slider can report a change, because the callback uses the pointer
        // without checking it.
        m_sliderLabel = addChild(Label::createWithTTF("raise 0 %", kFont, 28), 2);
        m_sliderLabel->setPosition(280, 450);
        slider->setCallback([this](Slider* s, Slider::Event e) {
            if (e == Slider::Event::PercentChanged)
                m_sliderLabel->setString("raise " + std::to_string(s->percent()) + " %");
        });
        addChild(std::move(slider), 2);

        // Buttons that count their taps.
        auto menu = Menu::create();
        menu->addItem(button("ingame/bet/TurnFold.webp", "", "Fold", {170, 40, 40, 255}), 0, 3)
            ->setPosition(150, 200);
        menu->addItem(button("ingame/bet/TurnCall.webp", "", "Call", {40, 110, 170, 255}), 0, 5)
            ->setPosition(360, 200);
        menu->addItem(button("ingame/bet/TurnRaise.webp", "", "Raise", {200, 140, 30, 255}), 0, 6)
            ->setPosition(570, 200);
        // m_status is still null at this point and is set just below. That works as long as no
        // item is pressed before the constructor ends.
        menu->setCallback([this](MenuItemImage* item) {
            ++m_taps;
            m_status->setString("button " + std::to_string(item->tag()) + " pressed, " +
                                std::to_string(m_taps) + (m_taps == 1 ? " tap" : " taps"));
            // A quick second tap would otherwise start its pulse from a half-grown label, with the
            // first pulse still running; each tap starts again from scale 1.
            m_status->stopAllActions();
            m_status->setScale(1.0f);
            m_status->runAction(Sequence::create(ScaleTo::create(0.1, 1.2f), ScaleTo::create(0.1, 1.0f)));
        });
        addChild(std::move(menu), 4);
        m_status = addChild(Label::createWithTTF("tap a button", kFont, 30), 4);
        m_status->setPosition(360, 100);

        auto blink = Label::createWithTTF("every seven games will be good luck", kFont, 24);
        blink->setPosition(360, 300);
        blink->setTextColor({255, 255, 180, 255});
        addChild(std::move(blink))
            ->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.8), FadeIn::create(0.8))));

        auto keys = std::make_unique<KeyListener>();
        keys->onReleased = [this](KeyCode key) {
            if (key == KeyCode::Back) m_status->setString("back key");
        };
        m_keys = std::move(keys);
    }

    void onEnter() override {
        Layer::onEnter();
        // The move leaves m_keys null, so entering again, as after a pop of the scene above, does
        // not add the listener twice.
        if (m_keys) addKeyListener(std::move(m_keys));
    }

private:
    // Both labels belong to the layer as its children; these pointers only refer to them.
    Label* m_status = nullptr;
    Label* m_sliderLabel = nullptr;
    std::unique_ptr<KeyListener> m_keys;
    int m_taps = 0;
};

}  // namespace

std::unique_ptr<Scene> createDemoScene() { return Scene::createWith(std::make_unique<DemoLayer>()); }

}  // namespace engine
