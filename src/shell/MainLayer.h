#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/PopupKind.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "screens/PopupDelegates.h"
#include "screens/ShopPanel.h"
#include "shell/LobbyRules.h"
#include "table/TableKinds.h"
#include "table/TableServices.h"

class CrossManager;

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class TouchListener;
class KeyListener;
struct Touch;
enum class KeyCode;
}  // namespace engine

// What the lobby needs from the application: the services its tables get, and the screens it
// can lead to. The router fills the screen hooks; a hook left empty means that screen is not
// part of this build yet.
struct LobbyServices {
    TableServices table;  // handed to openTable for every table the board opens
    // The bonus game; chance is true when it is opened from the lobby's bonus button.
    std::function<std::unique_ptr<engine::Scene>(bool chance)> openBonusGame;
    // Whether the more-games list can be shown, and the screen itself.
    std::function<bool()> moreGamesReady;
    std::function<std::unique_ptr<engine::Scene>()> openMoreGames;
    // Where the play button sends a player who cannot buy in anywhere.
    std::function<std::unique_ptr<engine::Scene>()> openOutOfChips;
    // Whether the player has agreed to the privacy terms (the options then offer the review), and
    // the review screen itself.
    std::function<bool()> privacyAgreed;
    std::function<std::unique_ptr<engine::Scene>()> openPrivacy;
    // The statistics screen. Where it is given (the desktop, whose host has no game service), the
    // achievements and leaderboards buttons open it instead of the game service's boards.
    std::function<std::unique_ptr<engine::Scene>()> openStatistics;
    // The promotion list the lobby walks on entry (not owned); none: no promotions.
    CrossManager* cross = nullptr;
};

// Tags of the top bar.
inline constexpr int kLobbyTopBack = 0;
inline constexpr int kLobbyTopChips = 1;
inline constexpr int kLobbyTopOptions = 2;
// Tags of the main menu (the play button is the invisible button over the play pictures).
inline constexpr int kLobbyPlay = 0;
inline constexpr int kLobbyShop = 1;
inline constexpr int kLobbyBonus = 5;
inline constexpr int kLobbyAchievements = 6;
inline constexpr int kLobbyMoreGames = 7;
inline constexpr int kLobbyLeaderboards = 8;
// Tags of the bottom bar.
inline constexpr int kLobbyBottomMore = 0;
inline constexpr int kLobbyBottomShare = 1;
inline constexpr int kLobbyBottomSocial = 2;  // the video channel or the social page, one shown
inline constexpr int kLobbyBottomPanel = 4;
// Tags of the slide panel.
inline constexpr int kSlideLeaderboards = 0;
inline constexpr int kSlideAchievements = 1;
inline constexpr int kSlideSignIn = 2;
inline constexpr int kSlideSignOut = 3;
inline constexpr int kSlideClose = 4;
// Tags of the table-setting board.
inline constexpr int kBoardClose = 0;
inline constexpr int kBoardMinus = 1;
inline constexpr int kBoardPlus = 2;
inline constexpr int kBoardShop = 5;
inline constexpr int kBoardFirstTable = 10;  // + the kind's place in tableKinds(): its table's button

// The shop board's tags are the shop panel's: kShopClose, kShopFirstPack + pack (ShopPanel.h).

// The table board's button that opens the game's table with this many seats (-1: none has them).
[[nodiscard]] int tableButtonTag(int seats);

// The cross-promotion picture's menu, and where it and its close button are drawn.
inline constexpr int kLobbyCrossTag = 1000;
inline constexpr int kZCrossPicture = 99;
inline constexpr int kZCrossClose = 100;
// A stored list longer than this is taken for a damaged one: the walk would try every entry.
inline constexpr int kMaxCrossCount = 100;

// Slide panel states.
inline constexpr int kSlideClosed = 0;
inline constexpr int kSlideMoving = 1;
inline constexpr int kSlideOpen = 2;

