// The player's controls: action buttons, reservations and the raise panel with its slider.

#include <algorithm>

#include "app/AidTexts.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Menu.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "table/HandLogPanel.h"
#include "table/PlayerControls.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"
#include "ui/QuestionPopup.h"

using namespace table_parts;

namespace {

// Above everything the table shows, the search screen and the hint included.
constexpr int kZQuestion = 80;
// A slider all-in above this many big blinds is asked about once more.
constexpr std::int64_t kLargeAllInBigBlinds = 20;
// One press of an arrow key moves the raise slider this many percent.
constexpr int kSliderKeyStep = 5;

}  // namespace

void ZentavoBaseLayer::buildControls() {
    auto actions = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        int slot;
    } actionButtons[] = {
        {"ingame/bet/TurnFold.webp", kActionFold, 0},   {"ingame/bet/TurnCheck.webp", kActionCheck, 1},
        {"ingame/bet/TurnCall.webp", kActionCall, 2},   {"ingame/bet/TurnRaise.webp", kActionRaise, 3},
        {"ingame/bet/TurnBetting.webp", kActionBet, 3}, {"ingame/bet/TurnAllin.webp", kActionAllIn, 3},
    };
    for (const auto& button : actionButtons) {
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
    m_actionMenu = addChild(std::move(actions), kZControls);

    auto reserve = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        int slot;
    } reserveButtons[] = {
        {"ingame/bet/BeforeFold.webp", kReserveFold, 0},
        {"ingame/bet/BeforeFoldCheck.webp", kReserveCheckFold, 1},
        {"ingame/bet/BeforeCall.webp", kReserveCall, 2},
        {"ingame/bet/BeforeCheck.webp", kReserveCheck, 2},
        {"ingame/bet/BeforeCallAny.webp", kReserveCallAny, 3},
    };
    for (const auto& button : reserveButtons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(kControlSlotX[toIndex(button.slot)], kControlRowY));
        item->setVisible(false);
        reserve->addItem(std::move(item), 0, button.tag);
    }
    reserve->setCallback([this](engine::MenuItemImage* item) { Callback_BetReserveMenu_Touched(item); });
    m_reserveMenu = addChild(std::move(reserve), kZControls);
    auto mark = engine::Sprite::create("ingame/bet/Check.webp");
    mark->setVisible(false);
    m_reserveMark = addChild(std::move(mark), kZControls + 1);

    // The raise panel.
    auto bar = engine::Sprite::create("ingame/bet/RaiseBar.webp");
    bar->setPosition(at(620, 758));
    bar->setVisible(false);
    m_raiseBar = addChild(std::move(bar), kZRaise);
    auto slider = engine::Slider::create("ingame/bet/RaiseBarArea_h.webp", "ingame/bet/RaiseScroll_h.webp");
    slider->setPosition(at(620, 758));
    slider->setRotation(-90.0f);  // runs upward
    slider->setVisible(false);
    slider->setEnabled(false);
    slider->setCallback([this](engine::Slider*, engine::Slider::Event event) {
        Callback_SliderEvent(static_cast<int>(event));
    });
    m_raiseSlider = addChild(std::move(slider), kZRaise + 1);
    auto raiseBubble = engine::Sprite::create("ingame/bet/Raise.webp");
    raiseBubble->setPosition(at(462, 1086));
    raiseBubble->setVisible(false);
    m_raiseBubble = addChild(std::move(raiseBubble), kZRaise + 2);
    auto raiseText = makeLabel("", 24);
    raiseText->setPosition(m_raiseBubble->contentSize().width / 2, m_raiseBubble->contentSize().height / 2);
    m_raiseText = m_raiseBubble->addChild(std::move(raiseText));

    auto raise = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        Place place;
    } raiseButtons[] = {
        {"ingame/bet/RaiseOk.webp", kRaiseOk, {kControlSlotX[3], kControlRowY}},
        {"ingame/bet/RaiseCancel.webp", kRaiseCancel, {290, 1116}},
        {"ingame/bet/RaiseMax.webp", kRaiseMax, {620, 430}},
        {"ingame/bet/RaiseAllin.webp", kRaiseAllIn, {620, 430}},
    };
    for (const auto& button : raiseButtons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(button.place));
        item->setVisible(false);
        raise->addItem(std::move(item), 0, button.tag);
    }
    raise->setCallback([this](engine::MenuItemImage* item) { Callback_RaiseMenu_Touched(item); });
    raise->setEnabled(false);
    m_raiseMenu = addChild(std::move(raise), kZRaise + 3);
    auto makeText = [this](const char* picture) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at(620, 430));
        sprite->setVisible(false);
        return addChild(std::move(sprite), kZRaise + 4);
    };
    m_maxText = makeText("ingame/bet/TextMax.webp");
    m_maxTextZoom = makeText("ingame/bet/TextMax.webp");
    m_allinText = makeText("ingame/bet/TextAllin.webp");
    m_allinTextZoom = makeText("ingame/bet/TextAllin.webp");

    auto light = engine::Sprite::create("ingame/npc/Select.webp");
    light->setPosition(at(m_layout.seats[toIndex(config().humanSeat)].panel));
    light->setScale(kPanelScale);
    light->setVisible(false);
    m_userTurnLight = addChild(std::move(light), kZSeats + 1);
}

