#include "screens/EU_GDPRLayer.h"

#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "screens/GdprManager.h"
#include "ui/Popup.h"

namespace {

constexpr int kZLoading = 51;
constexpr int kZBoard = 52;
constexpr int kZTitle = 53;
constexpr int kZText = 54;
constexpr int kZFirstMenu = 55;
constexpr int kZReviewMenu = 56;
constexpr int kZNoticeMenu = 57;
constexpr float kIpTimerInterval = 0.05f;
constexpr float kQuitDelay = 0.03f;

std::unique_ptr<engine::Sprite> hiddenSprite(const char* picture, engine::Vec2 at) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

EU_GDPRLayer::EU_GDPRLayer(GdprManager& consent, Reached reached, ConsentRoutes routes)
    : m_consent(consent), m_reached(reached), m_routes(std::move(routes)) {
    build();
}

EU_GDPRLayer::~EU_GDPRLayer() = default;

std::unique_ptr<engine::Scene> EU_GDPRLayer::createScene(GdprManager& consent, Reached reached,
                                                         ConsentRoutes routes) {
    return engine::Scene::createWith(std::make_unique<EU_GDPRLayer>(consent, reached, std::move(routes)));
}

void EU_GDPRLayer::build() {
    const PopupFrame frame = currentPopupFrame();
    const float cx = frame.centreX();
    const float cy = frame.centreY();
    const float top = frame.top();

    auto backdrop = createPopupBackdrop();
    backdrop->setVisible(true);
    (void)addChild(std::move(backdrop), kZPopupBackdrop);
    auto loading = engine::Sprite::create("gdpr/loading.webp");
    loading->setPosition(cx, cy);
    m_loading = addChild(std::move(loading), kZLoading);
    m_board = addChild(hiddenSprite("gdpr/board.webp", {cx, cy}), kZBoard);
    m_consentTitle = addChild(hiddenSprite("gdpr/title_gdpr.webp", {cx - 90, cy + 264}), kZTitle);
    m_noticeTitle = addChild(hiddenSprite("gdpr/title_notice.webp", {cx, cy + 264}), kZTitle);
    m_consentText = addChild(hiddenSprite("gdpr/content_gdpr.webp", {cx, cy + 100}), kZText);
    m_noticeText = addChild(hiddenSprite("gdpr/content_notice.webp", {cx, cy + 100}), kZText);

    const engine::Vec2 learnMoreAt{cx + 220, top - 690};
    const engine::Vec2 leftAt{cx - 150, top - 850};
    const engine::Vec2 rightAt{cx + 150, top - 850};
    auto menuOf = [this](int z, void (EU_GDPRLayer::*handler)(engine::MenuItemImage*)) {
        auto menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->setVisible(false);
        menu->setEnabled(false);
        menu->setCallback([this, handler](engine::MenuItemImage* button) { (this->*handler)(button); });
        (void)menu->addItem(createPopupButton("gdpr/learnmore.webp", kTagLearnMore, {}), 0, kTagLearnMore);
        return std::pair{std::move(menu), z};
    };

    auto [first, firstZ] = menuOf(kZFirstMenu, &EU_GDPRLayer::Callback_FIRST_GDPR_Touched);
    first->itemByTag(kTagLearnMore)->setPosition(learnMoreAt);
    (void)first->addItem(createPopupButton("gdpr/bt_agree_a.webp", kTagAgreeFirst, {cx, top - 850}), 0,
                         kTagAgreeFirst);
    m_firstMenu = addChild(std::move(first), firstZ);

    auto [review, reviewZ] = menuOf(kZReviewMenu, &EU_GDPRLayer::Callback_OPTION_GDPR_Touched);
    review->itemByTag(kTagLearnMore)->setPosition(learnMoreAt);
    (void)review->addItem(createPopupButton("gdpr/bt_agree_b.webp", kTagAgreeReview, leftAt), 0,
                          kTagAgreeReview);
    (void)review->addItem(createPopupButton("gdpr/bt_disagree.webp", kTagDisagree, rightAt), 0, kTagDisagree);
    m_reviewMenu = addChild(std::move(review), reviewZ);

    auto [notice, noticeZ] = menuOf(kZNoticeMenu, &EU_GDPRLayer::Callback_NOTICE_Touched);
    notice->itemByTag(kTagLearnMore)->setPosition(learnMoreAt);
    (void)notice->addItem(createPopupButton("gdpr/bt_yes.webp", kTagWithdraw, leftAt), 0, kTagWithdraw);
    (void)notice->addItem(createPopupButton("gdpr/bt_no.webp", kTagKeep, rightAt), 0, kTagKeep);
    m_noticeMenu = addChild(std::move(notice), noticeZ);

    schedule([this](float dt) { Callback_IPTimer(dt); }, "ipTimer", kIpTimerInterval);
}

void EU_GDPRLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_keyListener != nullptr) {
        return;
    }
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

