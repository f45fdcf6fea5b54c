// The pause window and its slide.

#include "table/PauseWindow.h"

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "table/ZentavoBaseLayerParts.h"
#include "ui/QuestionPopup.h"

namespace {

using namespace table_parts;

// The window's centre while closed (on the top edge, under the top bar) and open.
constexpr float kPauseX = 160;
constexpr float kPauseOpenY = 408;
constexpr double kPauseSlide = 0.2;
// The choices stand this far apart, the first this high in the window.
constexpr float kFirstChoiceY = 350;
constexpr float kChoiceSpacing = 90;
// The pace button stands right of the window, level with Continue.
constexpr float kSpeedGap = 70;
constexpr float kSpeedFontSize = 28;

}  // namespace

PauseWindow::PauseWindow(std::function<void(int choice)> chosen, std::function<void(bool)> barEnabled,
                         std::function<void(bool open)> held)
    : m_chosen(std::move(chosen)), m_barEnabled(std::move(barEnabled)), m_held(std::move(held)) {
    setTexture("pause/Window.webp");
}

void PauseWindow::build(const std::string& speed) {
    setPosition(at(kPauseX, 0));
    setVisible(false);
    const float w = contentSize().width;
    auto menu = engine::Menu::create();
    const char* pictures[] = {"pause/MainMenu.webp", "pause/OtherTable.webp", "pause/PauseRules.webp",
                              "pause/Continue.webp"};
    for (int tag = kPauseMainMenu; tag <= kPauseContinue; ++tag) {
        auto item = engine::MenuItemImage::create(pictures[tag]);
        item->setPosition(w / 2, kFirstChoiceY - kChoiceSpacing * static_cast<float>(tag));
        menu->addItem(std::move(item), 0, tag);
    }
    if (!speed.empty()) {
        auto item = engine::MenuItemImage::create("aids/Step.webp");
        item->setPosition(w + kSpeedGap, kFirstChoiceY - kChoiceSpacing * static_cast<float>(kPauseContinue));
        m_speed = menu->addItem(std::move(item), 0, kPauseSpeed);
        m_speedText = captionButton(m_speed, speed, kSpeedFontSize);
    }
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_PauseMenu_Touched(item); });
    menu->setEnabled(false);
    m_menu = addChild(std::move(menu));
}

void PauseWindow::showSpeed(const std::string& speed) {
    if (m_speedText != nullptr) {
        m_speedText->setString(speed);
    }
}

bool PauseWindow::onSpeedButton(engine::Vec2 point) const {
    return m_speed != nullptr && m_bPauseOpen != 0 && m_speed->worldBoundingBox().contains(point);
}

void PauseWindow::slide() {
    if (m_bPauseMoving != 0) {
        return;
    }
    m_bPauseMoving = 1;
    if (m_held) {
        m_held(m_bPauseOpen == 0);  // opening holds the table at once; closing lets it go
    }
    m_barEnabled(false);
    const Vec2 to = m_bPauseOpen != 0 ? at(kPauseX, 0) : at(kPauseX, kPauseOpenY);
    stopAllActions();
    setVisible(true);
    runAction(engine::Sequence::create(engine::MoveTo::create(kPauseSlide, to),
                                       engine::CallFunc::create([this] { Callback_PauseMenu_Finished(); })));
}

void PauseWindow::Callback_PauseMenu_Finished() {
    m_barEnabled(true);
    m_bPauseMoving = 0;
    m_bPauseOpen = m_bPauseOpen != 0 ? 0 : 1;
    m_menu->setEnabled(m_bPauseOpen != 0);
    // The top bar's upper band lets the sky through: a closed window is put away, not just covered.
    setVisible(m_bPauseOpen != 0);
}

void PauseWindow::closeNow() {
    if (m_held) {
        m_held(false);
    }
    m_bPauseOpen = 0;
    m_menu->setEnabled(false);
    stopAllActions();
    runAction(engine::Sequence::create(engine::MoveTo::create(kPauseSlide, at(kPauseX, 0)),
                                       engine::Hide::create()));
}

void PauseWindow::Callback_PauseMenu_Touched(engine::MenuItemImage* button) {
    if (button != nullptr) {
        m_chosen(button->tag());
    }
}
