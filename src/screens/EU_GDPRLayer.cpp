#include "screens/EU_GDPRLayer.h"

#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/TouchListener.h"
#include "screens/GdprManager.h"

namespace {

constexpr float kIpTimerInterval = 0.05f;
constexpr float kQuitDelay = 0.03f;

}  // namespace

EU_GDPRLayer::EU_GDPRLayer(GdprManager& consent, Reached reached, ConsentRoutes routes)
    : m_consent(consent), m_reached(reached), m_routes(std::move(routes)) {
    m_views.build(
        *this, [this](engine::MenuItemImage* button) { Callback_FIRST_GDPR_Touched(button); },
        [this](engine::MenuItemImage* button) { Callback_OPTION_GDPR_Touched(button); },
        [this](engine::MenuItemImage* button) { Callback_NOTICE_Touched(button); });
    schedule([this](float dt) { Callback_IPTimer(dt); }, "ipTimer", kIpTimerInterval);
}

EU_GDPRLayer::~EU_GDPRLayer() = default;

std::unique_ptr<engine::Scene> EU_GDPRLayer::createScene(GdprManager& consent, Reached reached,
                                                         ConsentRoutes routes) {
    return engine::Scene::createWith(std::make_unique<EU_GDPRLayer>(consent, reached, std::move(routes)));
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
    // The view follows how the screen was reached, not the stored answer: a start that asks
    // always asks afresh, whatever a damaged store may still say about an agreement.
    m_views.showConsent(m_reached == Reached::FromOptions);
}

void EU_GDPRLayer::Callback_FIRST_GDPR_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    if (m_left) {
        return;
    }
    switch (button->tag()) {
        case ConsentViews::kTagLearnMore:
            m_consent.goDetailView();
            break;
        case ConsentViews::kTagAgreeFirst:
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
        case ConsentViews::kTagLearnMore:
            m_consent.goDetailView();
            break;
        case ConsentViews::kTagAgreeReview:
            leaveFor(m_routes.openLobby);
            break;
        case ConsentViews::kTagDisagree:
            m_views.showNotice();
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
        case ConsentViews::kTagLearnMore:
            m_consent.goDetailView();
            break;
        case ConsentViews::kTagWithdraw:
            if (!m_consent.setDisAgree()) {
                // Ending the run now would tell the player the withdrawal worked; the notice stays
                // so that Yes can be tried again.
                return;
            }
            stopBackgroundMusic();
            releaseAllEffect();
            quit();
            break;
        case ConsentViews::kTagKeep:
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
    if (m_views.firstRunView()) {
        // Leaving without an answer: nothing is stored, so the next start asks again.
        quit();
    } else if (m_views.reviewView() || m_views.noticeView()) {
        leaveFor(m_routes.openLobby);
    }
}

void EU_GDPRLayer::quit() {
    m_left = true;
    m_views.disableMenus();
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
    m_views.disableMenus();
    director->replaceScene(next);
}