void EU_GDPRLayer::Callback_IPTimer(float) {
    unschedule("ipTimer");
    if (!m_consent.showsConsent() && !m_consent.getGdprAgree()) {
        // Nobody to ask: the run goes on as if the screen had never come.
        leaveFor(m_routes.openLogo);
        return;
    }
    SetView();
}

void EU_GDPRLayer::SetView() {
    m_loading->setVisible(false);
    m_board->setVisible(true);
    m_consentTitle->setVisible(true);
    m_consentText->setVisible(true);
    m_noticeTitle->setVisible(false);
    m_noticeText->setVisible(false);
    // The view follows how the screen was reached, not the stored answer: a start that asks
    // always asks afresh, whatever a damaged store may still say about an agreement.
    const bool review = m_reached == Reached::FromOptions;
    showMenus(review ? m_reviewMenu : m_firstMenu);
    m_bReviewView = review;
    m_bFirstView = !review;
    m_bNoticeView = false;
}

void EU_GDPRLayer::showMenus(engine::Menu* shown) {
    for (engine::Menu* menu : {m_firstMenu, m_reviewMenu, m_noticeMenu}) {
        menu->setVisible(menu == shown);
        menu->setEnabled(menu == shown);
    }
}

void EU_GDPRLayer::disableMenus() {
    for (engine::Menu* menu : {m_firstMenu, m_reviewMenu, m_noticeMenu}) {
        menu->setEnabled(false);
    }
}

void EU_GDPRLayer::showNotice() {
    m_consentTitle->setVisible(false);
    m_consentText->setVisible(false);
    m_noticeTitle->setVisible(true);
    m_noticeText->setVisible(true);
    showMenus(m_noticeMenu);
    m_bFirstView = false;
    m_bReviewView = false;
    m_bNoticeView = true;
}

void EU_GDPRLayer::Callback_FIRST_GDPR_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    if (m_left) {
        return;
    }
    switch (button->tag()) {
        case kTagLearnMore:
            m_consent.goDetailView();
            break;
        case kTagAgreeFirst:
            // A failed write still lets this run go on; the next start simply asks again.
            (void)m_consent.setAgree();
            leaveFor(m_routes.openLogo);
            break;
        default:
            break;
    }
}

void EU_GDPRLayer::Callback_OPTION_GDPR_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    if (m_left) {
        return;
    }
    switch (button->tag()) {
        case kTagLearnMore:
            m_consent.goDetailView();
            break;
        case kTagAgreeReview:
            leaveFor(m_routes.openLobby);
            break;
        case kTagDisagree:
            showNotice();
            break;
        default:
            break;
    }
}

void EU_GDPRLayer::Callback_NOTICE_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    if (m_left) {
        return;
    }
    switch (button->tag()) {
        case kTagLearnMore:
            m_consent.goDetailView();
            break;
        case kTagWithdraw:
            if (!m_consent.setDisAgree()) {
                // Ending the run now would tell the player the withdrawal worked; the notice stays
                // so that Yes can be tried again.
                return;
            }
            stopBackgroundMusic();
            releaseAllEffect();
            quit();
            break;
        case kTagKeep:
            leaveFor(m_routes.openLobby);
            break;
        default:
            break;
    }
}

void EU_GDPRLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left) {
        return;
    }
    if (m_bFirstView) {
        // Leaving without an answer: nothing is stored, so the next start asks again.
        quit();
    } else if (m_bReviewView || m_bNoticeView) {
        leaveFor(m_routes.openLobby);
    }
}

void EU_GDPRLayer::quit() {
    m_left = true;
    disableMenus();
    scheduleOnce([this](float dt) { Callback_QuitTimer(dt); }, kQuitDelay, "quitTimer");
}

void EU_GDPRLayer::Callback_QuitTimer(float) {
    if (engine::Director* director = engine::Director::current()) {
        director->requestQuit();
    }
}

void EU_GDPRLayer::leaveFor(const std::function<std::unique_ptr<engine::Scene>()>& next) {
    engine::Director* director = engine::Director::current();
    if (!next || director == nullptr) {
        engine::logLine("privacy: the screen to go on to is not part of this build");
        return;
    }
    m_left = true;
    disableMenus();
    director->replaceScene(next);
}
