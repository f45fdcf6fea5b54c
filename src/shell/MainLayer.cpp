#include "shell/MainLayer.h"

#include <string>
#include <vector>

#include "app/HostEvents.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchListener.h"
#include "engine/UniformRandom.h"
#include "host/HostCalls.h"
#include "ui/Popup.h"

namespace {

constexpr float kHeight = 1280.0f;
constexpr int kLanguageKorean = 0;
constexpr int kLanguageJapanese = 2;

// Positions in the lobby are read from the top-left, as on a screenshot.
engine::Vec2 at(float x, float yFromTop) { return {x, kHeight - yFromTop}; }

std::unique_ptr<engine::MenuItemImage> button(const std::string& normal, const std::string& pressed = {}) {
    return engine::MenuItemImage::create(normal, pressed);
}

// One light beam: it swings back and forth and fades between opacity 50 and its top value.
struct Beam {
    float x;
    float angle;
    double seconds;
    std::uint8_t top;
};
constexpr std::array<Beam, 6> kBeams = {{
    {90, 10, 1.2, 255},
    {200, -10, 1.8, 255},
    {300, -10, 1.5, 200},
    {420, -10, 1.0, 200},
    {520, -15, 2.0, 200},
    {630, 10, 3.0, 200},
}};

}  // namespace

MainLayer::MainLayer(LobbyServices services) : m_services(std::move(services)) {}

MainLayer::~MainLayer() = default;

std::unique_ptr<engine::Scene> MainLayer::createScene(LobbyServices services) {
    auto layer = std::make_unique<MainLayer>(std::move(services));
    layer->build();
    return engine::Scene::createWith(std::move(layer));
}

void MainLayer::build() {
    doMiddleAdOff();
    m_nStakePosition = ex_cInfo[kInfoStakePosition];
    if (m_nStakePosition == 0) {
        m_nStakePosition = kStakeStep;
        ex_cInfo[kInfoStakePosition] = static_cast<std::int8_t>(kStakeStep);
        (void)infoWrite();
    }

    buildTitleScene();
    buildMenus();
    buildSlidePanel();
    buildTableBoard();
    buildShopBoard();

    m_dim = addChild(createPopupBackdrop(), kZPopupBackdrop);

    m_slider->setPercent(m_nStakePosition);
    View_User_OwnMoney();
    refreshSignInButtons();
    startCoolDownDisplay();

    schedule([this](float dt) { Callback_MainTimer(dt); }, "mainTimer", 0.1f);
    playBackgroundMusic("sound/bgm.ogg");
    doTitle(0);
    showEntryMessages();
    // The promotions wait while an entry message is up: both would want the dim layer and the
    // menus. The list stays pending for the next visit.
    if (ex_cPopupType == kPopupNone) {
        (void)CheckPopupProcess();
    }
}

void MainLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_touchListener != nullptr || m_left) {
        return;
    }
    auto touches = std::make_unique<engine::TouchListener>();
    touches->setSwallowTouches(true);
    touches->onBegan = [this](const engine::Touch& touch) { return onLobbyTouchBegan(touch); };
    touches->onMoved = [](const engine::Touch&) {};
    touches->onEnded = [this](const engine::Touch& touch) { onLobbyTouchEnded(touch); };
    m_touchListener = addTouchListener(std::move(touches));
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onLobbyKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

void MainLayer::buildTitleScene() {
    addChild(engine::Sprite::create("title/Bg.webp"))->setPosition(at(360, 640));
    addChild(engine::Sprite::create("titleani/Build.webp"))->setPosition(at(360, 600));

    for (std::size_t i = 0; i < kBeams.size(); ++i) {
        const Beam& beam = kBeams[i];
        auto light = engine::Sprite::create("titleani/Light" + std::to_string(i + 1) + ".webp");
        // Beams rise from the plaza and swing about their foot.
        light->setAnchorPoint({0.5f, 0.0f});
        light->setPosition(at(beam.x, 1000));
        light->setOpacity(50);
        light->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::RotateBy::create(beam.seconds, beam.angle),
                                     engine::RotateBy::create(beam.seconds, -beam.angle)),
            engine::Sequence::create(engine::FadeTo::create(beam.seconds, beam.top),
                                     engine::FadeTo::create(beam.seconds, 50)))));
        (void)addChild(std::move(light));
    }

    auto twinkle = engine::Sprite::create("titleani/Twinkle.webp");
    twinkle->setPosition(at(360, 380));
    twinkle->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(1.5), engine::FadeIn::create(1.5))));
    (void)addChild(std::move(twinkle));
    addChild(engine::Sprite::create("titleani/Title.webp"))->setPosition(at(360, 390));
    if (ex_cLanguage == kLanguageKorean || ex_cLanguage == kLanguageJapanese) {
        const char* overlay =
            ex_cLanguage == kLanguageKorean ? "titleani/Title_k.webp" : "titleani/Title_j.webp";
        addChild(engine::Sprite::create(overlay))->setPosition(at(360, 545));
    }

    auto fire = engine::Sprite::create("titleani/Fire01.webp");
    fire->setPosition(at(200, 300));
    m_fire = addChild(std::move(fire));
    Callback_BuildFire_Finished();
}

