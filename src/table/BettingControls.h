#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Node.h"
#include "table/RaisePanel.h"
#include "table/TableLayout.h"

class QuestionPopup;
struct TableState;
struct UserTurn;
namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Slider;
class Sprite;
enum class KeyCode;
}  // namespace engine

// The misclick guard's one question at a time ("Check instead?", or a large all-in from the
// slider's end), shown over everything on the table screen. It holds no clock still.
class MisclickGuard {
public:
    MisclickGuard(engine::Node& screen, bool on) : m_screen(screen), m_on(on) {}
    MisclickGuard(const MisclickGuard&) = delete;
    MisclickGuard& operator=(const MisclickGuard&) = delete;

    [[nodiscard]] bool isOn() const { return m_on; }
    // Asks, replacing a question still up; answered hears the answer once.
    void ask(const std::string& question, const std::string& yes, const std::string& no,
             std::function<void(bool yes)> answered);
    // Takes the question away, unanswered.
    void close();
    [[nodiscard]] QuestionPopup* question() const { return m_question; }
    // The question's yes or no button, or null while none is up.
    [[nodiscard]] engine::MenuItemImage* button(bool yes) const;

private:
    engine::Node& m_screen;
    bool m_on;
    QuestionPopup* m_question = nullptr;
};

// The player's betting controls: the action buttons with the call amount, the reserve buttons
// with their mark, the raise panel, the light around his seat while it is his turn, and the
// misclick guard. A child node of the table screen, under its frame; it shows the sets the
// betting rules choose and hands every action the player takes to the table through acted.
class BettingControls final : public engine::Node {
public:
    struct Hooks {
        // An action was recorded for the player: his seat, its code, the chips put in, and the
        // street's highest bet and his own street bet just before it.
        std::function<void(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                           std::int64_t betBefore)>
            acted;
        // The player's turn is over on screen: the table puts away what it shows of it.
        std::function<void()> turnEnded;
        // The player's turn begins: whatever covers his controls goes out of the way.
        std::function<void()> turnStarted;
    };

    // The table must outlive the controls; screen is where the guard's question and the turn
    // light go (over the table, and around the player's seat).
    BettingControls(TableState& table, engine::Node& screen, bool misclickGuard, Hooks hooks);

    // Builds the buttons and the raise panel; the turn light goes around the player's panel.
    void build(Place playerPanel);

    void Callback_BetMenu_Touched(engine::MenuItemImage* button);
    void Callback_BetReserveMenu_Touched(engine::MenuItemImage* button);
    void Callback_RaiseMenu_Touched(engine::MenuItemImage* button);
    // Shows one of the sets kButtons... / kReserves... (PlayerControls.h).
    void Set_Bet_Button_Visible(int mode);
    void Set_Bet_Reserve_Button_Visible(int mode);

    // A computer player's turn: the reservations the player may make meanwhile.
    void refreshReserveButtons();
    // The street closed, or the player's own turn began: no reservation is offered.
    void hideReservations();
    // The player's turn begins: his light blinks and the buttons wait for the rules' set.
    void startTurn();
    // The rules' answer at the start of his turn, when it is his to choose.
    void offer(const UserTurn& turn);
    // What the controls show of his turn goes away (the question too).
    void endTurnDisplay();
    // His clock ran out: every panel closes before the rules fold the hand.
    void closeForTimeOut();
    // A new street or a new hand.
    void startStreet() { m_raise.reset(); }
    void startHand();
    // It is someone else's turn: the raise panel stays shut.
    void hideRaisePanel();

    // The desktop's keys, pressing only buttons a finger could press now. False only for a
    // Backspace with no amount typed into the raise panel to erase: the key is then the back key.
    bool onKey(engine::KeyCode key);

    [[nodiscard]] engine::Menu* actionMenu() const { return m_actionMenu; }
    [[nodiscard]] engine::Menu* reserveMenu() const { return m_reserveMenu; }
    [[nodiscard]] const RaisePanel& raise() const { return m_raise; }
    [[nodiscard]] MisclickGuard& guard() { return m_guard; }

private:
    void buildActionButtons();
    void buildReserveButtons();
    void showReserveMark();
    [[nodiscard]] bool isPlayersChoice() const;
    // An action button's press once the misclick guard let it through.
    void actOnButton(engine::MenuItemImage* button);
    // OK or Cancel of the raise panel once the misclick guard let it through.
    void closeRaisePanelWith(int tag);
    // The misclick guard: true when it asks instead of letting the press act.
    bool askBeforeFreeFold();
    bool askBeforeSliderAllIn();
    // Presses a shown, enabled button of a menu as a tap would; false when there is none.
    bool pressIfShown(engine::Menu* menu, int tag);

    TableState& m_table;
    Hooks m_hooks;
    MisclickGuard m_guard;
    RaisePanel m_raise;
    engine::Node& m_screen;
    engine::Menu* m_actionMenu = nullptr;
    engine::Label* m_callText = nullptr;
    engine::Menu* m_reserveMenu = nullptr;
    engine::Sprite* m_reserveMark = nullptr;
    engine::Sprite* m_userTurnLight = nullptr;
};
