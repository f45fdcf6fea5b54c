// The player's controls: action buttons, reservations, the raise panel, the misclick guard and
// the keys.

#include "table/BettingControls.h"

#include <initializer_list>

#include "app/AidSettings.h"
#include "app/AidTexts.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "table/PlayerControls.h"
#include "table/TableState.h"
#include "table/ZentavoBaseLayerParts.h"
#include "ui/QuestionPopup.h"

namespace {

using namespace table_parts;

// Above everything the table shows, the search screen and the hint included.
constexpr int kZQuestion = 80;
// A slider all-in above this many big blinds is asked about once more.
constexpr std::int64_t kLargeAllInBigBlinds = 20;
// One press of an arrow key moves the raise slider this many percent.
constexpr int kSliderKeyStep = 5;
// The reserve mark sits on the button it marks, this far right and at this height from the top.
constexpr float kReserveMarkShift = 4;
constexpr float kReserveMarkY = 1173;
// Depths inside the controls (the raise panel's go on above).
constexpr int kZButtons = 0;
constexpr int kZReserveMark = 1;

// Shows exactly the buttons of tags among all of a menu's.
void showOnly(engine::Menu& menu, std::initializer_list<int> all, std::initializer_list<int> tags) {
    for (int tag : all) {
        bool visible = false;
        for (int shown : tags) {
            visible = visible || shown == tag;
        }
        menu.itemByTag(tag)->setVisible(visible);
    }
}

}  // namespace

void MisclickGuard::ask(const std::string& question, const std::string& yes, const std::string& no,
                        std::function<void(bool yes)> answered) {
    close();
    std::unique_ptr<QuestionPopup> popup = QuestionPopup::create(question, yes, no, std::move(answered));
    if (popup != nullptr) {
        m_question = m_screen.addChild(std::move(popup), kZQuestion);
    }
}

engine::MenuItemImage* MisclickGuard::button(bool yes) const {
    if (m_question == nullptr) {
        return nullptr;
    }
    return yes ? m_question->yesButton() : m_question->noButton();
}

void MisclickGuard::close() {
    if (m_question != nullptr) {
        m_screen.removeChild(m_question);
        m_question = nullptr;
    }
}

BettingControls::BettingControls(TableState& table, engine::Node& screen, bool misclickGuard, Hooks hooks)
    : m_table(table),
      m_hooks(std::move(hooks)),
      m_guard(screen, misclickGuard),
      m_raise(table, table.config.sliderSounds),
      m_screen(screen) {}

void BettingControls::build(Place playerPanel) {
    buildActionButtons();
    buildReserveButtons();
    m_raise.build(*this, [this](engine::MenuItemImage* item) { Callback_RaiseMenu_Touched(item); });

    // Around the player's own panel, among the seats rather than over the table.
    auto light = engine::Sprite::create("ingame/npc/Select.webp");
    light->setPosition(at(playerPanel));
    light->setScale(kPanelScale);
    light->setVisible(false);
    m_userTurnLight = m_screen.addChild(std::move(light), kZSeats + 1);
}

void BettingControls::buildActionButtons() {
    auto actions = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        int slot;
    } buttons[] = {
        {"ingame/bet/TurnFold.webp", kActionFold, 0},   {"ingame/bet/TurnCheck.webp", kActionCheck, 1},
        {"ingame/bet/TurnCall.webp", kActionCall, 2},   {"ingame/bet/TurnRaise.webp", kActionRaise, 3},
        {"ingame/bet/TurnBetting.webp", kActionBet, 3}, {"ingame/bet/TurnAllin.webp", kActionAllIn, 3},
    };
    for (const auto& button : buttons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(kControlSlotX[toIndex(button.slot)], kControlRowY));
        item->setVisible(false);
        engine::MenuItemImage* added = actions->addItem(std::move(item), 0, button.tag);
        if (button.tag == kActionCall) {
            auto callText = makeLabel("", 20);
            callText->setPosition(added->contentSize().width / 2, 27);
            m_callText = added->addChild(std::move(callText), 1);
        }
    }
    actions->setCallback([this](engine::MenuItemImage* item) { Callback_BetMenu_Touched(item); });
    actions->setEnabled(false);
    m_actionMenu = addChild(std::move(actions), kZButtons);
}

