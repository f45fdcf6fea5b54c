#include "screens/AidsPanel.h"

#include "app/AidTexts.h"
#include "app/Sound.h"
#include "app/TableControlTexts.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"
#include "ui/QuestionPopup.h"

namespace {

// Tags: the switches' pictures (on, off) by switch, then the speed steps (plain, chosen).
constexpr int kTagSwitchOn = 10;    // + switch
constexpr int kTagSwitchOff = 20;   // + switch
constexpr int kTagStep = 30;        // + speed
constexpr int kTagStepChosen = 40;  // + speed

constexpr float kTitleFontSize = 40.0f;
constexpr float kRowFontSize = 30.0f;
constexpr float kKeysFontSize = 21.0f;

// Rows from the top of the visible area: the four switches, the speed's name and its steps.
constexpr float kSwitchRowY[AidsPanel::kSwitchCount] = {430, 525, 620, 715};
// A row's name, from the board's left well edge to the switch beside it, one row high.
constexpr engine::Size kRowNameBox{420.0f, 90.0f};
constexpr float kSpeedNameY = 800;
constexpr float kSpeedStepsY = 872;
constexpr float kKeysY = 1010;
// The table's keys, in the well's foot below the speed steps.
constexpr engine::Size kKeysBox{560.0f, 170.0f};

// The two tabs under the title, side by side.
constexpr float kTabsY = 372;
constexpr float kTabHalfGap = 138;
constexpr float kTabFontSize = 24.0f;

constexpr AidText kSwitchNames[AidsPanel::kSwitchCount] = {AidText::HandHelper, AidText::FourColourDeck,
                                                           AidText::MisclickGuard, AidText::SharpOpponents};
constexpr const char* kStepCaptions[4] = {"1x", "1.5x", "2x", "3x"};

bool& flag(AidSettings& aids, AidsPanel::Switch which) {
    switch (which) {
        case AidsPanel::Switch::FourColourDeck:
            return aids.fourColourDeck;
        case AidsPanel::Switch::MisclickGuard:
            return aids.misclickGuard;
        case AidsPanel::Switch::SharpOpponents:
            return aids.sharpOpponents;
        case AidsPanel::Switch::HandHelper:
            break;
    }
    return aids.handHelper;
}

std::unique_ptr<engine::Label> rowName(const char* text, float x, float y) {
    auto label = engine::Label::createWithSystemFont(text, "Arial", kRowFontSize);
    label->enableOutline({0, 0, 0, 200}, 1.5f);
    fitLabelToBox(*label, kRowNameBox);
    // Left-aligned from x: the anchor is the label's left edge, so a new text keeps its place.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(x, y);
    return label;
}

}  // namespace

std::unique_ptr<AidsPanel> AidsPanel::create(std::function<void()> closed) {
    auto panel = std::make_unique<AidsPanel>();
    if (!panel->init(std::move(closed))) {
        return nullptr;
    }
    return panel;
}

bool AidsPanel::init(std::function<void()> closed) {
    m_closed = std::move(closed);
    m_aids = aidSettings();
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float cx = frame.centreX();

    // The same board and well as the options' first page, so the page turns in place.
    auto board = engine::Sprite::create("common/Board.webp");
    board->setPosition(cx, frame.centreY() - 70);
    (void)addChild(std::move(board), kZPopup);
    auto list = engine::Sprite::create("common/List.webp");
    list->setPosition(cx, frame.centreY() - 110);
    (void)addChild(std::move(list), kZPopup);
    auto title = engine::Label::createWithSystemFont(aidText(AidText::MoreSettings), "Arial", kTitleFontSize);
    title->setTextColor({255, 214, 110, 255});
    title->enableOutline({60, 30, 0, 255}, 2.5f);
    // Between the board's left edge and the close button, shrunk if a language needs more room.
    constexpr engine::Size kTitleBox{500.0f, 70.0f};
    fitLabelToBox(*title, kTitleBox);
    title->setPosition(frame.ox + 40 + title->contentSize().width * title->scaleX() / 2, top - 300);
    (void)addChild(std::move(title), kZPopupText);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto closeButton = engine::MenuItemImage::create("common/Close00.webp", "common/Close01.webp");
    closeButton->setPosition(frame.ox + 620, top - 300);
    m_close = menu->addItem(std::move(closeButton), 0, kTagClose);
    m_menu = addChild(std::move(menu), kZPopup);
    buildTabs(top, cx);
    buildAids(top, cx, frame.ox);
    auto table = TableControlsGroup::create(top, cx, frame.ox);
    m_tableControls = addChild(std::move(table), kZPopup);
    m_menu->setCallback([this](engine::MenuItemImage* button) { pressed(button); });
    showTab(false);
    show();
    return true;
}

void AidsPanel::buildTabs(float top, float cx) {
    const char* captions[2] = {tableControlText(TableControlText::AidsTab),
                               tableControlText(TableControlText::TableControlsTab)};
    for (int t = 0; t < 2; ++t) {
        const engine::Vec2 at{cx + (t == 0 ? -kTabHalfGap : kTabHalfGap), top - kTabsY};
        const int tag = t == 0 ? kTagAidsTab : kTagTableTab;
        StepView& view = m_tabs[static_cast<std::size_t>(t)];
        view.plain = m_menu->addItem(createPopupButton("aids/Tab.webp", tag, at), 0, tag);
        view.chosen = m_menu->addItem(createPopupButton("aids/TabOn.webp", tag, at), 0, tag);
        captionButton(view.plain, captions[t], kTabFontSize);
        captionButton(view.chosen, captions[t], kTabFontSize);
    }
}