// ---------------------------------------------------------------------------------------------
// The player's controls

void ZentavoBaseLayer::Set_Bet_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kActionFold, kActionCheck, kActionCall, kActionRaise, kActionBet, kActionAllIn}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_actionMenu->itemByTag(tag)->setVisible(visible);
        }
    };
    switch (mode) {
        case kButtonsFoldCallBet:
            show({kActionFold, kActionCall, kActionBet});
            break;
        case kButtonsFoldCheckBet:
            show({kActionFold, kActionCheck, kActionBet});
            m_callText->setString("");
            break;
        case kButtonsFoldCallRaise:
            show({kActionFold, kActionCall, kActionRaise});
            break;
        case kButtonsFoldAllIn:
            show({kActionFold, kActionAllIn});
            m_callText->setString("");
            break;
        default:
            show({});
            m_callText->setString("");
            m_actionMenu->setEnabled(false);
            return;
    }
    m_actionMenu->setEnabled(true);
}

void ZentavoBaseLayer::Set_Bet_Reserve_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kReserveFold, kReserveCheckFold, kReserveCall, kReserveCheck, kReserveCallAny}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_reserveMenu->itemByTag(tag)->setVisible(visible);
        }
    };
    if (mode == kReservesFacingBet) {
        show({kReserveFold, kReserveCall, kReserveCallAny});
        m_actionMenu->setEnabled(true);
    } else if (mode == kReservesOpen) {
        show({kReserveFold, kReserveCheckFold, kReserveCheck, kReserveCallAny});
        m_actionMenu->setEnabled(true);
    } else {
        show({});
        m_actionMenu->setEnabled(false);
    }
}

void ZentavoBaseLayer::Set_Raise_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kRaiseOk, kRaiseCancel, kRaiseMax, kRaiseAllIn}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_raiseMenu->itemByTag(tag)->setVisible(visible);
        }
    };
    switch (mode) {
        case kRaisePanelOkCancel:
            show({kRaiseOk, kRaiseCancel});
            break;
        case kRaisePanelWithMax:
            show({kRaiseOk, kRaiseCancel, kRaiseMax});
            break;
        case kRaisePanelWithAllIn:
            show({kRaiseOk, kRaiseCancel, kRaiseAllIn});
            break;
        default:
            show({});
            m_raiseMenu->setEnabled(false);
            return;
    }
    m_raiseMenu->setEnabled(true);
}

void ZentavoBaseLayer::Callback_BetReserveMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr) {
        return;
    }
    playEffect("sound/command2.ogg");
    toggleReservation(m_table, button->tag());
    showReserveMark();
}

bool ZentavoBaseLayer::isPlayersChoice() const {
    return m_table.m_nTurnPlayer == config().humanSeat && m_table.m_bUserActed == 0;
}

void ZentavoBaseLayer::Callback_BetMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || !isPlayersChoice() || m_question != nullptr) {
        return;  // a late tap after the turn ended
    }
    if (button->tag() == kActionFold && askBeforeFreeFold()) {
        return;
    }
    actOnButton(button);
}

void ZentavoBaseLayer::actOnButton(engine::MenuItemImage* button) {
    const int seat = config().humanSeat;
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
        Set_Raise_Button_Visible(m_table.m_bRaiseAllin != 0 ? kRaisePanelWithAllIn : kRaisePanelWithMax);
        m_raiseBar->setVisible(true);
        m_raiseSlider->setVisible(true);
        m_raiseSlider->setEnabled(true);
        m_raiseSlider->setPercent(0);
        m_raiseBubble->setPosition(at(462, 1086));
        m_raiseBubble->setVisible(true);
        m_raiseText->setString(commaText(m_table.m_lRaiseMoney));
        m_raiseText->setVisible(true);
        return;
    }
    const std::int64_t chips = userActionButton(m_table, tag);
    endUserTurnDisplay();
    afterAction(seat, m_table.m_stBetInfo[toIndex(seat)].nAction, chips, maxBefore, betBefore);
}

