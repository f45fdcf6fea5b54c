#include "screens/ConsentViews.h"

#include <memory>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace {

constexpr int kZLoading = 51;
constexpr int kZBoard = 52;
constexpr int kZTitle = 53;
constexpr int kZText = 54;
constexpr int kZFirstMenu = 55;
constexpr int kZReviewMenu = 56;
constexpr int kZNoticeMenu = 57;
// Heights of the title's and the text's centres above the screen's centre.
constexpr float kTitleY = 278.0f;
constexpr float kTextY = 88.0f;

std::unique_ptr<engine::Sprite> hiddenSprite(const char* picture, engine::Vec2 at) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

void ConsentViews::build(engine::Node& screen, const Handler& firstRun, const Handler& review,
                         const Handler& notice) {
    const PopupFrame frame = currentPopupFrame();
    const float cx = frame.centreX();
    const float cy = frame.centreY();
    const float top = frame.top();

    auto backdrop = createPopupBackdrop();
    backdrop->setVisible(true);
    (void)screen.addChild(std::move(backdrop), kZPopupBackdrop);
    auto loading = engine::Sprite::create("gdpr/loading.webp");
    loading->setPosition(cx, cy);
    m_loading = screen.addChild(std::move(loading), kZLoading);
    m_board = screen.addChild(hiddenSprite("gdpr/board.webp", {cx, cy}), kZBoard);
    // The title a line's height above the text: the pictures' ink would touch at a smaller gap.
    m_consentTitle = screen.addChild(hiddenSprite("gdpr/title_gdpr.webp", {cx - 90, cy + kTitleY}), kZTitle);
    m_noticeTitle = screen.addChild(hiddenSprite("gdpr/title_notice.webp", {cx, cy + kTitleY}), kZTitle);
    m_consentText = screen.addChild(hiddenSprite("gdpr/content_gdpr.webp", {cx, cy + kTextY}), kZText);
    m_noticeText = screen.addChild(hiddenSprite("gdpr/content_notice.webp", {cx, cy + kTextY}), kZText);

    const engine::Vec2 learnMoreAt{cx + 220, top - 690};
    const engine::Vec2 leftAt{cx - 150, top - 850};
    const engine::Vec2 rightAt{cx + 150, top - 850};
    auto menuOf = [](int z, const Handler& handler) {
        auto menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->setVisible(false);
        menu->setEnabled(false);
        menu->setCallback([handler](engine::MenuItemImage* button) { handler(button); });
        (void)menu->addItem(createPopupButton("gdpr/learnmore.webp", kTagLearnMore, {}), 0, kTagLearnMore);
        return std::pair{std::move(menu), z};
    };

    auto [first, firstZ] = menuOf(kZFirstMenu, firstRun);
    first->itemByTag(kTagLearnMore)->setPosition(learnMoreAt);
    (void)first->addItem(createPopupButton("gdpr/bt_agree_a.webp", kTagAgreeFirst, {cx, top - 850}), 0,
                         kTagAgreeFirst);
    m_firstMenu = screen.addChild(std::move(first), firstZ);

    auto [reviewMenu, reviewZ] = menuOf(kZReviewMenu, review);
    reviewMenu->itemByTag(kTagLearnMore)->setPosition(learnMoreAt);
    (void)reviewMenu->addItem(createPopupButton("gdpr/bt_agree_b.webp", kTagAgreeReview, leftAt), 0,
                              kTagAgreeReview);
    (void)reviewMenu->addItem(createPopupButton("gdpr/bt_disagree.webp", kTagDisagree, rightAt), 0,
                              kTagDisagree);
    m_reviewMenu = screen.addChild(std::move(reviewMenu), reviewZ);

    auto [noticeMenu, noticeZ] = menuOf(kZNoticeMenu, notice);
    noticeMenu->itemByTag(kTagLearnMore)->setPosition(learnMoreAt);
    (void)noticeMenu->addItem(createPopupButton("gdpr/bt_yes.webp", kTagWithdraw, leftAt), 0, kTagWithdraw);
    (void)noticeMenu->addItem(createPopupButton("gdpr/bt_no.webp", kTagKeep, rightAt), 0, kTagKeep);
    m_noticeMenu = screen.addChild(std::move(noticeMenu), noticeZ);
}

void ConsentViews::showConsent(bool review) {
    m_loading->setVisible(false);
    m_board->setVisible(true);
    m_consentTitle->setVisible(true);
    m_consentText->setVisible(true);
    m_noticeTitle->setVisible(false);
    m_noticeText->setVisible(false);
    showMenus(review ? m_reviewMenu : m_firstMenu);
    m_bReviewView = review;
    m_bFirstView = !review;
    m_bNoticeView = false;
}

void ConsentViews::showMenus(engine::Menu* shown) {
    for (engine::Menu* menu : {m_firstMenu, m_reviewMenu, m_noticeMenu}) {
        menu->setVisible(menu == shown);
        menu->setEnabled(menu == shown);
    }
}

void ConsentViews::disableMenus() {
    for (engine::Menu* menu : {m_firstMenu, m_reviewMenu, m_noticeMenu}) {
        menu->setEnabled(false);
    }
}

void ConsentViews::showNotice() {
    m_consentTitle->setVisible(false);
    m_consentText->setVisible(false);
    m_noticeTitle->setVisible(true);
    m_noticeText->setVisible(true);
    showMenus(m_noticeMenu);
    m_bFirstView = false;
    m_bReviewView = false;
    m_bNoticeView = true;
}