// The lobby: the title scene, the bankroll, the table-setting board that opens the tables, its
// own shop board, the bonus button's cool-down, the slide panel with sign-in, and the entry
// messages. Built fresh each time it is shown; its 0.1 s timer runs until Pre_ReplaceScene.
// The screen it leads to is always built by a hook of its LobbyServices or by openTable.
// It hosts the quit question, its message popups and the special offer, which report back
// through the delegates.
class MainLayer : public engine::Layer,
                  public OptionPopupDelegate,
                  public ShopPopupDelegate,
                  public FinishPopupDelegate,
                  public MessagePopupDelegate,
                  public EventPopupDelegate {
public:
    explicit MainLayer(LobbyServices services);
    ~MainLayer() override;
    MainLayer(const MainLayer&) = delete;
    MainLayer& operator=(const MainLayer&) = delete;

    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(LobbyServices services);

    void onEnter() override;

    // Before the lobby is replaced: timers stopped, listeners removed, music stopped.
    virtual void Pre_ReplaceScene();
    virtual void Popup_Visible(int type, int a, int b);
    // Gives the lobby its menus back once nothing of its own is open any more.
    virtual void Popup_Disable();

    // ---- popup reports ----
    // Each first takes down its sender when it is the popup the lobby holds for that kind; a
    // stranger's report removes nothing. The common tail runs either way.
    void OptionPopupClose(OptionPopup* popup) override;
    void ShopBuyMoney(ShopPopup* popup) override;    // the lobby uses its own shop board
    void ShopPopupClose(ShopPopup* popup) override;  // the lobby uses its own shop board
    void FinishPopupClose(FinishPopup* popup) override;
    void MessagePopupClose(MessagePopup* popup) override;
    void MessagePopupYes(MessagePopup* popup) override;
    void MessagePopupNo(MessagePopup* popup) override;
    void EventBuyMoney(EventPopup* popup) override;
    void EventPopupClose(EventPopup* popup) override;

    // ---- button handlers ----
    void Callback_TopMenu_Touched(engine::MenuItemImage* button);
    void Callback_MainMenu_Touched(engine::MenuItemImage* button);
    void Callback_BottomMenu_Touched(engine::MenuItemImage* button);
    void Callback_SlideMenu_Touched(engine::MenuItemImage* button);
    void Callback_TableSettingMenu_Touched(engine::MenuItemImage* button);
    void Callback_ShopMenu_Touched(engine::MenuItemImage* button);
    void Callback_TableSlider_Event(engine::Slider* slider, engine::Slider::Event event);

    // ---- timer and animation ends ----
    void Callback_MainTimer(float dt);
    void Callback_BuildFire_Finished();
    void Callback_SlideMove_Done();

    // ---- the cross-promotion pictures ----
    // Shows the next promotion picture of the stored list, skipping those not on disk; switches
    // the list off when it is used up. True while a picture is showing.
    bool CheckPopupProcess();
    void Callback_MenuClickCross(engine::MenuItemImage* button);
    void Callback_MenuCloseCross(engine::MenuItemImage* button);
    void Cross_OK();
    void Cross_Close();

    void Set_TableSetting();
    // The bankroll on the top bar and on the board (the host poll calls this after a credit).
    void View_User_OwnMoney();
    // Sign-in or sign-out on the slide panel from ex_cLogin (the host poll calls this).
    void refreshSignInButtons();
    void ShopPopupClose();
    void Slide_Action(float dx);

    // The lobby's touch handler (the slide panel's swipe) and its back key.
    bool onLobbyTouchBegan(const engine::Touch& touch);
    void onLobbyTouchEnded(const engine::Touch& touch);
    void onLobbyKeyReleased(engine::KeyCode key);

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] engine::Menu* topMenu() const { return m_topMenu; }
    [[nodiscard]] engine::Menu* mainMenu() const { return m_mainMenu; }
    [[nodiscard]] engine::Menu* bottomMenu() const { return m_bottomMenu; }
    [[nodiscard]] engine::Menu* slideMenu() const { return m_slideMenu; }
    [[nodiscard]] engine::Menu* boardMenu() const { return m_boardMenu; }
    [[nodiscard]] engine::Menu* shopMenu() const { return m_shop.menu; }
    [[nodiscard]] const ShopPanel& shopBoard() const { return m_shop; }
    [[nodiscard]] engine::Slider* stakeSlider() const { return m_slider; }
    [[nodiscard]] engine::Sprite* slidePanel() const { return m_slidePanel; }
    [[nodiscard]] engine::Sprite* dimLayer() const { return m_dim; }
    [[nodiscard]] engine::Sprite* bonusCover() const { return m_bonusOff; }
    [[nodiscard]] engine::Label* countdownLabel() const { return m_countdown; }
    [[nodiscard]] engine::Label* topMoneyLabel() const { return m_topMoney; }
    [[nodiscard]] engine::Label* blindsLabel() const { return m_blinds; }
    [[nodiscard]] engine::Label* buyInLabel() const { return m_buyIns; }
    [[nodiscard]] engine::Sprite* playPicture(int frame) const {
        return m_playPictures[static_cast<std::size_t>(frame)];
    }
    [[nodiscard]] int stakePosition() const { return m_nStakePosition; }
    [[nodiscard]] int slideState() const { return m_sSlideState; }
    [[nodiscard]] bool boardOpen() const { return m_bTableSettingOpen != 0; }
    [[nodiscard]] bool shopOpen() const { return m_bShopOpen != 0; }
    [[nodiscard]] FinishPopup* quitPopup() const { return m_pFinishPopup; }
    [[nodiscard]] OptionPopup* optionsPopup() const { return m_pOptionPopup; }
    [[nodiscard]] MessagePopup* freeChipsPopup() const { return m_pFreeChipsPopup; }
    [[nodiscard]] MessagePopup* buyInPopup() const { return m_pBuyInPopup; }
    [[nodiscard]] MessagePopup* ratingPopup() const { return m_pRatingPopup; }
    [[nodiscard]] EventPopup* offerPopup() const { return m_pEventPopup; }
    [[nodiscard]] bool offerOpen() const { return m_bOfferOpen != 0; }
    [[nodiscard]] std::int64_t coolDownStart() const { return m_lCoolDownStart; }
    [[nodiscard]] bool hasLeft() const { return m_left; }
    [[nodiscard]] bool crossShowing() const { return m_bCrossOpen != 0; }
    [[nodiscard]] engine::Menu* crossPicture() const;
    [[nodiscard]] engine::Menu* crossCloseMenu() const { return m_crossClose; }

