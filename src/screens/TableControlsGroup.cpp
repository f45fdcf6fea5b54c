#include "screens/TableControlsGroup.h"

#include "app/Sound.h"
#include "app/TableControlTexts.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"
#include "ui/QuestionPopup.h"

namespace {

// Tags: the switches' pictures (on, off) by switch, then the clock's steps (chosen, plain).
constexpr int kTagOn = 110;
constexpr int kTagOff = 120;
constexpr int kTagClockChosen = 130;
constexpr int kTagClock = 140;

constexpr float kRowFontSize = 26.0f;
// Rows from the top of the visible area: the switch over all, a little apart, then one a row.
constexpr float kFirstRowY = 450;
constexpr float kRowsY = 524;
constexpr float kRowStep = 62;
constexpr float kClockNameY = kRowsY + 6 * kRowStep + 8;
constexpr float kClockStepsY = kClockNameY + 64;
// A row's name, from the board's left well edge to the switch beside it, one row high.
constexpr engine::Size kRowNameBox{420.0f, 58.0f};

constexpr TableControlText kNames[TableControlsGroup::kSwitchCount] = {
    TableControlText::All,     TableControlText::StandardRaises, TableControlText::ExactChips,
    TableControlText::PotOdds, TableControlText::WinnerLine,     TableControlText::RealPause,
    TableControlText::TopUp};
constexpr const char* kClockCaptions[3] = {"12 s", "20 s", "30 s"};

// The aid a switch stands for; the switch over all has none of its own.
bool* flag(AidSettings::TableControls& table, TableControlsGroup::Switch which) {
    using Switch = TableControlsGroup::Switch;
    switch (which) {
        case Switch::StandardRaises:
            return &table.standardRaises;
        case Switch::ExactChips:
            return &table.exactChips;
        case Switch::PotOdds:
            return &table.potOdds;
        case Switch::WinnerLine:
            return &table.winnerLine;
        case Switch::RealPause:
            return &table.realPause;
        case Switch::TopUp:
            return &table.topUp;
        case Switch::All:
        case Switch::Count:
            break;
    }
    return nullptr;
}

bool isOn(const AidSettings& aids, TableControlsGroup::Switch which) {
    AidSettings::TableControls table = aids.table;
    const bool* value = flag(table, which);
    return value != nullptr ? *value : aids.allTableControls();
}

}  // namespace

std::unique_ptr<TableControlsGroup> TableControlsGroup::create(float top, float cx, float left) {
    auto group = std::make_unique<TableControlsGroup>();
    group->build(top, cx, left);
    return group;
}

void TableControlsGroup::build(float top, float cx, float left) {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    const float nameX = left + 80;
    const float switchX = left + 580;
    for (int s = 0; s < kSwitchCount; ++s) {
        const float y = top - (s == 0 ? kFirstRowY : kRowsY + kRowStep * static_cast<float>(s - 1));
        auto name = engine::Label::createWithSystemFont(tableControlText(kNames[s]), "Arial", kRowFontSize);
        name->enableOutline({0, 0, 0, 200}, 1.5f);
        if (s == 0) {
            name->setTextColor({255, 214, 110, 255});
        }
        fitLabelToBox(*name, kRowNameBox);
        name->setPosition(nameX + name->contentSize().width * name->scaleX() / 2, y);
        (void)addChild(std::move(name), kZPopupText);
        Pair& pair = m_switches[static_cast<std::size_t>(s)];
        pair.on =
            menu->addItem(createPopupButton("aids/SwitchOn.webp", kTagOn + s, {switchX, y}), 0, kTagOn + s);
        pair.off = menu->addItem(createPopupButton("aids/SwitchOff.webp", kTagOff + s, {switchX, y}), 0,
                                 kTagOff + s);
    }
    auto clockName = engine::Label::createWithSystemFont(tableControlText(TableControlText::TurnClock),
                                                         "Arial", kRowFontSize);
    clockName->enableOutline({0, 0, 0, 200}, 1.5f);
    fitLabelToBox(*clockName, kRowNameBox);
    clockName->setPosition(nameX + clockName->contentSize().width * clockName->scaleX() / 2,
                           top - kClockNameY);
    (void)addChild(std::move(clockName), kZPopupText);
    for (int step = 0; step < 3; ++step) {
        const engine::Vec2 at{cx - 130 + 130.0f * static_cast<float>(step), top - kClockStepsY};
        Pair& pair = m_clock[static_cast<std::size_t>(step)];
        pair.off =
            menu->addItem(createPopupButton("aids/Step.webp", kTagClock + step, at), 0, kTagClock + step);
        pair.on = menu->addItem(createPopupButton("aids/StepOn.webp", kTagClockChosen + step, at), 0,
                                kTagClockChosen + step);
        captionButton(pair.off, kClockCaptions[step], kRowFontSize);
        captionButton(pair.on, kClockCaptions[step], kRowFontSize);
    }
    menu->setCallback([this](engine::MenuItemImage* button) { pressed(button); });
    m_menu = addChild(std::move(menu), kZPopup);
    refresh();
}

void TableControlsGroup::refresh() {
    const AidSettings& aids = aidSettings();
    for (int s = 0; s < kSwitchCount; ++s) {
        const bool on = isOn(aids, static_cast<Switch>(s));
        m_switches[static_cast<std::size_t>(s)].on->setVisible(on);
        m_switches[static_cast<std::size_t>(s)].off->setVisible(!on);
    }
    for (int step = 0; step < 3; ++step) {
        const bool chosen = static_cast<int>(aids.table.turnClock) == step;
        m_clock[static_cast<std::size_t>(step)].on->setVisible(chosen);
        m_clock[static_cast<std::size_t>(step)].off->setVisible(!chosen);
    }
}

void TableControlsGroup::pressed(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    AidSettings aids = aidSettings();
    const int tag = button->tag();
    if (tag >= kTagOn && tag < kTagOff + kSwitchCount) {
        const bool turnOn = tag >= kTagOff;
        const auto which = static_cast<Switch>(tag - (turnOn ? kTagOff : kTagOn));
        if (bool* value = flag(aids.table, which)) {
            *value = turnOn;
        } else {
            aids.setAllTableControls(turnOn);
        }
    } else if (tag >= kTagClock && tag < kTagClock + 3) {
        aids.table.turnClock = static_cast<AidSettings::TurnClock>(tag - kTagClock);
    } else {
        return;  // the chosen step again: nothing changes
    }
    setAidSettings(aids);
    refresh();
}

engine::MenuItemImage* TableControlsGroup::switchButton(Switch which) const {
    const Pair& pair = m_switches[static_cast<std::size_t>(which)];
    return pair.on->isVisible() ? pair.on : pair.off;
}

bool TableControlsGroup::switchShowsOn(Switch which) const {
    return m_switches[static_cast<std::size_t>(which)].on->isVisible();
}

engine::MenuItemImage* TableControlsGroup::clockButton(AidSettings::TurnClock clock) const {
    const Pair& pair = m_clock[static_cast<std::size_t>(clock)];
    return pair.on->isVisible() ? pair.on : pair.off;
}

AidSettings::TurnClock TableControlsGroup::clockShown() const {
    for (int step = 0; step < 3; ++step) {
        if (m_clock[static_cast<std::size_t>(step)].on->isVisible()) {
            return static_cast<AidSettings::TurnClock>(step);
        }
    }
    return AidSettings::TurnClock::Book;
}