void ZentavoBaseLayer::Callback_SliderEvent(int event) {
    if (event == 1 || event == 2) {
        if (config().sliderSounds) {
            playEffect(event == 1 ? "sound/moneydown.ogg" : "sound/moneyup.ogg");
        }
        return;
    }
    if (event != 0) {
        return;
    }
    const int p = m_raiseSlider->percent();
    if (p <= m_table.m_nSliderPercent - 8) {
        playEffect("sound/moneydown.ogg");
        m_table.m_nSliderPercent = p;
    } else if (p >= m_table.m_nSliderPercent + 8) {
        playEffect("sound/moneyup.ogg");
        m_table.m_nSliderPercent = p;
    }
    m_raiseBubble->setPosition(at(462, 1086.0f - 6.56f * static_cast<float>(p)));
    m_table.m_lRaiseMoney = raiseAmount(m_table, p);
    m_raiseText->setString(commaText(m_table.m_lRaiseMoney));
    const bool allin = m_table.m_bRaiseAllin != 0;
    if (p == 100) {
        if (m_table.m_bMaxSound == 0) {
            m_table.m_bMaxSound = 1;
            playEffect("sound/max_all.ogg");
        }
        engine::Sprite* text = allin ? m_allinText : m_maxText;
        engine::Sprite* zoom = allin ? m_allinTextZoom : m_maxTextZoom;
        (allin ? m_maxText : m_allinText)->setVisible(false);
        text->setVisible(true);
        zoom->stopAllActions();
        zoom->setVisible(true);
        zoom->setScale(1.0f);
        zoom->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.0),
            engine::Spawn::create(engine::ScaleTo::create(0.5, 2.5f), engine::FadeOut::create(0.5))));
        m_raiseMenu->itemByTag(allin ? kRaiseAllIn : kRaiseMax)->setEnabled(false);
    } else {
        m_table.m_bMaxSound = 0;
        m_maxText->setVisible(false);
        m_allinText->setVisible(false);
        m_raiseMenu->itemByTag(kRaiseMax)->setEnabled(true);
        m_raiseMenu->itemByTag(kRaiseAllIn)->setEnabled(true);
    }
}

void ZentavoBaseLayer::closeRaisePanelDisplay() {
    Set_Raise_Button_Visible(kRaisePanelHidden);
    m_raiseBar->setVisible(false);
    m_raiseSlider->setVisible(false);
    m_raiseSlider->setEnabled(false);
    m_raiseBubble->setVisible(false);
    m_raiseText->setString("");
    m_maxText->setVisible(false);
    m_allinText->setVisible(false);
}

void ZentavoBaseLayer::resetRaiseSlider() {
    m_raiseSlider->setPercent(0);
    m_table.m_nSliderPercent = 0;
    m_table.m_bMaxSound = 0;
}