void BettingControls::buildReserveButtons() {
    auto reserve = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        int slot;
    } buttons[] = {
        {"ingame/bet/BeforeFold.webp", kReserveFold, 0},
        {"ingame/bet/BeforeFoldCheck.webp", kReserveCheckFold, 1},
        {"ingame/bet/BeforeCall.webp", kReserveCall, 2},
        {"ingame/bet/BeforeCheck.webp", kReserveCheck, 2},
        {"ingame/bet/BeforeCallAny.webp", kReserveCallAny, 3},
    };
    for (const auto& button : buttons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(kControlSlotX[toIndex(button.slot)], kControlRowY));
        item->setVisible(false);
        reserve->addItem(std::move(item), 0, button.tag);
    }
    reserve->setCallback([this](engine::MenuItemImage* item) { Callback_BetReserveMenu_Touched(item); });
    m_reserveMenu = addChild(std::move(reserve), kZButtons);
    auto mark = engine::Sprite::create("ingame/bet/Check.webp");
    mark->setVisible(false);
    m_reserveMark = addChild(std::move(mark), kZReserveMark);
}

// ---------------------------------------------------------------------------------------------
// The sets of buttons

void BettingControls::Set_Bet_Button_Visible(int mode) {
    const std::initializer_list<int> all{kActionFold,  kActionCheck, kActionCall,
                                         kActionRaise, kActionBet,   kActionAllIn};
    switch (mode) {
        case kButtonsFoldCallBet:
            showOnly(*m_actionMenu, all, {kActionFold, kActionCall, kActionBet});
            break;
        case kButtonsFoldCheckBet:
            showOnly(*m_actionMenu, all, {kActionFold, kActionCheck, kActionBet});
            m_callText->setString("");
            break;
        case kButtonsFoldCallRaise:
            showOnly(*m_actionMenu, all, {kActionFold, kActionCall, kActionRaise});
            break;
        case kButtonsFoldAllIn:
            showOnly(*m_actionMenu, all, {kActionFold, kActionAllIn});
            m_callText->setString("");
            break;
        default:
            showOnly(*m_actionMenu, all, {});
            m_callText->setString("");
            m_actionMenu->setEnabled(false);
            return;
    }
    m_actionMenu->setEnabled(true);
}

void BettingControls::Set_Bet_Reserve_Button_Visible(int mode) {
    const std::initializer_list<int> all{kReserveFold, kReserveCheckFold, kReserveCall, kReserveCheck,
                                         kReserveCallAny};
    if (mode == kReservesFacingBet) {
        showOnly(*m_reserveMenu, all, {kReserveFold, kReserveCall, kReserveCallAny});
        m_actionMenu->setEnabled(true);
    } else if (mode == kReservesOpen) {
        showOnly(*m_reserveMenu, all, {kReserveFold, kReserveCheckFold, kReserveCheck, kReserveCallAny});
        m_actionMenu->setEnabled(true);
    } else {
        showOnly(*m_reserveMenu, all, {});
        m_actionMenu->setEnabled(false);
    }
}

void BettingControls::refreshReserveButtons() {
    const int human = m_table.humanSeat();
    const int userAction = m_table.m_stBetInfo[toIndex(human)].nAction;
    if (m_table.m_bEmptySeat[toIndex(human)] != 0 || userAction == kActionFold ||
        userAction == kActionAllIn) {
        hideReservations();
        return;
    }
    const int state = m_table.m_nGameState;
    Set_Bet_Reserve_Button_Visible(
        state == kStateHoleDealt || state == kStatePreFlopBetting ? kReservesFacingBet : kReservesOpen);
    showReserveMark();
}

void BettingControls::hideReservations() {
    Set_Bet_Reserve_Button_Visible(kReservesNone);
    m_reserveMark->setVisible(false);
}

void BettingControls::showReserveMark() {
    const int reserve = m_table.m_nReserveBet;
    engine::MenuItemImage* button = reserve != kReserveNone ? m_reserveMenu->itemByTag(reserve) : nullptr;
    if (button == nullptr || !button->isVisible()) {
        m_reserveMark->setVisible(false);
        return;
    }
    const Vec2 place = button->position();
    m_reserveMark->setPosition(place.x + kReserveMarkShift, at(0, kReserveMarkY).y);
    m_reserveMark->setVisible(true);
}

void BettingControls::startHand() {
    m_userTurnLight->stopAllActions();
    m_userTurnLight->setVisible(false);
    Set_Bet_Button_Visible(kButtonsNone);
    Set_Bet_Reserve_Button_Visible(kReservesNone);
    m_reserveMark->setVisible(false);
}

void BettingControls::startTurn() {
    if (m_hooks.turnStarted) {
        m_hooks.turnStarted();
    }
    hideReservations();
    m_actionMenu->setEnabled(false);
    m_userTurnLight->setVisible(true);
    m_userTurnLight->setOpacity(0);
    m_userTurnLight->stopAllActions();
    m_userTurnLight->runAction(blinkForever(0.5, 0.5));
}

