#pragma once

#include <cstdint>

#include "engine/Slider.h"

class MainLayer;
struct TableKind;
namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

// Tags of the table-setting board.
inline constexpr int kBoardClose = 0;
inline constexpr int kBoardMinus = 1;
inline constexpr int kBoardPlus = 2;
inline constexpr int kBoardShop = 5;
inline constexpr int kBoardFirstTable = 10;  // + the kind's place in tableKinds(): its table's button

// The table board's button that opens the game's table with this many seats (-1: none has them).
[[nodiscard]] int tableButtonTag(int seats);

// The table-setting board that opens the tables: the bankroll, the blinds and buy-ins of the
// chosen stakes, the stake slider with its minus and plus, a button per table kind, or the shop
// when the bankroll does not reach the buy-in, or neither but a line saying why while the bankroll
// cannot be read. It keeps the stake position the player picks. With the top-up aid a second
// slider in the buy-in row chooses the buy-in, in big blinds from the row's least to its largest.
// Built hidden with the lobby (MainLayer), which opens it from its play button.
class LobbyTableBoard {
public:
    explicit LobbyTableBoard(MainLayer& lobby) : m_lobby(lobby) {}
    LobbyTableBoard(const LobbyTableBoard&) = delete;
    LobbyTableBoard& operator=(const LobbyTableBoard&) = delete;

    // The stake position the player's file keeps; a file without one gets the first and is saved.
    void loadStakePosition();
    // The board and everything on it, hidden, into the lobby; then showStakePosition once built.
    void build(engine::Node& lobby);
    void showStakePosition();
    void showBankroll(const char* text);
    // Opened over the lobby, whose menus go off under it; closing gives them back.
    void open();
    void close();
    // The lobby is leaving: no button of the board takes a touch any more.
    void disable();
    [[nodiscard]] bool isOpen() const { return m_bTableSettingOpen != 0; }

    // The blinds and the buy-ins of the stakes row the position picks, and which buttons fit.
    void Set_TableSetting();
    void Callback_TableSettingMenu_Touched(engine::MenuItemImage* button);
    void Callback_TableSlider_Event(engine::Slider* slider, engine::Slider::Event event);
    void Callback_BuyInSlider_Event(engine::Slider* slider, engine::Slider::Event event);

    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::Slider* slider() const { return m_slider; }
    [[nodiscard]] engine::Label* bankrollLabel() const { return m_money; }
    [[nodiscard]] engine::Label* blindsLabel() const { return m_blinds; }
    [[nodiscard]] engine::Label* buyInLabel() const { return m_buyIns; }
    [[nodiscard]] engine::Label* unreadBankrollLabel() const { return m_unreadBankroll; }
    [[nodiscard]] int stakePosition() const { return m_nStakePosition; }
    // The buy-in slider (null without the top-up aid) and the buy-in it chooses on the row shown.
    [[nodiscard]] engine::Slider* buyInSlider() const { return m_buyInSlider; }
    [[nodiscard]] std::int64_t chosenBuyIn() const;

private:
    void enterTable(const TableKind& kind);
    // The buy-in slider's steps for the row shown, its thumb and the buy-in row's text.
    void showBuyIn();

    MainLayer& m_lobby;
    int m_nStakePosition = 10;  // 0..100 in steps of 10
    int m_nLastSoundPercent = 0;
    std::int8_t m_bTableSettingOpen = 0;
    engine::Node* m_board = nullptr;  // the board and everything on it
    engine::Menu* m_menu = nullptr;
    engine::Slider* m_slider = nullptr;
    engine::Label* m_money = nullptr;
    engine::Label* m_blinds = nullptr;
    engine::Label* m_buyIns = nullptr;
    engine::Label* m_unreadBankroll = nullptr;  // shown in the buttons' place
    engine::Slider* m_buyInSlider = nullptr;
    // The chosen buy-in in big blinds above the row's least; -1 for the largest (as the book buys).
    std::int64_t m_buyInSteps = -1;
};
