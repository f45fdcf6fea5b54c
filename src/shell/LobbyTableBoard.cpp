#include "shell/LobbyTableBoard.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "app/AidSettings.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/SaveTroubleTexts.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "shell/LobbyLayout.h"
#include "shell/LobbyRules.h"
#include "shell/MainLayer.h"
#include "table/TableKinds.h"
#include "table/TableSetup.h"

namespace {

constexpr int kZBoard = 51;
constexpr float kUnreadFontSize = 26.0f;
constexpr float kUnreadWidth = 560.0f;
// The buy-in slider sits in the buy-in row, right of its value, at this scale of the stake slider.
constexpr float kBuyInSliderX = 500;
constexpr float kBuyInValueX = 300;
constexpr float kBuyInSliderScale = 0.55f;

std::string commaNumber(std::int64_t chips) {
    char text[32];
    (void)Get_CommaNumber(chips, text);
    return text;
}

// Big blinds from the least buy-in to the largest: the slider's steps.
std::int64_t buyInStepsOfRow() {
    return ex_lBigBlindBet > 0 ? std::max<std::int64_t>(0, (ex_lMaxBet - ex_lMinBet) / ex_lBigBlindBet) : 0;
}

}  // namespace

int tableButtonTag(int seats) {
    const TableKind* kind = tableKindWithSeats(seats);
    return kind == nullptr ? -1 : kBoardFirstTable + static_cast<int>(kind - tableKinds().data());
}

void LobbyTableBoard::loadStakePosition() {
    m_nStakePosition = ex_cInfo[kInfoStakePosition];
    if (m_nStakePosition == 0) {
        m_nStakePosition = kStakeStep;
        ex_cInfo[kInfoStakePosition] = static_cast<std::int8_t>(kStakeStep);
        (void)infoWrite();
    }
}

void LobbyTableBoard::build(engine::Node& lobby) {
    auto board = std::make_unique<engine::Node>();
    board->setVisible(false);
    m_board = lobby.addChild(std::move(board), kZBoard);
    m_board->addChild(engine::Sprite::create("setting/Board.webp"))->setPosition(lobbyAt(360, 640));
    m_board->addChild(engine::Sprite::create("setting/Setting.webp"))->setPosition(lobbyAt(360, 300));
    m_board->addChild(engine::Sprite::create("setting/Contents.webp"))->setPosition(lobbyAt(360, 520));

    // The values sit right of the captions drawn on the contents picture.
    auto label = [this](float yFromTop) {
        auto text = engine::Label::createWithTTF("", "fonts/arial.ttf", 22);
        text->setPosition(lobbyAt(450, yFromTop));
        return m_board->addChild(std::move(text), 1);
    };
    m_money = label(432);
    m_blinds = label(520);
    m_buyIns = label(608);

    auto slider =
        engine::Slider::create("setting/Gage.webp", "setting/GageScroll.webp", "setting/GageYellow.webp");
    slider->setPosition(lobbyAt(360, 740));
    slider->setCallback(
        [this](engine::Slider* s, engine::Slider::Event event) { Callback_TableSlider_Event(s, event); });
    m_slider = m_board->addChild(std::move(slider), 1);

    if (aidSettings().table.topUp) {
        auto buyIn =
            engine::Slider::create("setting/Gage.webp", "setting/GageScroll.webp", "setting/GageYellow.webp");
        buyIn->setPosition(lobbyAt(kBuyInSliderX, 608));
        buyIn->setScale(kBuyInSliderScale);
        buyIn->setCallback(
            [this](engine::Slider* s, engine::Slider::Event event) { Callback_BuyInSlider_Event(s, event); });
        buyIn->setEnabled(false);
        m_buyInSlider = m_board->addChild(std::move(buyIn), 1);
        m_buyIns->setPosition(lobbyAt(kBuyInValueX, 608));
    }

    auto menu = engine::Menu::create();
    menu->addItem(engine::MenuItemImage::create("setting/Close00.webp", "setting/Close01.webp"), 0,
                  kBoardClose)
        ->setPosition(lobbyAt(646, 282));
    menu->addItem(engine::MenuItemImage::create("setting/GageMinus.webp"), 0, kBoardMinus)
        ->setPosition(lobbyAt(96, 740));
    menu->addItem(engine::MenuItemImage::create("setting/GagePlus.webp"), 0, kBoardPlus)
        ->setPosition(lobbyAt(624, 740));
    const std::span<const TableKind> kinds = tableKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::string picture = kinds[k].lobbyButton;
        menu->addItem(engine::MenuItemImage::create(picture + "00.webp", picture + "01.webp"), 0,
                      kBoardFirstTable + static_cast<int>(k))
            ->setPosition(lobbyAt(kinds[k].lobbyButtonX, 880));
    }
    menu->addItem(engine::MenuItemImage::create("setting/ButtonShop00.webp", "setting/ButtonShop01.webp"), 0,
                  kBoardShop)
        ->setPosition(lobbyAt(360, 880));
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_TableSettingMenu_Touched(item); });
    menu->setEnabled(false);
    m_menu = m_board->addChild(std::move(menu), 1);

    // In the buttons' place while the bankroll cannot be read.
    auto unread = engine::Label::createWithSystemFont(saveTroubleText(SaveTroubleText::BankrollUnreadable),
                                                      "Arial", kUnreadFontSize);
    unread->setMaxLineWidth(kUnreadWidth);
    unread->setPosition(lobbyAt(360, 880));
    unread->setVisible(false);
    m_unreadBankroll = m_board->addChild(std::move(unread), 1);
}