void MainLayer::Callback_BuildFire_Finished() {
    std::vector<std::string> frames;
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "titleani/Fire%.2d.webp", i);
        frames.emplace_back(name);
    }
    engine::UniformRandom& random = engine::sharedRandom();
    const float x = static_cast<float>(random.uniformInt(100, 600));
    const float y = 640.0f + static_cast<float>(random.uniformInt(200, 380));
    m_fire->setPosition(x, y);
    m_fire->runAction(
        engine::Sequence::create(engine::Animate::create(engine::makeAnimation(frames, 0.1f)),
                                 engine::CallFunc::create([this] { Callback_BuildFire_Finished(); })));
}

void MainLayer::buildMenus() {
    // Top bar: back (quit), the bankroll (shop) and the options.
    addChild(engine::Sprite::create("title/Top.webp"))->setPosition(at(360, 118));
    auto top = engine::Menu::create();
    top->addItem(button("title/TopBack00.webp", "title/TopBack01.webp"), 0, kLobbyTopBack)
        ->setPosition(at(60, 60));
    top->addItem(button("title/TopMyChip.webp"), 0, kLobbyTopChips)->setPosition(at(360, 60));
    top->addItem(button("title/TopOption00.webp", "title/TopOption01.webp"), 0, kLobbyTopOptions)
        ->setPosition(at(660, 60));
    top->setCallback([this](engine::MenuItemImage* item) { Callback_TopMenu_Touched(item); });
    m_topMenu = addChild(std::move(top), 1);
    auto money = engine::Label::createWithTTF("0", "fonts/arial.ttf", 24);
    money->setPosition(at(380, 60));
    m_topMoney = addChild(std::move(money), 2);

    // The play pictures alternate under an invisible button of the main menu.
    for (std::size_t i = 0; i < m_playPictures.size(); ++i) {
        auto play = engine::Sprite::create(i == 0 ? "title/Play00.webp" : "title/Play01.webp");
        play->setPosition(at(360, 860));
        play->setVisible(i == 0);
        m_playPictures[i] = addChild(std::move(play), 1);
    }
    auto main = engine::Menu::create();
    main->addItem(button("title/Play00.webp"), 0, kLobbyPlay)->setPosition(at(360, 860));
    main->itemByTag(kLobbyPlay)->setOpacity(0);
    constexpr std::array<std::pair<const char*, int>, 5> tiles = {
        {{"title/MenuShop.webp", kLobbyShop},
         {"title/MenuBonusOn.webp", kLobbyBonus},
         {"title/MenuAchive.webp", kLobbyAchievements},
         {"title/MenuMore.webp", kLobbyMoreGames},
         {"title/MenuLeader.webp", kLobbyLeaderboards}}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        main->addItem(button(tiles[i].first), 0, tiles[i].second)
            ->setPosition(at(72.0f + 144.0f * static_cast<float>(i), 1050));
    }
    main->setCallback([this](engine::MenuItemImage* item) { Callback_MainMenu_Touched(item); });
    m_mainMenu = addChild(std::move(main), 1);

    // The cover of the bonus button while it cools down, with its countdown.
    auto cover = engine::Sprite::create("title/MenuBonusOff.webp");
    cover->setPosition(at(216, 1050));
    cover->setVisible(false);
    m_bonusOff = addChild(std::move(cover), 2);
    auto countdown = engine::Label::createWithTTF("10:00", "fonts/arial.ttf", 24);
    countdown->setPosition(at(216, 1040));
    countdown->setVisible(false);
    m_countdown = addChild(std::move(countdown), 3);

    // Bottom bar.
    addChild(engine::Sprite::create("title/Bottom.webp"))->setPosition(at(360, 1220));
    auto bottom = engine::Menu::create();
    bottom->addItem(button("title/More.webp"), 0, kLobbyBottomMore)->setPosition(at(80, 1222));
    bottom->addItem(button("title/BottomShare.webp"), 0, kLobbyBottomShare)->setPosition(at(400, 1222));
    // Only one social link is shown, and the hidden one takes no touch.
    auto* video = bottom->addItem(button("title/BottomYoutube.webp"), 0, kLobbyBottomSocial);
    auto* social = bottom->addItem(button("title/BottomFace.webp"), 0, kLobbyBottomSocial);
    for (auto* link : {video, social}) {
        const bool shown = (link == video) == (ex_bYouTubeShow == 1);
        link->setPosition(at(510, 1222));
        link->setVisible(shown);
        link->setEnabled(shown);
    }
    bottom->addItem(button("title/BottomGamepad.webp"), 0, kLobbyBottomPanel)->setPosition(at(640, 1222));
    bottom->setCallback([this](engine::MenuItemImage* item) { Callback_BottomMenu_Touched(item); });
    m_bottomMenu = addChild(std::move(bottom), 1);
}

