#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"

namespace engine {
class KeyListener;
class Menu;
class MenuItemImage;
class Sprite;
enum class KeyCode;
}  // namespace engine

class GdprManager;

// Where the consent screen leads: the logo (and on to the day's bonus or the lobby) after a first
// agreement, a fresh lobby after a review. Each builds its screen when called.
struct ConsentRoutes {
    std::function<std::unique_ptr<engine::Scene>()> openLogo;
    std::function<std::unique_ptr<engine::Scene>()> openLobby;
};

// The privacy-consent screen, the only content of its scene. It shows a loading picture for one
// 0.05 s tick, then one of its views: the first-run consent at start (agree, or leave the game),
// the review from the options (keep the agreement, or go on to the withdrawal notice), and the
// withdrawal notice (withdraw and end the run, or keep it). Learn more opens the detail page in
// every view. Made by the start-up code and by the lobby's options.
class EU_GDPRLayer final : public engine::Layer {
public:
    enum class Reached { AtStart, FromOptions };

    static constexpr int kTagLearnMore = 2;
    static constexpr int kTagAgreeFirst = 3;
    static constexpr int kTagAgreeReview = 4;
    static constexpr int kTagDisagree = 5;
    static constexpr int kTagWithdraw = 6;
    static constexpr int kTagKeep = 7;

    // consent: not owned, outlives the screen (the run's manager).
    EU_GDPRLayer(GdprManager& consent, Reached reached, ConsentRoutes routes);
    ~EU_GDPRLayer() override;
    EU_GDPRLayer(const EU_GDPRLayer&) = delete;
    EU_GDPRLayer& operator=(const EU_GDPRLayer&) = delete;

    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(GdprManager& consent, Reached reached,
                                                                    ConsentRoutes routes);

    void onEnter() override;

    void Callback_FIRST_GDPR_Touched(engine::MenuItemImage* button);
    void Callback_OPTION_GDPR_Touched(engine::MenuItemImage* button);
    void Callback_NOTICE_Touched(engine::MenuItemImage* button);
    void Callback_IPTimer(float dt);
    void Callback_QuitTimer(float dt);
    // Leaves the loading picture for the first-run or the review view.
    void SetView();
    void onKeyReleased(engine::KeyCode key);

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] bool firstRunView() const { return m_bFirstView; }
    [[nodiscard]] bool reviewView() const { return m_bReviewView; }
    [[nodiscard]] bool noticeView() const { return m_bNoticeView; }
    [[nodiscard]] engine::Menu* firstRunMenu() const { return m_firstMenu; }
    [[nodiscard]] engine::Menu* reviewMenu() const { return m_reviewMenu; }
    [[nodiscard]] engine::Menu* noticeMenu() const { return m_noticeMenu; }
    [[nodiscard]] engine::Sprite* loading() const { return m_loading; }
    [[nodiscard]] engine::Sprite* consentTitle() const { return m_consentTitle; }
    [[nodiscard]] engine::Sprite* noticeTitle() const { return m_noticeTitle; }

private:
    void build();
    void showMenus(engine::Menu* shown);
    void showNotice();
    // Once the screen is on its way out, a second press in the same frame finds every button off.
    void disableMenus();
    void leaveFor(const std::function<std::unique_ptr<engine::Scene>()>& next);
    void quit();

    GdprManager& m_consent;
    Reached m_reached;
    ConsentRoutes m_routes;
    bool m_bFirstView = false;
    bool m_bReviewView = false;
    bool m_bNoticeView = false;
    bool m_left = false;  // a screen change or the end of the run is under way: buttons do nothing

    engine::Sprite* m_loading = nullptr;
    engine::Sprite* m_board = nullptr;
    engine::Sprite* m_consentTitle = nullptr;
    engine::Sprite* m_noticeTitle = nullptr;
    engine::Sprite* m_consentText = nullptr;
    engine::Sprite* m_noticeText = nullptr;
    engine::Menu* m_firstMenu = nullptr;
    engine::Menu* m_reviewMenu = nullptr;
    engine::Menu* m_noticeMenu = nullptr;
    engine::KeyListener* m_keyListener = nullptr;
};