void AidsPanel::buildAids(float top, float cx, float left) {
    m_aidsRows = addChild(engine::Node::create(), kZPopupText);
    const float nameX = left + 80;
    const float switchX = left + 580;
    for (int s = 0; s < kSwitchCount; ++s) {
        const float y = top - kSwitchRowY[s];
        engine::Label* name = m_aidsRows->addChild(rowName(aidText(kSwitchNames[s]), nameX, y));
        if (static_cast<Switch>(s) == Switch::SharpOpponents) m_opponentsName = name;
        SwitchView& view = m_switches[static_cast<std::size_t>(s)];
        view.on = m_menu->addItem(createPopupButton("aids/SwitchOn.webp", kTagSwitchOn + s, {switchX, y}), 0,
                                  kTagSwitchOn + s);
        view.off = m_menu->addItem(createPopupButton("aids/SwitchOff.webp", kTagSwitchOff + s, {switchX, y}),
                                   0, kTagSwitchOff + s);
    }
    (void)m_aidsRows->addChild(rowName(aidText(AidText::GameSpeed), nameX, top - kSpeedNameY));
    for (int step = 0; step < 4; ++step) {
        const engine::Vec2 at{cx - 195 + 130.0f * static_cast<float>(step), top - kSpeedStepsY};
        StepView& view = m_steps[static_cast<std::size_t>(step)];
        view.plain =
            m_menu->addItem(createPopupButton("aids/Step.webp", kTagStep + step, at), 0, kTagStep + step);
        view.chosen = m_menu->addItem(createPopupButton("aids/StepOn.webp", kTagStepChosen + step, at), 0,
                                      kTagStepChosen + step);
        captionButton(view.plain, kStepCaptions[step], kRowFontSize);
        captionButton(view.chosen, kStepCaptions[step], kRowFontSize);
    }
    auto keys = engine::Label::createWithSystemFont(aidText(AidText::KeyboardHelp), "Arial", kKeysFontSize);
    fitLabelToBox(*keys, kKeysBox);
    keys->setTextColor({215, 205, 230, 255});
    keys->setPosition(cx, top - kKeysY);
    m_keys = m_aidsRows->addChild(std::move(keys));
}

void AidsPanel::showTab(bool tableControls) {
    m_tabs[0].chosen->setVisible(!tableControls);
    m_tabs[0].plain->setVisible(tableControls);
    m_tabs[1].chosen->setVisible(tableControls);
    m_tabs[1].plain->setVisible(!tableControls);
    m_aidsRows->setVisible(!tableControls);
    m_tableControls->setVisible(tableControls);
    if (tableControls) {
        m_tableControls->refresh();
    }
    show();
}

bool AidsPanel::showsTableControls() const { return m_tableControls->isVisible(); }

engine::MenuItemImage* AidsPanel::tab(int tag) const {
    const StepView& view = m_tabs[tag == kTagTableTab ? 1 : 0];
    return view.chosen->isVisible() ? view.chosen : view.plain;
}

void AidsPanel::show() {
    const bool shown = m_aidsRows->isVisible();
    for (int s = 0; s < kSwitchCount; ++s) {
        const bool on = flag(m_aids, static_cast<Switch>(s));
        m_switches[static_cast<std::size_t>(s)].on->setVisible(shown && on);
        m_switches[static_cast<std::size_t>(s)].off->setVisible(shown && !on);
    }
    m_opponentsName->setString(
        aidText(m_aids.sharpOpponents ? AidText::SharpOpponents : AidText::ClassicOpponents));
    for (int step = 0; step < 4; ++step) {
        const bool chosen = static_cast<int>(m_aids.speed) == step;
        m_steps[static_cast<std::size_t>(step)].chosen->setVisible(shown && chosen);
        m_steps[static_cast<std::size_t>(step)].plain->setVisible(shown && !chosen);
    }
}

void AidsPanel::pressed(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    const int tag = button->tag();
    if (tag == kTagClose) {
        close();
        return;
    }
    if (tag == kTagAidsTab || tag == kTagTableTab) {
        showTab(tag == kTagTableTab);
        return;
    }
    // The table controls may have changed under the other tab: start from what is saved.
    m_aids = aidSettings();
    if (tag >= kTagSwitchOn && tag < kTagSwitchOn + kSwitchCount) {
        flag(m_aids, static_cast<Switch>(tag - kTagSwitchOn)) = false;
    } else if (tag >= kTagSwitchOff && tag < kTagSwitchOff + kSwitchCount) {
        flag(m_aids, static_cast<Switch>(tag - kTagSwitchOff)) = true;
    } else if (tag >= kTagStep && tag < kTagStep + 4) {
        m_aids.speed = static_cast<AidSettings::Speed>(tag - kTagStep);
    } else {
        return;  // the chosen step again: nothing changes
    }
    setAidSettings(m_aids);
    show();
}

void AidsPanel::close() {
    if (m_closed) {
        const std::function<void()> closed = m_closed;
        closed();
    }
}

engine::MenuItemImage* AidsPanel::switchButton(Switch which) const {
    const SwitchView& view = m_switches[static_cast<std::size_t>(which)];
    return view.on->isVisible() ? view.on : view.off;
}

bool AidsPanel::switchShowsOn(Switch which) const {
    return m_switches[static_cast<std::size_t>(which)].on->isVisible();
}

engine::MenuItemImage* AidsPanel::speedButton(AidSettings::Speed speed) const {
    const StepView& view = m_steps[static_cast<std::size_t>(speed)];
    return view.chosen->isVisible() ? view.chosen : view.plain;
}

AidSettings::Speed AidsPanel::speedShown() const {
    for (int step = 0; step < 4; ++step) {
        if (m_steps[static_cast<std::size_t>(step)].chosen->isVisible()) {
            return static_cast<AidSettings::Speed>(step);
        }
    }
    return AidSettings::Speed::Normal;
}
