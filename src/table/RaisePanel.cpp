// The raise panel: slider, amount bubble, OK, Cancel, Max or All-in.

#include "table/RaisePanel.h"

#include <algorithm>

#include "app/Sound.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "table/PlayerControls.h"
#include "table/StandardRaises.h"
#include "table/TableLayout.h"
#include "table/TableState.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

// The slider's column on the right, and the amount bubble that rides up it.
constexpr Place kSliderPlace{620, 758};
constexpr Place kBubbleHome{462, 1086};
constexpr float kBubbleRisePerPercent = 6.56f;
// Where Max, All-in and their texts sit, over the slider's top.
constexpr Place kEndPlace{620, 430};
// The slider sounds again after a move of this many percent.
constexpr int kSoundStep = 8;

// Depths inside the controls: the panel over the action buttons, the amount and texts on top.
constexpr int kZBar = 2;
constexpr int kZSlider = 3;
constexpr int kZBubble = 4;
constexpr int kZMenu = 5;
constexpr int kZTexts = 6;

}  // namespace

void RaisePanel::build(engine::Node& parent, std::function<void(engine::MenuItemImage*)> touched) {
    auto bar = engine::Sprite::create("ingame/bet/RaiseBar.webp");
    bar->setPosition(at(kSliderPlace));
    bar->setVisible(false);
    m_bar = parent.addChild(std::move(bar), kZBar);
    auto slider = engine::Slider::create("ingame/bet/RaiseBarArea_h.webp", "ingame/bet/RaiseScroll_h.webp");
    slider->setPosition(at(kSliderPlace));
    slider->setRotation(-90.0f);  // runs upward
    slider->setVisible(false);
    slider->setEnabled(false);
    slider->setCallback([this](engine::Slider*, engine::Slider::Event event) {
        Callback_SliderEvent(static_cast<int>(event));
    });
    m_slider = parent.addChild(std::move(slider), kZSlider);
    auto bubble = engine::Sprite::create("ingame/bet/Raise.webp");
    bubble->setPosition(at(kBubbleHome));
    bubble->setVisible(false);
    m_bubble = parent.addChild(std::move(bubble), kZBubble);
    auto text = makeLabel("", 24);
    text->setPosition(m_bubble->contentSize().width / 2, m_bubble->contentSize().height / 2);
    m_text = m_bubble->addChild(std::move(text));

    auto menu = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        Place place;
    } buttons[] = {
        {"ingame/bet/RaiseOk.webp", kRaiseOk, {kControlSlotX[3], kControlRowY}},
        {"ingame/bet/RaiseCancel.webp", kRaiseCancel, {290, 1116}},
        {"ingame/bet/RaiseMax.webp", kRaiseMax, kEndPlace},
        {"ingame/bet/RaiseAllin.webp", kRaiseAllIn, kEndPlace},
    };
    for (const auto& button : buttons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(button.place));
        item->setVisible(false);
        menu->addItem(std::move(item), 0, button.tag);
    }
    m_presets.build(parent, touched);
    menu->setCallback(std::move(touched));
    menu->setEnabled(false);
    m_menu = parent.addChild(std::move(menu), kZMenu);
    auto makeText = [&parent](const char* picture) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at(kEndPlace));
        sprite->setVisible(false);
        return parent.addChild(std::move(sprite), kZTexts);
    };
    m_maxText = makeText("ingame/bet/TextMax.webp");
    m_maxTextZoom = makeText("ingame/bet/TextMax.webp");
    m_allinText = makeText("ingame/bet/TextAllin.webp");
    m_allinTextZoom = makeText("ingame/bet/TextAllin.webp");
}

void RaisePanel::open(bool standard) {
    m_standard = standard;
    if (standard) {
        // Never all-in mode: the slider's steps and the presets stop short of the stack.
        m_table.m_bRaiseAllin = 0;
        const RaiseRange range = raiseRange(m_table);
        m_table.m_lRaiseMoney = range.least;
        m_slider->setMaxPercent(std::max(range.steps(), 1));
        Set_Raise_Button_Visible(kRaisePanelOkCancel);
        m_presets.show(true);
    } else {
        m_slider->setMaxPercent(100);
        Set_Raise_Button_Visible(m_table.m_bRaiseAllin != 0 ? kRaisePanelWithAllIn : kRaisePanelWithMax);
    }
    m_bar->setVisible(true);
    m_slider->setVisible(true);
    m_slider->setEnabled(true);
    m_slider->setPercent(0);
    m_bubble->setPosition(at(kBubbleHome));
    m_bubble->setVisible(true);
    m_text->setString(fullChipsText(m_table.m_lRaiseMoney));
    m_text->setVisible(true);
}

void RaisePanel::Set_Raise_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kRaiseOk, kRaiseCancel, kRaiseMax, kRaiseAllIn}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_menu->itemByTag(tag)->setVisible(visible);
        }
    };
    switch (mode) {
        case kRaisePanelOkCancel:
            show({kRaiseOk, kRaiseCancel});
            break;
        case kRaisePanelWithMax:
            show({kRaiseOk, kRaiseCancel, kRaiseMax});
            break;
        case kRaisePanelWithAllIn:
            show({kRaiseOk, kRaiseCancel, kRaiseAllIn});
            break;
        default:
            show({});
            m_menu->setEnabled(false);
            m_presets.show(false);
            return;
    }
    m_menu->setEnabled(true);
}