void LobbyTableBoard::showStakePosition() { m_slider->setPercent(m_nStakePosition); }

void LobbyTableBoard::showBankroll(const char* text) { m_money->setString(text); }

void LobbyTableBoard::Set_TableSetting() {
    // The grade comes from the player's file and may be anything; stakesRow keeps it to a block.
    const int row = stakesRow(ex_cInfo[kInfoGrade], m_nStakePosition);
    applyStakes(row);

    char small[20];
    char big[20];
    char text[48];
    (void)Get_UnitNumber(ex_lSmallBlindBet, small);
    (void)Get_UnitNumber(ex_lBigBlindBet, big);
    std::snprintf(text, sizeof text, "%s / %s", small, big);
    m_blinds->setString(text);
    (void)Get_UnitNumber(ex_lMinBet, small);
    (void)Get_UnitNumber(ex_lMaxBet, big);
    std::snprintf(text, sizeof text, "%s / %s", small, big);
    m_buyIns->setString(text);
    showBuyIn();

    // A bankroll that could not be read is a stand-in: no table is bought into with it, and the shop
    // button that stands for a short bankroll would say what is not known either.
    const bool known = bankrollKnown();
    const bool affordable = canBuyIn(ex_lMyMoney, ex_lMinBet);
    for (std::size_t k = 0; k < tableKinds().size(); ++k) {
        m_menu->itemByTag(kBoardFirstTable + static_cast<int>(k))->setVisible(known && affordable);
    }
    m_menu->itemByTag(kBoardShop)->setVisible(known && !affordable);
    m_unreadBankroll->setVisible(!known);
}

std::int64_t LobbyTableBoard::chosenBuyIn() const {
    const std::int64_t steps = buyInStepsOfRow();
    if (m_buyInSteps < 0 || m_buyInSteps >= steps) {
        return ex_lMaxBet;
    }
    return ex_lMinBet + m_buyInSteps * ex_lBigBlindBet;
}

void LobbyTableBoard::showBuyIn() {
    if (m_buyInSlider == nullptr) {
        return;
    }
    const std::int64_t steps = buyInStepsOfRow();
    m_buyInSlider->setMaxPercent(static_cast<int>(std::min<std::int64_t>(steps, 100000)));
    const std::int64_t at = m_buyInSteps < 0 ? steps : std::min(m_buyInSteps, steps);
    m_buyInSlider->setPercent(static_cast<int>(at));
    m_buyIns->setString(commaNumber(chosenBuyIn()));
}