void ZentavoBaseLayer::Callback_RaiseMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || !isPlayersChoice() || m_question != nullptr) {
        return;
    }
    const int tag = button->tag();
    if (tag == kRaiseMax || tag == kRaiseAllIn) {
        playEffect("sound/max_all.ogg");
        m_raiseSlider->setPercent(100);
        Callback_SliderEvent(0);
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

void ZentavoBaseLayer::closeRaisePanelWith(int tag) {
    const int seat = config().humanSeat;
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
    closeRaisePanelDisplay();
    if (chips < 1) {
        return;  // the turn goes on
    }
    endUserTurnDisplay();
    afterAction(seat, m_table.m_stBetInfo[toIndex(seat)].nAction, chips, maxBefore, betBefore);
}

// ---------------------------------------------------------------------------------------------
// The misclick guard

bool ZentavoBaseLayer::askBeforeFreeFold() {
    engine::MenuItemImage* check = m_actionMenu->itemByTag(kActionCheck);
    if (!m_services.misclickGuard || check == nullptr || !check->isVisible()) {
        return false;
    }
    showQuestion(aidText(AidText::CheckInstead), aidText(AidText::CheckButton), aidText(AidText::FoldAnyway),
                 [this](bool checkInstead) {
                     closeQuestion();
                     if (isPlayersChoice()) {
                         actOnButton(m_actionMenu->itemByTag(checkInstead ? kActionCheck : kActionFold));
                     }
                 });
    return true;
}

bool ZentavoBaseLayer::askBeforeSliderAllIn() {
    // Only the slider pushed to its end asks: the all-in button of a short stack is a choice of
    // its own, and an amount short of the end is no slip of the finger.
    const bool allIn = m_table.m_bRaiseAllin != 0 ||
                       (m_table.m_lRaiseMoney > 0 && m_table.m_lRaiseMoney >= ex_lMyInGameMoney);
    if (!m_services.misclickGuard || !allIn || m_raiseSlider->percent() < 100 ||
        ex_lMyInGameMoney <= kLargeAllInBigBlinds * ex_lBigBlindBet) {
        return false;
    }
    showQuestion(aidTextWith(AidText::AllInQuestion, commaText(ex_lMyInGameMoney)), aidText(AidText::Confirm),
                 aidText(AidText::Cancel), [this](bool confirmed) {
                     closeQuestion();
                     // Cancel leaves the panel as it was, the slider at its end.
                     if (confirmed && isPlayersChoice()) {
                         closeRaisePanelWith(kRaiseOk);
                     }
                 });
    return true;
}

void ZentavoBaseLayer::showQuestion(const std::string& question, const std::string& yes,
                                    const std::string& no, std::function<void(bool yes)> answered) {
    closeQuestion();
    std::unique_ptr<QuestionPopup> popup = QuestionPopup::create(question, yes, no, std::move(answered));
    if (popup != nullptr) {
        m_question = addChild(std::move(popup), kZQuestion);
    }
}

void ZentavoBaseLayer::closeQuestion() {
    if (m_question != nullptr) {
        removeChild(m_question);
        m_question = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// The keyboard

bool ZentavoBaseLayer::pressIfShown(engine::Menu* menu, int tag) {
    engine::MenuItemImage* button = menu != nullptr ? menu->itemByTag(tag) : nullptr;
    // What a finger needs to press it: the menu takes touches and the button is there to see.
    if (button == nullptr || !menu->isEnabled() || !button->isEnabled() || !button->isShownOnScreen()) {
        return false;
    }
    if (menu == m_actionMenu) {
        Callback_BetMenu_Touched(button);
    } else if (menu == m_raiseMenu) {
        Callback_RaiseMenu_Touched(button);
    }
    return true;
}

void ZentavoBaseLayer::moveRaiseSlider(int percentSteps) {
    if (!m_raiseSlider->isEnabled() || !m_raiseSlider->isShownOnScreen() || !isPlayersChoice()) {
        return;
    }
    const int to = std::clamp(m_raiseSlider->percent() + percentSteps, 0, 100);
    if (to == m_raiseSlider->percent()) {
        return;
    }
    // The slider reports a drag as its value changed; a key is a drag of a few percent.
    m_raiseSlider->setPercent(to);
    Callback_SliderEvent(0);
}

void ZentavoBaseLayer::onPlayKey(engine::KeyCode key) {
    if (m_left || m_bPauseOpen != 0 || m_bPauseMoving != 0) {
        return;  // the pause window covers the table: nothing of it can be pressed
    }
    if (key == engine::KeyCode::H) {
        onHandLogKey();
        return;
    }
    if (m_handLogPanel != nullptr && m_handLogPanel->isOpen()) {
        return;  // the log takes every touch over the table, and so every key of it
    }
    if (m_question != nullptr) {
        if (key == engine::KeyCode::Enter) {
            m_question->answer(true);
        }
        return;
    }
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
            if (!m_raiseMenu->isEnabled()) {
                (void)(pressIfShown(m_actionMenu, kActionRaise) || pressIfShown(m_actionMenu, kActionBet));
            }
            (void)(pressIfShown(m_raiseMenu, kRaiseAllIn) || pressIfShown(m_raiseMenu, kRaiseMax));
            break;
        case engine::KeyCode::Up:
        case engine::KeyCode::Right:
            moveRaiseSlider(kSliderKeyStep);
            break;
        case engine::KeyCode::Down:
        case engine::KeyCode::Left:
            moveRaiseSlider(-kSliderKeyStep);
            break;
        case engine::KeyCode::Enter:
            (void)pressIfShown(m_raiseMenu, kRaiseOk);
            break;
        default:
            break;
    }
}

void ZentavoBaseLayer::onHandLogKey() {
    // H opens the log and, pressed again, closes it whole (the back key steps out of it).
    if (m_handLogPanel != nullptr && m_handLogPanel->isOpen()) {
        m_handLogPanel->close();
        return;
    }
    openHandLog();
}