void BettingControls::offer(const UserTurn& turn) {
    if (turn.kind != UserTurn::Kind::Choose) {
        return;  // nothing shown: the clock will fold the hand
    }
    if (turn.buttons == kButtonsFoldCallRaise) {
        showChips(*m_callText, "", turn.callLabel, kBubbleWidth);
    }
    Set_Bet_Button_Visible(turn.buttons);
}

void BettingControls::endTurnDisplay() {
    m_guard.close();  // the clock may end the turn while the guard asks
    Set_Bet_Button_Visible(kButtonsNone);
    m_userTurnLight->stopAllActions();
    m_userTurnLight->setVisible(false);
    if (m_hooks.turnEnded) {
        m_hooks.turnEnded();
    }
}

void BettingControls::closeForTimeOut() {
    m_raise.close();
    hideReservations();
    m_actionMenu->setEnabled(false);
}

void BettingControls::hideRaisePanel() {
    m_raise.Set_Raise_Button_Visible(kRaisePanelHidden);
    m_raise.hideEndTexts();
}

// ---------------------------------------------------------------------------------------------
// Presses

void BettingControls::Callback_BetReserveMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr) {
        return;
    }
    playEffect("sound/command2.ogg");
    toggleReservation(m_table, button->tag());
    showReserveMark();
}

bool BettingControls::isPlayersChoice() const {
    return m_table.m_nTurnPlayer == m_table.humanSeat() && m_table.m_bUserActed == 0;
}

void BettingControls::Callback_BetMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || !isPlayersChoice() || m_guard.question() != nullptr) {
        return;  // a late tap after the turn ended
    }
    if (button->tag() == kActionFold && askBeforeFreeFold()) {
        return;
    }
    actOnButton(button);
}

void BettingControls::actOnButton(engine::MenuItemImage* button) {
    const int seat = m_table.humanSeat();
    playEffect("sound/command1.ogg");
    const int tag = button->tag();
    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[toIndex(seat)].lBet;
    m_userTurnLight->stopAllActions();
    m_userTurnLight->setVisible(false);
    if (tag == kActionRaise || tag == kActionBet) {
        (void)userActionButton(m_table, tag);
        button->setVisible(false);
        m_actionMenu->setEnabled(false);
        m_raise.open(aidSettings().table.standardRaises);
        return;
    }
    const std::int64_t chips = userActionButton(m_table, tag);
    endTurnDisplay();
    m_hooks.acted(seat, m_table.m_stBetInfo[toIndex(seat)].nAction, chips, maxBefore, betBefore);
}

void BettingControls::Callback_RaiseMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || !isPlayersChoice() || m_guard.question() != nullptr) {
        return;
    }
    const int tag = button->tag();
    if (tag == kRaiseMax || tag == kRaiseAllIn) {
        m_raise.pushToEnd();
        return;
    }
    if (RaisePreset preset{}; RaisePresets::presetOfTag(tag, preset)) {
        m_raise.choosePreset(preset);
        return;
    }
    if (tag != kRaiseOk && tag != kRaiseCancel) {
        return;
    }
    if (tag == kRaiseOk && askBeforeSliderAllIn()) {
        return;
    }
    closeRaisePanelWith(tag);
}

void BettingControls::closeRaisePanelWith(int tag) {
    const int seat = m_table.humanSeat();
    playEffect("sound/command1.ogg");
    const int opened = m_table.m_stBetInfo[toIndex(seat)].nAction;  // 6 raise or 7 bet
    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[toIndex(seat)].lBet;
    const std::int64_t chips = closeRaisePanel(m_table, tag);
    if (engine::MenuItemImage* again =
            m_actionMenu->itemByTag(opened == kActionBet ? kActionBet : kActionRaise)) {
        again->setVisible(true);
    }
    m_actionMenu->setEnabled(true);
    m_raise.close();
    if (chips < 1) {
        return;  // the turn goes on
    }
    endTurnDisplay();
    m_hooks.acted(seat, m_table.m_stBetInfo[toIndex(seat)].nAction, chips, maxBefore, betBefore);
}

// ---------------------------------------------------------------------------------------------
// The misclick guard