void MainLayer::View_User_OwnMoney() {
    char text[24];
    (void)Get_CommaNumber(ex_lMyMoney, text);
    m_topMoney->setString(text);
    m_boardMoney->setString(text);
}

void MainLayer::setLobbyMenusEnabled(bool enabled) {
    m_topMenu->setEnabled(enabled);
    m_mainMenu->setEnabled(enabled);
    m_bottomMenu->setEnabled(enabled);
}

// ---- the bonus button's cool-down ----

void MainLayer::showBonusCover(bool covered) {
    // The cover only lies over the bonus button: a touch still reaches it, to blink the countdown.
    m_bonusOff->setVisible(covered);
    m_countdown->setVisible(covered);
}

void MainLayer::startCoolDownDisplay() {
    m_lCoolDownStart = readCoolDownStart(ex_cTimeInfo);
    if (m_lCoolDownStart == 0) {
        showBonusCover(false);
        return;
    }
    showBonusCover(true);
    refreshCoolDown();
}

void MainLayer::coolDownTick() {
    if (m_lCoolDownStart > 0) {
        refreshCoolDown();
    }
}

void MainLayer::refreshCoolDown() {
    m_lClockReading = engine::currentClock().unixSeconds();
    const std::int64_t left = coolDownLeft(m_lCoolDownStart, m_lClockReading);
    if (left > 0) {
        coolDownText(left, m_szCountdown.data());
        m_countdown->setString(m_szCountdown.data());
        return;
    }
    m_lCoolDownStart = 0;
    showBonusCover(false);
    writeCoolDownStart(ex_cTimeInfo, 0);
    (void)timeInfoWrite();
}

// ---- entry and the timer ----

void MainLayer::showEntryMessages() {
    if (ex_bFreeCharge != 0) {
        ex_bFreeCharge = 0;
        Popup_Visible(kPopupFreeChips, 3, 4);
        return;
    }
    const int stage = ex_cInfo[kInfoRatingStage];
    const int hands = ex_cInfo[kInfoHandsPlayed];
    if ((stage == 1 && hands >= 10) || (stage == 0 && hands >= 3)) {
        Popup_Visible(kPopupRating, 2, 7);
    }
    if (ex_bTableSetting != 0) {
        // The message comes in silence; its Ok starts the music again.
        stopBackgroundMusic();
        ex_bTableSetting = 0;
        Popup_Visible(kPopupBuyIn, 3, 6);
    }
}

void MainLayer::Callback_MainTimer(float dt) {
    (void)dt;
    if (m_left) {
        return;
    }
    hostEventsStep();
    ++m_nTick;
    const bool first = m_nTick % 6 < 3;
    m_playPictures[0]->setVisible(first);
    m_playPictures[1]->setVisible(!first);
    if (m_bonusOff->isVisible()) {
        m_countdown->setVisible(m_blink.step());
    }
    coolDownTick();
}

void MainLayer::hostEventsStep() {
    // The host's mailboxes (cloud bankroll, purchases, rewards) and one queued message a tick.
    const HostPollResult news = pollHostEvents();
    if (news.moneyChanged) {
        View_User_OwnMoney();
    }
    if (news.signInChanged) {
        refreshSignInButtons();
    }
}

// ---- leaving ----

