#pragma once

#include <functional>

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The consent screen's pictures and its three views: the loading picture, the board with the
// consent or the withdrawal notice, and one menu per view (first run, review, notice), each with
// Learn more. Which view shows is kept here; EU_GDPRLayer builds it, answers its buttons and says
// when to change view.
class ConsentViews {
public:
    static constexpr int kTagLearnMore = 2;
    static constexpr int kTagAgreeFirst = 3;
    static constexpr int kTagAgreeReview = 4;
    static constexpr int kTagDisagree = 5;
    static constexpr int kTagWithdraw = 6;
    static constexpr int kTagKeep = 7;

    using Handler = std::function<void(engine::MenuItemImage*)>;

    // The pictures and the menus into the screen, every one hidden but the backdrop and the
    // loading picture; each menu reports its presses to its handler.
    void build(engine::Node& screen, const Handler& firstRun, const Handler& review, const Handler& notice);
    // From the loading picture to the consent, with the review's menu or the first run's.
    void showConsent(bool review);
    // The withdrawal notice, with its own menu.
    void showNotice();
    // Once the screen is on its way out, a second press in the same frame finds every button off.
    void disableMenus();

    [[nodiscard]] bool firstRunView() const { return m_bFirstView; }
    [[nodiscard]] bool reviewView() const { return m_bReviewView; }
    [[nodiscard]] bool noticeView() const { return m_bNoticeView; }
    [[nodiscard]] engine::Menu* firstRunMenu() const { return m_firstMenu; }
    [[nodiscard]] engine::Menu* reviewMenu() const { return m_reviewMenu; }
    [[nodiscard]] engine::Menu* noticeMenu() const { return m_noticeMenu; }
    [[nodiscard]] engine::Sprite* loading() const { return m_loading; }
    [[nodiscard]] engine::Sprite* board() const { return m_board; }
    [[nodiscard]] engine::Sprite* consentTitle() const { return m_consentTitle; }
    [[nodiscard]] engine::Sprite* noticeTitle() const { return m_noticeTitle; }
    [[nodiscard]] engine::Sprite* consentText() const { return m_consentText; }
    [[nodiscard]] engine::Sprite* noticeText() const { return m_noticeText; }

private:
    void showMenus(engine::Menu* shown);

    bool m_bFirstView = false;
    bool m_bReviewView = false;
    bool m_bNoticeView = false;
    engine::Sprite* m_loading = nullptr;
    engine::Sprite* m_board = nullptr;
    engine::Sprite* m_consentTitle = nullptr;
    engine::Sprite* m_noticeTitle = nullptr;
    engine::Sprite* m_consentText = nullptr;
    engine::Sprite* m_noticeText = nullptr;
    engine::Menu* m_firstMenu = nullptr;
    engine::Menu* m_reviewMenu = nullptr;
    engine::Menu* m_noticeMenu = nullptr;
};