void LobbyTableBoard::Callback_BuyInSlider_Event(engine::Slider* slider, engine::Slider::Event event) {
    if (m_lobby.hasLeft() || event != engine::Slider::Event::PercentChanged) {
        return;
    }
    const std::int64_t steps = buyInStepsOfRow();
    // The slider's end is the largest buy-in, also where the big blind does not divide the range.
    m_buyInSteps = slider->percent() >= steps ? -1 : slider->percent();
    m_buyIns->setString(commaNumber(chosenBuyIn()));
}

void LobbyTableBoard::open() {
    m_lobby.bars().setEnabled(false);
    m_lobby.popups().dimLayer()->setVisible(true);
    playEffect("sound/popup.ogg");
    m_lobby.View_User_OwnMoney();
    m_bTableSettingOpen = 1;
    Set_TableSetting();
    m_board->setVisible(true);
    m_menu->setEnabled(true);
    m_slider->setEnabled(true);
    if (m_buyInSlider != nullptr) {
        m_buyInSlider->setEnabled(true);
    }
}

void LobbyTableBoard::close() {
    m_board->setVisible(false);
    m_menu->setEnabled(false);
    m_slider->setEnabled(false);
    if (m_buyInSlider != nullptr) {
        m_buyInSlider->setEnabled(false);
    }
    m_bTableSettingOpen = 0;
    m_lobby.Popup_Disable();
}

void LobbyTableBoard::disable() {
    m_menu->setEnabled(false);
    m_slider->setEnabled(false);
    if (m_buyInSlider != nullptr) {
        m_buyInSlider->setEnabled(false);
    }
}

void LobbyTableBoard::Callback_TableSlider_Event(engine::Slider* slider, engine::Slider::Event event) {
    if (m_lobby.hasLeft() || event != engine::Slider::Event::PercentChanged) {
        return;
    }
    const int percent = slider->percent();
    switch (sliderSoundFor(percent, m_nLastSoundPercent)) {
        case SliderSound::Down:
            playEffect("sound/moneydown.ogg");
            m_nLastSoundPercent = percent;
            break;
        case SliderSound::Up:
            playEffect("sound/moneyup.ogg");
            m_nLastSoundPercent = percent;
            break;
        case SliderSound::None:
            break;
    }
    m_nStakePosition = stakePositionForPercent(percent, m_nStakePosition);
    Set_TableSetting();
}

void LobbyTableBoard::Callback_TableSettingMenu_Touched(engine::MenuItemImage* button) {
    if (m_lobby.hasLeft()) {
        return;
    }
    const int tag = button->tag();
    if (tag != kBoardMinus && tag != kBoardPlus) {
        playEffect("sound/button.ogg");
    }
    switch (tag) {
        case kBoardClose:
            close();
            break;
        case kBoardMinus:
            playEffect("sound/moneydown.ogg");
            m_nStakePosition = stakePositionDown(m_nStakePosition);
            m_slider->setPercent(m_nStakePosition);
            Set_TableSetting();
            break;
        case kBoardPlus:
            playEffect("sound/moneyup.ogg");
            m_nStakePosition = stakePositionUp(m_nStakePosition);
            m_slider->setPercent(m_nStakePosition);
            Set_TableSetting();
            break;
        case kBoardShop:
            close();
            m_lobby.Popup_Visible(kPopupShop, 1, 0);
            break;
        default:
            if (tag >= kBoardFirstTable && tag - kBoardFirstTable < static_cast<int>(tableKinds().size())) {
                enterTable(tableKinds()[static_cast<std::size_t>(tag - kBoardFirstTable)]);
            }
            break;
    }
}

void LobbyTableBoard::enterTable(const TableKind& kind) {
    const int row = stakesRow(ex_cInfo[kInfoGrade], m_nStakePosition);
    ex_cInfo[kInfoStakePosition] = static_cast<std::int8_t>(m_nStakePosition);
    ex_nMaxPlayer = kind.config->seatCount;
    applyStakes(row);
    chooseBuyIn(chosenBuyIn());  // the tables read it only with the top-up aid
    (void)infoWrite();
    m_lobby.exits().enterTable(kind, row);
}