private:
    void build();
    void buildTitleScene();
    void buildMenus();
    void buildSlidePanel();
    void buildTableBoard();
    void buildShopBoard();
    void startCoolDownDisplay();
    void showEntryMessages();
    void openTableBoard();
    void closeTableBoard();
    void openShopBoard();
    void enterTable(const TableKind& kind);
    void coolDownTick();
    // The countdown from the clock, or the end of the cool-down (the cover goes, the time file is written).
    void refreshCoolDown();
    void showBonusCover(bool covered);
    void setLobbyMenusEnabled(bool enabled);
    void showMoreGames();
    // The game service's boards, or the statistics screen where the host has no game service.
    void showAchievements();
    void showLeaderboards();
    void openQuitPopup();
    void openOptionsPopup();
    void openOffer();
    // Takes the offer down when it is the one the lobby holds; false for any other.
    bool takeDownOffer(EventPopup* popup);
    // A message popup of the given kind; its pointer and flag are the kind's own.
    void openMessagePopup(int type, int buttonSet, int message, int fontSize);
    // Removes a popup the lobby holds, with its actions and timers.
    void removePopup(engine::Node* popup);
    // The free-chips or buy-in message, when it is the one reporting, comes down (the buy-in
    // message's music starts again).
    void takeDownEntryMessage(MessagePopup* popup);
    // The host's mailboxes and message queue, taken once per timer tick.
    void hostEventsStep();
    // Leaves for the screen the factory builds; the lobby's own clean-up runs first.
    void leaveFor(std::function<std::unique_ptr<engine::Scene>()> next);
    // Shows one promotion picture from the file; false when no picture can be made from it.
    bool showCrossPicture(const std::string& file);

    LobbyServices m_services;

    // ---- lobby state, reset at every build ----
    int m_nTick = 0;                    // timer ticks since the lobby was built
    CountdownBlink m_blink;             // the countdown label's blink
    std::int64_t m_lCoolDownStart = 0;  // seconds since 1970; 0 = no cool-down
    std::int64_t m_lClockReading = 0;   // the last clock reading for the countdown
    std::array<char, 8> m_szCountdown{};
    int m_nStakePosition = 10;  // 0..100 in steps of 10
    int m_nLastSoundPercent = 0;
    std::int16_t m_sSlideState = kSlideClosed;
    float m_fTouchStartX = -1.0f;  // where a touch on the open panel began; -1 after every slide
    std::int8_t m_bShopOpen = 0;
    std::int8_t m_bTableSettingOpen = 0;
    std::int8_t m_bQuitOpen = 0;
    std::int8_t m_bOptionsOpen = 0;
    std::int8_t m_bFreeChipsOpen = 0;
    std::int8_t m_bBuyInOpen = 0;
    std::int8_t m_bRatingOpen = 0;
    std::int8_t m_bOfferOpen = 0;
    std::int8_t m_bCrossOpen = 0;
    bool m_left = false;  // Pre_ReplaceScene ran: no handler acts any more

    // ---- nodes (owned by the scene graph) ----
    engine::Sprite* m_dim = nullptr;
    engine::Sprite* m_fire = nullptr;
    std::array<engine::Sprite*, 2> m_playPictures{};
    engine::Menu* m_topMenu = nullptr;
    engine::Menu* m_mainMenu = nullptr;
    engine::Menu* m_bottomMenu = nullptr;
    engine::Label* m_topMoney = nullptr;
    engine::Sprite* m_bonusOff = nullptr;
    engine::Label* m_countdown = nullptr;
    engine::Sprite* m_slidePanel = nullptr;
    engine::Menu* m_slideMenu = nullptr;
    engine::Node* m_board = nullptr;  // the table-setting board and everything on it
    engine::Menu* m_boardMenu = nullptr;
    engine::Slider* m_slider = nullptr;
    engine::Label* m_boardMoney = nullptr;
    engine::Label* m_blinds = nullptr;
    engine::Label* m_buyIns = nullptr;
    ShopPanel m_shop;  // the shop board, built hidden with the lobby
    FinishPopup* m_pFinishPopup = nullptr;
    OptionPopup* m_pOptionPopup = nullptr;
    MessagePopup* m_pFreeChipsPopup = nullptr;
    MessagePopup* m_pBuyInPopup = nullptr;
    MessagePopup* m_pRatingPopup = nullptr;
    EventPopup* m_pEventPopup = nullptr;
    engine::Menu* m_crossClose = nullptr;  // made with the first picture, then only shown again
    engine::TouchListener* m_touchListener = nullptr;
    engine::KeyListener* m_keyListener = nullptr;
};