void RaisePanel::Callback_SliderEvent(int event) {
    if (event == 1 || event == 2) {
        if (m_sliderSounds) {
            playEffect(event == 1 ? "sound/moneydown.ogg" : "sound/moneyup.ogg");
        }
        return;
    }
    if (event != 0) {
        return;
    }
    const int p = m_slider->percent();
    if (p <= m_table.m_nSliderPercent - kSoundStep) {
        playEffect("sound/moneydown.ogg");
        m_table.m_nSliderPercent = p;
    } else if (p >= m_table.m_nSliderPercent + kSoundStep) {
        playEffect("sound/moneyup.ogg");
        m_table.m_nSliderPercent = p;
    }
    if (m_standard) {
        // The bubble stays under the presets; the slider's steps are big blinds.
        m_presets.clearTyped();
        m_table.m_lRaiseMoney = raiseRange(m_table).atStep(p);
    } else {
        m_bubble->setPosition(
            at(kBubbleHome.x, kBubbleHome.y - kBubbleRisePerPercent * static_cast<float>(p)));
        m_table.m_lRaiseMoney = raiseAmount(m_table, p);
    }
    m_text->setString(fullChipsText(m_table.m_lRaiseMoney));
    const bool allin = m_table.m_bRaiseAllin != 0 || m_standard;
    if (p == m_slider->maxPercent()) {
        if (m_table.m_bMaxSound == 0) {
            m_table.m_bMaxSound = 1;
            playEffect("sound/max_all.ogg");
        }
        engine::Sprite* text = allin ? m_allinText : m_maxText;
        engine::Sprite* zoom = allin ? m_allinTextZoom : m_maxTextZoom;
        (allin ? m_maxText : m_allinText)->setVisible(false);
        text->setVisible(true);
        zoom->stopAllActions();
        zoom->setVisible(true);
        zoom->setScale(1.0f);
        zoom->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.0),
            engine::Spawn::create(engine::ScaleTo::create(0.5, 2.5f), engine::FadeOut::create(0.5))));
        m_menu->itemByTag(allin ? kRaiseAllIn : kRaiseMax)->setEnabled(false);
    } else {
        m_table.m_bMaxSound = 0;
        m_maxText->setVisible(false);
        m_allinText->setVisible(false);
        m_menu->itemByTag(kRaiseMax)->setEnabled(true);
        m_menu->itemByTag(kRaiseAllIn)->setEnabled(true);
    }
}

void RaisePanel::pushToEnd() {
    playEffect("sound/max_all.ogg");
    m_slider->setPercent(m_slider->maxPercent());
    Callback_SliderEvent(0);
}

bool RaisePanel::atEnd() const { return m_slider->percent() >= m_slider->maxPercent(); }

void RaisePanel::showAmount(std::int64_t chips) {
    m_table.m_lRaiseMoney = chips;
    // The slider follows without a sound: the step at or below the amount.
    m_slider->setPercent(raiseRange(m_table).stepOf(chips));
    m_text->setString(fullChipsText(chips));
}

void RaisePanel::choosePreset(RaisePreset preset) {
    if (!m_standard || !m_presets.isShown()) {
        return;
    }
    m_presets.clearTyped();
    if (preset == RaisePreset::AllIn) {
        pushToEnd();
        return;
    }
    playEffect("sound/moneyup.ogg");
    showAmount(presetChips(m_table, preset));
    hideEndTexts();
}

bool RaisePanel::typeDigit(int digit) {
    if (!m_standard || !m_presets.isShown()) {
        return false;
    }
    const std::string shown = m_presets.type(digit);
    showAmount(m_presets.typedChips());
    m_text->setString(shown.empty() ? fullChipsText(m_table.m_lRaiseMoney) : shown);
    return true;
}

bool RaisePanel::eraseDigit() {
    std::string shown;
    if (!m_standard || !m_presets.isShown() || !m_presets.erase(shown)) {
        return false;
    }
    showAmount(m_presets.typedChips());
    m_text->setString(shown.empty() ? fullChipsText(m_table.m_lRaiseMoney) : shown);
    return true;
}

void RaisePanel::move(int percentSteps) {
    if (!m_slider->isEnabled() || !m_slider->isShownOnScreen()) {
        return;
    }
    if (m_standard) {
        percentSteps = percentSteps > 0 ? 1 : -1;
    }
    const int to = std::clamp(m_slider->percent() + percentSteps, 0, m_slider->maxPercent());
    if (to == m_slider->percent()) {
        return;
    }
    // The slider reports a drag as its value changed; a key is a drag of a few percent.
    m_slider->setPercent(to);
    Callback_SliderEvent(0);
}

void RaisePanel::close() {
    Set_Raise_Button_Visible(kRaisePanelHidden);
    m_bar->setVisible(false);
    m_slider->setVisible(false);
    m_slider->setEnabled(false);
    m_bubble->setVisible(false);
    m_text->setString("");
    hideEndTexts();
}

void RaisePanel::reset() {
    m_slider->setPercent(0);
    m_table.m_nSliderPercent = 0;
    m_table.m_bMaxSound = 0;
}

void RaisePanel::hideEndTexts() {
    m_maxText->setVisible(false);
    m_allinText->setVisible(false);
}
