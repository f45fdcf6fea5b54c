// The frame around the table: background, bars, pause window, hand log, hint and the opening.

#include "table/TableFrame.h"

#include <string>

#include "app/AidSettings.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ShownMoments.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "host/HostCalls.h"
#include "table/HandLogPanel.h"
#include "table/PauseWindow.h"
#include "table/SearchScreen.h"
#include "table/StartCountdown.h"
#include "table/TableState.h"
#include "table/TopBar.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

// Over the table and its search screen; the hint (the machine's) may still show above it.
constexpr int kZHandLog = 65;

// Touches measured from the visible area's bottom-left corner: the machine, which shows the hint,
// and the open pause window, outside which a touch closes it.
constexpr engine::Rect kMachineArea{234, 1070, 236, 80};
constexpr engine::Rect kOpenPauseWindow{0, 693, 300, 359};

// The pace button's caption.
std::string paceCaption(AidSettings::Speed speed) {
    switch (speed) {
        case AidSettings::Speed::OneAndHalf:
            return "1.5x";
        case AidSettings::Speed::Double:
            return "2x";
        case AidSettings::Speed::Triple:
            return "3x";
        case AidSettings::Speed::Normal:
            break;
    }
    return "1x";
}

}  // namespace

TableFrame::TableFrame(engine::Node& screen, TableState& table, HandLog& log, double speed, Hooks hooks)
    : m_screen(screen), m_table(table), m_handLog(log), m_speed(speed), m_hooks(std::move(hooks)) {}

void TableFrame::buildBackground() {
    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(at(360, 640));
    m_screen.addChild(std::move(background), kZBackground);
}

void TableFrame::buildBars() {
    // The real pause holds the table while the window is out, and brings the pace button.
    const bool realPause = aidSettings().table.realPause;
    auto pause = std::make_unique<PauseWindow>(
        [this](int choice) { choosePause(choice); },
        [this](bool enabled) { m_bar->menu()->setEnabled(enabled); },
        realPause ? std::function<void(bool)>([this](bool open) { m_hooks.held(open); }) : nullptr);
    m_pause = m_screen.addChild(std::move(pause), kZTopBar);
    m_pause->build(realPause ? paceCaption(aidSettings().speed) : std::string());
    auto bar =
        std::make_unique<TopBar>([this](engine::MenuItemImage* item) { Callback_TopMenu_Touched(item); });
    m_bar = m_screen.addChild(std::move(bar), kZTopBar);
    m_bar->build();
}

void TableFrame::buildOpening() {
    auto hint = engine::Label::createWithSystemFont(languageMessage(kMessageLuckyEverySeven), "Arial", 24);
    hint->enableOutline({0, 0, 0, 255}, 2.0f);
    hint->setMaxLineWidth(600);
    hint->setPosition(at(360, 690));
    hint->setVisible(false);
    m_hint = m_screen.addChild(std::move(hint), kZHint);

    m_search = m_screen.addChild(std::make_unique<SearchScreen>(m_table), kZSearch);
    m_search->build();
    buildSitPanel();
    m_countdown = m_screen.addChild(std::make_unique<StartCountdown>(m_speed), kZControls);
    m_countdown->build();
}

void TableFrame::buildSitPanel() {
    auto sit = engine::Sprite::create("ingame/SitPlayBg.webp");
    sit->setPosition(at(360, 1118));
    sit->setVisible(false);
    m_sitPanel = m_screen.addChild(std::move(sit), kZControls);
    const engine::Size size = m_sitPanel->contentSize();
    auto sitMenu = engine::Menu::create();
    auto refresh =
        engine::MenuItemImage::create("ingame/ButtonRefresh00.webp", "ingame/ButtonRefresh01.webp");
    refresh->setPosition(size.width * 0.5f - 118, size.height * 0.5f);
    sitMenu->addItem(std::move(refresh), 0, kSitRefresh);
    auto play = engine::MenuItemImage::create("ingame/ButtonPlay00.webp", "ingame/ButtonPlay01.webp");
    play->setPosition(size.width * 0.5f + 118, size.height * 0.5f);
    sitMenu->addItem(std::move(play), 0, kSitPlay);
    sitMenu->setCallback([this](engine::MenuItemImage* item) { m_hooks.sitTouched(item); });
    m_sitMenu = m_sitPanel->addChild(std::move(sitMenu));
}

void TableFrame::searchEnded() {
    engine::markShownMoment("table");  // start-up is timed to here as well as to the search
    m_search->setVisible(false);
    m_sitPanel->setVisible(true);
    m_countdown->restart();
}

