// The frame around the table: background, search and sit-and-play panels, the start countdown, the top
// bar, the stakes box, the pause window, the back key and the frame's touches.

#include <string>

#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "host/HostCalls.h"
#include "table/HandLogPanel.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

// The hand log's button, between the pause button and the lucky machine.
constexpr float kHandLogButtonX = 167;
// Over the table and its search screen; the hint (the machine's) may still show above it.
constexpr int kZHandLog = 65;

// The pause window: its centre while closed (on the top edge, under the top bar) and open.
constexpr float kPauseX = 160;
constexpr float kPauseOpenY = 408;
constexpr double kPauseSlide = 0.2;

}  // namespace

using namespace table_parts;

void ZentavoBaseLayer::buildFrame() {
    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(at(360, 640));
    addChild(std::move(background), kZBackground);

    buildPauseWindow();
    buildTopBar();
    buildMachine();

    // The search screen: dimmed table, the searching picture, the moving glass and five dots.
    auto search = engine::Node::create();
    m_searchPanel = addChild(std::move(search), kZSearch);
    auto dim = engine::Sprite::create("common/Pop_Back.webp");
    dim->setPosition(at(360, 640));
    dim->setScaleX(23.0f);
    dim->setScaleY(40.0f);
    m_searchPanel->addChild(std::move(dim));
    auto searchTable = engine::Sprite::create("search/Table.webp");
    searchTable->setPosition(at(360, 620));
    m_searchPanel->addChild(std::move(searchTable));
    auto glass = engine::Sprite::create("search/Glass.webp");
    m_searchMarkerHome = at(360, 600);
    glass->setPosition(m_searchMarkerHome);
    m_searchMarker = m_searchPanel->addChild(std::move(glass));
    for (int dot = 0; dot < 5; ++dot) {
        const float x = 288 + 36.0f * static_cast<float>(dot);
        auto unlit = engine::Sprite::create("search/Load00.webp");
        unlit->setPosition(at(x, 720));
        m_searchPanel->addChild(std::move(unlit));
        auto lit = engine::Sprite::create("search/Load01.webp");
        lit->setPosition(at(x, 720));
        lit->setVisible(false);
        m_searchDots[toIndex(dot)] = m_searchPanel->addChild(std::move(lit));
    }
    auto message = engine::Label::createWithSystemFont(languageMessage(kMessageSearchingTable), "Arial", 24);
    message->enableOutline({0, 0, 0, 255}, 2.0f);
    message->setMaxLineWidth(560);
    message->setPosition(at(360, 790));
    m_searchPanel->addChild(std::move(message));

    // The sit-and-play panel, shown once the search found a table.
    auto sit = engine::Sprite::create("ingame/SitPlayBg.webp");
    sit->setPosition(at(360, 1118));
    sit->setVisible(false);
    m_sitPanel = addChild(std::move(sit), kZControls);
    auto sitMenu = engine::Menu::create();
    auto refresh =
        engine::MenuItemImage::create("ingame/ButtonRefresh00.webp", "ingame/ButtonRefresh01.webp");
    refresh->setPosition(m_sitPanel->contentSize().width * 0.5f - 118,
                         m_sitPanel->contentSize().height * 0.5f);
    sitMenu->addItem(std::move(refresh), 0, kSitRefresh);
    auto play = engine::MenuItemImage::create("ingame/ButtonPlay00.webp", "ingame/ButtonPlay01.webp");
    play->setPosition(m_sitPanel->contentSize().width * 0.5f + 118, m_sitPanel->contentSize().height * 0.5f);
    sitMenu->addItem(std::move(play), 0, kSitPlay);
    sitMenu->setCallback([this](engine::MenuItemImage* item) { Callback_ButtonMenu_Touched(item); });
    m_sitMenu = m_sitPanel->addChild(std::move(sitMenu));

    // The start countdown.
    auto frame = engine::Sprite::create("ingame/countdown/Gage00.webp");
    frame->setPosition(at(360, 1000));
    frame->setVisible(false);
    m_countdownFrame = addChild(std::move(frame), kZControls);
    auto gauge = engine::ProgressTimer::create(engine::Sprite::create("ingame/countdown/Gage01.webp"));
    gauge->setType(engine::ProgressTimer::Type::Bar);
    gauge->setMidpoint({0.0f, 0.5f});
    gauge->setBarChangeRate({1.0f, 0.0f});
    gauge->setPercentage(100);
    gauge->setPosition(at(360, 1000));
    gauge->setVisible(false);
    m_countdownGauge = addChild(std::move(gauge), kZControls + 1);
    const int language = ex_cLanguage >= 0 && ex_cLanguage < kLanguageCount ? ex_cLanguage : kLanguageEnglish;
    auto text = engine::Sprite::create(std::string("ingame/countdown/text_") +
                                       ex_szLanguageCountry[language] + ".webp");
    text->setPosition(at(360, 950));
    text->setScale(0.9f);  // clear of the seats on either side
    text->setVisible(false);
    m_countdownText = addChild(std::move(text), kZControls + 1);
}

