#pragma once

#include <functional>

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
struct Touch;
}  // namespace engine
class HandLog;
class HandLogPanel;
class PauseWindow;
class SearchScreen;
class StartCountdown;
class TopBar;
struct TableState;

// Tags of the sit-out panel's buttons.
inline constexpr int kSitRefresh = 0;  // another table of the same size
inline constexpr int kSitPlay = 1;

// The frame around the table: the background, the top bar, the pause window, the hand log over
// the table, the lucky machine's hint, and the opening search with the sit-and-play panel and the
// start countdown. Its pieces are child nodes of the table screen, each at its own depth among the
// table's; the frame builds them, holds what touches and the back key do to them, and tells the
// table what the player chose.
class TableFrame {
public:
    struct Hooks {
        std::function<void(engine::MenuItemImage*)> sitTouched;  // Play or Refresh pressed
        // Main menu or another table chosen in the pause window: the table leaves.
        std::function<void(int choice)> leave;
        std::function<bool()> hasLeft;  // the table is on its way out: nothing may be pressed
        // With the real pause: the pause window opens (true) or closes (false), and the table
        // stands still or goes on.
        std::function<void(bool open)> held;
        // The pace button chose a pace (1, 1.5, 2 or 3 times 1x), already kept with the aids.
        std::function<void(double speed)> paceChosen;
    };

    // screen, table and log must outlive the frame; speed is the table's pace.
    TableFrame(engine::Node& screen, TableState& table, HandLog& log, double speed, Hooks hooks);
    TableFrame(const TableFrame&) = delete;
    TableFrame& operator=(const TableFrame&) = delete;

    // The background, then the pause window and the top bar (the machine goes over them), then the
    // hint and the opening: built in that order, so each covers what it should.
    void buildBackground();
    void buildBars();
    void buildOpening();

    void Callback_TopMenu_Touched(engine::MenuItemImage* button);
    // The frame's own touch listener (touch began, scene coordinates): true when it takes the touch.
    bool onTouchBegan(const engine::Touch& touch);
    // The back key, once no question is up: the hand log steps back, else the pause window slides.
    void onBackKey();
    // The pause window is open or on its way: nothing of the table can be pressed.
    [[nodiscard]] bool coversTable() const;

    // The hand log over the table: the hands of this run, and a replay of each. The table plays on.
    void openHandLog();
    // H: opens the log, or closes it whole when it is open.
    void toggleHandLog();
    [[nodiscard]] bool handLogOpen() const;
    // The player's turn: an open log makes way, and comes back as it was after his action.
    void handLogStepsAside();
    void handLogComesBack();

    // The search found a table: the sit-and-play panel and its countdown.
    void searchEnded();
    // The player sat down (or the countdown sat him): the panel goes.
    void sat();

    [[nodiscard]] TopBar& topBar() const { return *m_bar; }
    [[nodiscard]] PauseWindow& pauseWindow() const { return *m_pause; }
    [[nodiscard]] SearchScreen& search() const { return *m_search; }
    [[nodiscard]] StartCountdown& countdown() const { return *m_countdown; }
    [[nodiscard]] engine::Menu* sitMenu() const { return m_sitMenu; }
    [[nodiscard]] engine::Label* hint() const { return m_hint; }
    // Null until the log is first opened.
    [[nodiscard]] HandLogPanel* handLogPanel() const { return m_handLogPanel; }

private:
    void buildSitPanel();
    void choosePause(int choice);
    // The pace button: the next of the aids' paces, kept, shown and given to the table.
    void nextPace();

    engine::Node& m_screen;
    TableState& m_table;
    HandLog& m_handLog;
    double m_speed;
    Hooks m_hooks;
    TopBar* m_bar = nullptr;
    PauseWindow* m_pause = nullptr;
    SearchScreen* m_search = nullptr;
    engine::Node* m_sitPanel = nullptr;
    engine::Menu* m_sitMenu = nullptr;
    StartCountdown* m_countdown = nullptr;
    engine::Label* m_hint = nullptr;
    HandLogPanel* m_handLogPanel = nullptr;
};