bool BettingControls::askBeforeFreeFold() {
    // Free whenever nothing is left to call, whatever the button says: the big blind's option
    // after calls only shows "CALL 0", not CHECK.
    if (!m_guard.isOn() || userCall(m_table) > 0) {
        return false;
    }
    m_guard.ask(aidText(AidText::CheckInstead), aidText(AidText::CheckButton), aidText(AidText::FoldAnyway),
                [this](bool checkInstead) {
                    m_guard.close();
                    if (!isPlayersChoice()) {
                        return;
                    }
                    engine::MenuItemImage* check = m_actionMenu->itemByTag(kActionCheck);
                    if (checkInstead && !check->isVisible()) {
                        check = m_actionMenu->itemByTag(kActionCall);  // "CALL 0" puts nothing in
                    }
                    actOnButton(checkInstead ? check : m_actionMenu->itemByTag(kActionFold));
                });
    return true;
}

bool BettingControls::askBeforeSliderAllIn() {
    // Only the slider pushed to its end asks: the all-in button of a short stack is a choice of
    // its own, and an amount short of the end is no slip of the finger.
    const bool allIn = m_table.m_bRaiseAllin != 0 ||
                       (m_table.m_lRaiseMoney > 0 && m_table.m_lRaiseMoney >= ex_lMyInGameMoney);
    if (!m_guard.isOn() || !allIn || !m_raise.atEnd() ||
        ex_lMyInGameMoney <= kLargeAllInBigBlinds * ex_lBigBlindBet) {
        return false;
    }
    m_guard.ask(aidTextWith(AidText::AllInQuestion, commaText(ex_lMyInGameMoney)), aidText(AidText::Confirm),
                aidText(AidText::Cancel), [this](bool confirmed) {
                    m_guard.close();
                    // Cancel leaves the panel as it was, the slider at its end.
                    if (confirmed && isPlayersChoice()) {
                        closeRaisePanelWith(kRaiseOk);
                    }
                });
    return true;
}

// ---------------------------------------------------------------------------------------------
// The keyboard

bool BettingControls::pressIfShown(engine::Menu* menu, int tag) {
    engine::MenuItemImage* button = menu != nullptr ? menu->itemByTag(tag) : nullptr;
    // What a finger needs to press it: the menu takes touches and the button is there to see.
    if (button == nullptr || !menu->isEnabled() || !button->isEnabled() || !button->isShownOnScreen()) {
        return false;
    }
    if (menu == m_actionMenu) {
        Callback_BetMenu_Touched(button);
    } else if (menu == m_raise.menu() || menu == m_raise.presetMenu()) {
        Callback_RaiseMenu_Touched(button);
    }
    return true;
}

bool BettingControls::onKey(engine::KeyCode key) {
    if (key == engine::KeyCode::Backspace) {
        return m_guard.question() == nullptr && isPlayersChoice() && m_raise.eraseDigit();
    }
    if (m_guard.question() != nullptr) {
        if (key == engine::KeyCode::Enter) {
            m_guard.question()->answer(true);
        }
        return true;
    }
    engine::Menu* raise = m_raise.menu();
    switch (key) {
        case engine::KeyCode::F:
            (void)pressIfShown(m_actionMenu, kActionFold);
            break;
        case engine::KeyCode::C:
            (void)(pressIfShown(m_actionMenu, kActionCheck) || pressIfShown(m_actionMenu, kActionCall));
            break;
        case engine::KeyCode::R:
            (void)(pressIfShown(m_actionMenu, kActionRaise) || pressIfShown(m_actionMenu, kActionBet));
            break;
        case engine::KeyCode::A:
            // The all-in button where the stacks offer only that; otherwise the raise panel, opened
            // if need be, with its slider at the end. Enter then confirms, as OK would.
            if (pressIfShown(m_actionMenu, kActionAllIn)) {
                break;
            }
            if (!raise->isEnabled()) {
                (void)(pressIfShown(m_actionMenu, kActionRaise) || pressIfShown(m_actionMenu, kActionBet));
            }
            (void)(pressIfShown(raise, kRaiseAllIn) || pressIfShown(raise, kRaiseMax) ||
                   pressIfShown(m_raise.presetMenu(),
                                kRaisePresetFirst + static_cast<int>(RaisePreset::AllIn)));
            break;
        case engine::KeyCode::Up:
        case engine::KeyCode::Right:
            if (isPlayersChoice()) {
                m_raise.move(kSliderKeyStep);
            }
            break;
        case engine::KeyCode::Down:
        case engine::KeyCode::Left:
            if (isPlayersChoice()) {
                m_raise.move(-kSliderKeyStep);
            }
            break;
        case engine::KeyCode::Enter:
            (void)pressIfShown(raise, kRaiseOk);
            break;
        default:
            if (const int digit = engine::digitOf(key); digit >= 0 && isPlayersChoice()) {
                (void)m_raise.typeDigit(digit);
            }
            break;
    }
    return true;
}