// ---------------------------------------------------------------------------------------------
// The frame: top bar, stakes box, pause window, back key and touches

std::string ZentavoBaseLayer::stakesLine() const {
    return unitText(ex_lSmallBlindBet) + " / " + unitText(ex_lBigBlindBet);
}

void ZentavoBaseLayer::buildTopBar() {
    auto top = engine::Sprite::create("title/Top.webp");
    top->setPosition(at(360, 118));
    addChild(std::move(top), kZTopBar);

    auto menu = engine::Menu::create();
    auto pause = engine::MenuItemImage::create("ingame/Back00.webp", "ingame/Back01.webp");
    pause->setPosition(at(66, 178));
    menu->addItem(std::move(pause), 0, kTopPause);
    auto handLog = engine::MenuItemImage::create("ingame/log/Button00.webp", "ingame/log/Button01.webp");
    handLog->setPosition(at(kHandLogButtonX, 178));
    menu->addItem(std::move(handLog), 0, kTopHandLog);
    auto stakes = engine::MenuItemImage::create("ingame/UiStakes.webp");
    stakes->setPosition(at(614, 178));
    engine::MenuItemImage* stakesBox = menu->addItem(std::move(stakes), 0, kTopStakes);
    auto stakesText = makeLabel(stakesLine(), 22);
    stakesText->setPosition(stakesBox->contentSize().width / 2, stakesBox->contentSize().height / 2);
    m_stakesText = stakesBox->addChild(std::move(stakesText), 1);
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_TopMenu_Touched(item); });
    m_topMenu = addChild(std::move(menu), kZTopBar);
}

void ZentavoBaseLayer::buildPauseWindow() {
    auto window = engine::Sprite::create("pause/Window.webp");
    window->setPosition(at(kPauseX, 0));
    window->setVisible(false);
    m_pauseWindow = addChild(std::move(window), kZTopBar);
    const float w = m_pauseWindow->contentSize().width;
    auto menu = engine::Menu::create();
    const char* pictures[] = {"pause/MainMenu.webp", "pause/OtherTable.webp", "pause/PauseRules.webp",
                              "pause/Continue.webp"};
    for (int tag = kPauseMainMenu; tag <= kPauseContinue; ++tag) {
        auto item = engine::MenuItemImage::create(pictures[tag]);
        item->setPosition(w / 2, 350.0f - 90.0f * static_cast<float>(tag));
        menu->addItem(std::move(item), 0, tag);
    }
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_PauseMenu_Touched(item); });
    menu->setEnabled(false);
    m_pauseMenu = m_pauseWindow->addChild(std::move(menu));
}

void ZentavoBaseLayer::Callback_TopMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || m_left) {
        return;
    }
    playEffect("sound/button.ogg");
    if (button->tag() == kTopPause) {
        slidePauseWindow();
    } else if (button->tag() == kTopHandLog) {
        openHandLog();
    } else if (button->tag() == kTopStakes) {
        m_stakesText->setString("STAKES");
        m_stakesText->stopAllActions();
        m_stakesText->runAction(
            engine::Sequence::create(engine::MoveTo::create(1.5, m_stakesText->position()),
                                     engine::CallFunc::create([this] { Callback_Stakes_Finished(); })));
    }
}

void ZentavoBaseLayer::openHandLog() {
    if (m_left) {
        return;
    }
    // Built when first asked for: most tables are played without a look at it.
    if (m_handLogPanel == nullptr) {
        auto panel = HandLogPanel::create(*m_services.handLog);
        // The panel lays itself out from the design area's top edge.
        panel->setPosition(at(0, engine::kDesignSize.height));
        m_handLogPanel = addChild(std::move(panel), kZHandLog);
    }
    if (!m_handLogPanel->isOpen()) {
        m_handLogPanel->open();
    }
}

