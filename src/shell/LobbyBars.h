#pragma once

#include <array>

#include "engine/Geometry.h"
#include "shell/BonusCoolDown.h"

class MainLayer;
namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// The bankroll's place in the top bar's chip bar (lobby coordinates, y up): right of the chip,
// left of the "+", which are the bar picture's own.
inline constexpr engine::Rect kBankrollBox{280.0f, 1200.0f, 180.0f, 40.0f};
inline constexpr float kBankrollFont = 24.0f;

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
inline constexpr int kLobbyStatistics = 9;  // where the host has no game service
// Tags of the bottom bar.
inline constexpr int kLobbyBottomMore = 0;
inline constexpr int kLobbyBottomShare = 1;
inline constexpr int kLobbyBottomSocial = 2;  // the video channel or the social page, one shown
inline constexpr int kLobbyBottomPanel = 4;

// The lobby's own menus and what their buttons do: the top bar with the bankroll, the play
// button's two alternating pictures, the main menu's tiles with the bonus button's cool-down, and
// the bottom bar. Owned by MainLayer, which switches them off while anything of its own is open.
class LobbyBars {
public:
    explicit LobbyBars(MainLayer& lobby) : m_lobby(lobby) {}
    LobbyBars(const LobbyBars&) = delete;
    LobbyBars& operator=(const LobbyBars&) = delete;

    // The bars, the play pictures and the tiles into the lobby, in their drawing order.
    void build(engine::Node& lobby);
    void setEnabled(bool enabled);
    void showBankroll(const char* text);
    // One lobby timer tick: the play pictures alternate every three, the cool-down counts.
    void tick();

    void Callback_TopMenu_Touched(engine::MenuItemImage* button);
    void Callback_MainMenu_Touched(engine::MenuItemImage* button);
    void Callback_BottomMenu_Touched(engine::MenuItemImage* button);

    [[nodiscard]] engine::Menu* topMenu() const { return m_topMenu; }
    [[nodiscard]] engine::Menu* mainMenu() const { return m_mainMenu; }
    [[nodiscard]] engine::Menu* bottomMenu() const { return m_bottomMenu; }
    [[nodiscard]] engine::Label* topMoneyLabel() const { return m_topMoney; }
    [[nodiscard]] engine::Sprite* playPicture(int frame) const {
        return m_playPictures[static_cast<std::size_t>(frame)];
    }
    [[nodiscard]] BonusCoolDown& coolDown() { return m_coolDown; }
    [[nodiscard]] const BonusCoolDown& coolDown() const { return m_coolDown; }

private:
    MainLayer& m_lobby;
    int m_nTick = 0;  // timer ticks since the lobby was built
    BonusCoolDown m_coolDown;
    std::array<engine::Sprite*, 2> m_playPictures{};
    engine::Menu* m_topMenu = nullptr;
    engine::Menu* m_mainMenu = nullptr;
    engine::Menu* m_bottomMenu = nullptr;
    engine::Label* m_topMoney = nullptr;
};