void MainLayer::Pre_ReplaceScene() {
    if (m_left) {
        return;
    }
    m_left = true;
    doPlusBtn_visible(false, false);
    stopBackgroundMusic();
    ex_bYouTubeShow = ex_bYouTubeShow == 1 ? 0 : 1;
    if (m_keyListener != nullptr) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    if (m_touchListener != nullptr) {
        removeListener(m_touchListener);
        m_touchListener = nullptr;
    }
    unschedule("mainTimer");
    // Whatever else is queued in this frame finds every button off.
    setLobbyMenusEnabled(false);
    m_boardMenu->setEnabled(false);
    m_shop.menu->setEnabled(false);
    m_slideMenu->setEnabled(false);
    m_slider->setEnabled(false);
}

void MainLayer::leaveFor(std::function<std::unique_ptr<engine::Scene>()> next) {
    Pre_ReplaceScene();
    if (engine::Director* director = engine::Director::current(); director != nullptr) {
        director->replaceScene(std::move(next));
    }
}

// ---- menus ----

void MainLayer::Callback_TopMenu_Touched(engine::MenuItemImage* button) {
    if (m_left) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kLobbyTopBack:
            if (m_sSlideState == kSlideClosed) {
                Popup_Visible(kPopupQuit, 1, 0);
            }
            break;
        case kLobbyTopChips:
            Popup_Visible(kPopupShop, 1, 0);
            break;
        case kLobbyTopOptions:
            Popup_Visible(kPopupOptions, 1, 0);
            break;
        default:
            break;
    }
}

void MainLayer::Callback_MainMenu_Touched(engine::MenuItemImage* button) {
    if (m_left) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kLobbyPlay:
            if (ex_lMyMoney < kLowestBuyIn) {
                // Leaving flips the social link, as every exit of the lobby does.
                if (m_services.openOutOfChips) {
                    leaveFor(m_services.openOutOfChips);
                } else {
                    engine::logLine("lobby: too few chips for any table, and no out-of-chips screen");
                }
                break;
            }
            openTableBoard();
            break;
        case kLobbyShop:
            playEffect("sound/popup.ogg");
            Popup_Visible(kPopupShop, 1, 0);
            break;
        case kLobbyBonus: {
            if (m_bonusOff->isVisible()) {
                // Still cooling down: the countdown blinks to say how long.
                m_blink.restart();
                break;
            }
            if (!m_services.openBonusGame) {
                engine::logLine("lobby: the bonus game is not part of this build");
                break;
            }
            m_lCoolDownStart = engine::currentClock().unixSeconds();
            showBonusCover(true);
            writeCoolDownStart(ex_cTimeInfo, m_lCoolDownStart);
            (void)timeInfoWrite();
            auto open = m_services.openBonusGame;
            leaveFor([open] { return open(true); });
            break;
        }
        case kLobbyAchievements:
            showAchievements();
            break;
        case kLobbyMoreGames:
            showMoreGames();
            break;
        case kLobbyLeaderboards:
            showLeaderboards();
            break;
        default:
            break;
    }
}

void MainLayer::showAchievements() {
    if (m_services.openStatistics) {
        leaveFor(m_services.openStatistics);
        return;
    }
    doAchievement();
}

void MainLayer::showLeaderboards() {
    if (m_services.openStatistics) {
        leaveFor(m_services.openStatistics);
        return;
    }
    doLeaderboards();
}

void MainLayer::showMoreGames() {
    if (m_services.moreGamesReady && m_services.moreGamesReady() && m_services.openMoreGames) {
        leaveFor(m_services.openMoreGames);
        return;
    }
    doHomepageCall();
}

void MainLayer::Callback_BottomMenu_Touched(engine::MenuItemImage* button) {
    if (m_left) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kLobbyBottomMore:
            showMoreGames();
            break;
        case kLobbyBottomShare:
            doEtcLink();
            break;
        case kLobbyBottomSocial:
            if (ex_bYouTubeShow == 1) {
                doYoutubeNorvela();
            } else {
                doFacebookNorvela();
            }
            break;
        case kLobbyBottomPanel:
            if (m_sSlideState == kSlideClosed && m_slidePanel->position().x - 255.0f >= 720.0f) {
                m_dim->setVisible(true);
                setLobbyMenusEnabled(false);
                Slide_Action(-510.0f);
                if (ex_cLogin == 1) {
                    doPlusBtn_visible(false, false);
                }
            }
            break;
        default:
            break;
    }
}
