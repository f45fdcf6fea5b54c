#pragma once

#include <memory>

#include "app/PopupKind.h"
#include "engine/Scene.h"
#include "screens/PopupDelegates.h"
#include "shell/LobbyBars.h"
#include "shell/LobbyCrossWalk.h"
#include "shell/LobbyExits.h"
#include "shell/LobbyPopupHost.h"
#include "shell/LobbyShopBoard.h"
#include "shell/LobbySlidePanel.h"
#include "shell/LobbyTableBoard.h"
#include "shell/LobbyTitle.h"

namespace engine {
class KeyListener;
enum class KeyCode;
}  // namespace engine

// The lobby: the title scene, the bankroll, the table-setting board that opens the tables, its
// own shop board, the bonus button's cool-down, the slide panel with sign-in, and the entry
// messages. Built fresh each time it is shown; its 0.1 s timer runs until Pre_ReplaceScene.
// The screen it leads to is always built by a hook of its LobbyServices or by openTable.
// The screen keeps the flow (building in order, the timer, opening and restoring, the back key,
// leaving) and wires its parts, each of which owns its nodes and its state. It is the delegate of
// the popups it hosts (the quit question, its message popups, the options and the special
// offer), and hands their reports to its popup host.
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

    // The host's mailboxes, the play pictures and the cool-down, every 0.1 s.
    void Callback_MainTimer(float dt);
    // The bankroll on the top bar and on the board (the timer calls this after a credit).
    void View_User_OwnMoney();
    // The back key closes what is open, in a fixed order, or asks to quit.
    void onLobbyKeyReleased(engine::KeyCode key);
    // Pre_ReplaceScene ran: no handler acts any more.
    [[nodiscard]] bool hasLeft() const { return m_exits.hasLeft(); }

    // ---- the parts (what tests and the screenshots look at, too) ----
    [[nodiscard]] LobbyExits& exits() { return m_exits; }
    [[nodiscard]] LobbyBars& bars() { return m_bars; }
    [[nodiscard]] LobbyTableBoard& board() { return m_board; }
    [[nodiscard]] LobbyShopBoard& shopBoard() { return m_shop; }
    [[nodiscard]] LobbySlidePanel& slide() { return m_slide; }
    [[nodiscard]] LobbyCrossWalk& cross() { return m_cross; }
    [[nodiscard]] LobbyPopupHost& popups() { return m_popups; }

private:
    void build();

    // Declared first: the parts below read its services as they are made.
    LobbyExits m_exits;
    LobbyTitle m_title;
    LobbyBars m_bars;
    LobbySlidePanel m_slide;
    LobbyTableBoard m_board;
    LobbyShopBoard m_shop;
    LobbyPopupHost m_popups;
    LobbyCrossWalk m_cross;
    engine::KeyListener* m_keyListener = nullptr;
};