void TableFrame::sat() {
    m_sitPanel->setVisible(false);
    m_countdown->hide();
}

// ---------------------------------------------------------------------------------------------
// The top bar and the pause window

void TableFrame::Callback_TopMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || m_hooks.hasLeft()) {
        return;
    }
    playEffect("sound/button.ogg");
    if (button->tag() == kTopPause) {
        m_pause->slide();
    } else if (button->tag() == kTopHandLog) {
        openHandLog();
    } else if (button->tag() == kTopStakes) {
        m_bar->showStakesWord();
    }
}

void TableFrame::choosePause(int choice) {
    if (m_hooks.hasLeft()) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (choice) {
        case kPauseMainMenu:
            if (ex_cInfo[kInfoRatingStage] != 0) {
                doFullAdOn();
            }
            m_hooks.leave(choice);
            break;
        case kPauseOtherTable:
            m_hooks.leave(choice);
            break;
        case kPauseRules:
            doHoldemRules(rulePageForLanguage(ex_cLanguage));
            break;
        case kPauseContinue:
            m_pause->closeNow();
            break;
        case kPauseSpeed:
            nextPace();
            break;
        default:
            break;
    }
}

void TableFrame::nextPace() {
    AidSettings aids = aidSettings();
    aids.speed = static_cast<AidSettings::Speed>((static_cast<int>(aids.speed) + 1) %
                                                 (static_cast<int>(AidSettings::Speed::Triple) + 1));
    setAidSettings(aids);
    m_pause->showSpeed(paceCaption(aids.speed));
    m_hooks.paceChosen(aids.speedFactor());
}

bool TableFrame::coversTable() const { return m_pause->m_bPauseOpen != 0 || m_pause->m_bPauseMoving != 0; }

// ---------------------------------------------------------------------------------------------
// The hand log

void TableFrame::openHandLog() {
    if (m_hooks.hasLeft()) {
        return;
    }
    // Built when first asked for: most tables are played without a look at it.
    if (m_handLogPanel == nullptr) {
        auto panel = HandLogPanel::create(m_handLog);
        // The panel lays itself out from the design area's top edge.
        panel->setPosition(at(0, engine::kDesignSize.height));
        m_handLogPanel = m_screen.addChild(std::move(panel), kZHandLog);
    }
    if (!m_handLogPanel->isOpen()) {
        m_handLogPanel->open();
    }
}

void TableFrame::toggleHandLog() {
    // H opens the log and, pressed again, closes it whole (the back key steps out of it).
    if (handLogOpen()) {
        m_handLogPanel->close();
        return;
    }
    openHandLog();
}

bool TableFrame::handLogOpen() const { return m_handLogPanel != nullptr && m_handLogPanel->isOpen(); }

void TableFrame::handLogStepsAside() {
    if (m_handLogPanel != nullptr) {
        m_handLogPanel->stepAside();
    }
}

void TableFrame::handLogComesBack() {
    if (m_handLogPanel != nullptr && !m_hooks.hasLeft()) {
        m_handLogPanel->comeBack();
    }
}

// ---------------------------------------------------------------------------------------------
// Touches and the back key

bool TableFrame::onTouchBegan(const engine::Touch& touch) {
    if (ex_cPopupType != 0 || m_table.m_nGameState == kStateSearching || m_hooks.hasLeft()) {
        return false;
    }
    // Measured from the visible area's bottom-left corner.
    const engine::Director* director = engine::Director::current();
    const Vec2 origin = director != nullptr ? director->visibleOrigin() : Vec2{};
    const float x = touch.location.x - origin.x;
    const float y = touch.location.y - origin.y;
    if (kMachineArea.contains({x, y})) {
        m_hint->stopAllActions();
        m_hint->setVisible(true);
        m_hint->setOpacity(0);
        m_hint->runAction(
            engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(2.5)));
    }
    if (m_pause->m_bPauseOpen == 0) {
        return true;
    }
    if (!kOpenPauseWindow.contains({x, y}) && !m_pause->onSpeedButton(touch.location)) {
        choosePause(kPauseContinue);
    }
    return true;
}

void TableFrame::onBackKey() {
    // The hand log first: its replay, then the panel.
    if ((m_handLogPanel != nullptr && m_handLogPanel->back()) || m_table.m_nGameState == kStateSearching) {
        return;
    }
    m_pause->slide();
}