void ZentavoBaseLayer::Callback_Stakes_Finished() { m_stakesText->setString(stakesLine()); }

void ZentavoBaseLayer::slidePauseWindow() {
    if (m_bPauseMoving != 0) {
        return;
    }
    m_bPauseMoving = 1;
    m_topMenu->setEnabled(false);
    const Vec2 to = m_bPauseOpen != 0 ? at(kPauseX, 0) : at(kPauseX, kPauseOpenY);
    m_pauseWindow->stopAllActions();
    m_pauseWindow->setVisible(true);
    m_pauseWindow->runAction(
        engine::Sequence::create(engine::MoveTo::create(kPauseSlide, to),
                                 engine::CallFunc::create([this] { Callback_PauseMenu_Finished(); })));
}

void ZentavoBaseLayer::Callback_PauseMenu_Finished() {
    m_topMenu->setEnabled(true);
    m_bPauseMoving = 0;
    m_bPauseOpen = m_bPauseOpen != 0 ? 0 : 1;
    m_pauseMenu->setEnabled(m_bPauseOpen != 0);
    // The top bar's upper band lets the sky through: a closed window is put away, not just covered.
    m_pauseWindow->setVisible(m_bPauseOpen != 0);
}

void ZentavoBaseLayer::Callback_PauseMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || m_left) {
        return;
    }
    choosePause(button->tag());
}

void ZentavoBaseLayer::choosePause(int tag) {
    playEffect("sound/button.ogg");
    switch (tag) {
        case kPauseMainMenu:
            if (ex_cInfo[kInfoRatingStage] != 0) {
                doFullAdOn();
            }
            Pre_ReplaceScene(false);
            scheduleOnce([this](float dt) { Callback_ReplaceTimer(dt); }, 0.4f, "replace");
            break;
        case kPauseOtherTable:
            Pre_ReplaceScene(true);
            leaveTable(TableExit::OtherTable);
            break;
        case kPauseRules:
            doHoldemRules(rulePageForLanguage(ex_cLanguage));
            break;
        case kPauseContinue:
            m_bPauseOpen = 0;
            m_pauseMenu->setEnabled(false);
            m_pauseWindow->stopAllActions();
            m_pauseWindow->runAction(engine::Sequence::create(
                engine::MoveTo::create(kPauseSlide, at(kPauseX, 0)), engine::Hide::create()));
            break;
        default:
            break;
    }
}

void ZentavoBaseLayer::Callback_ReplaceTimer(float) { leaveTable(TableExit::Lobby); }

bool ZentavoBaseLayer::onFrameTouchBegan(const engine::Touch& touch) {
    if (ex_cPopupType != 0 || m_table.m_nGameState == kStateSearching || m_left) {
        return false;
    }
    // Measured from the visible area's bottom-left corner.
    const engine::Director* director = engine::Director::current();
    const Vec2 origin = director != nullptr ? director->visibleOrigin() : Vec2{};
    const float x = touch.location.x - origin.x;
    const float y = touch.location.y - origin.y;
    if (x >= 234 && x <= 470 && y >= 1070 && y <= 1150) {
        m_hint->stopAllActions();
        m_hint->setVisible(true);
        m_hint->setOpacity(0);
        m_hint->runAction(
            engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(2.5)));
    }
    if (m_bPauseOpen == 0) {
        return true;
    }
    const bool insideWindow = x >= 0 && x <= 300 && y >= 693 && y <= 1052;
    if (!insideWindow) {
        choosePause(3);
    }
    return true;
}

void ZentavoBaseLayer::onFrameKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        onPlayKey(key);
        return;
    }
    if (m_left) {
        return;
    }
    if (m_controls->guard().question() != nullptr) {
        // The back key takes the question away and does nothing else: the turn goes on.
        m_controls->guard().close();
        return;
    }
    // The hand log first: its replay, then the panel.
    if ((m_handLogPanel != nullptr && m_handLogPanel->back()) || m_table.m_nGameState == kStateSearching) {
        return;
    }
    slidePauseWindow();
}
