// The lobby's two boards: the table-setting board that opens the tables, and the shop board (the
// shop panel every shop of the game shows).
#include <cstdio>
#include <span>
#include <string>

#include "app/AidSettings.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/HostCalls.h"
#include "shell/MainLayer.h"
#include "shell/TableOpening.h"
#include "table/TableSetup.h"
#include "ui/Popup.h"

namespace {

constexpr float kHeight = 1280.0f;
constexpr int kZBoard = 51;

// Turns a distance from the top of the 1280-high design into a height from the bottom: at(360,
// 300) gives y = 980.
engine::Vec2 at(float x, float yFromTop) { return {x, kHeight - yFromTop}; }

}  // namespace

// Builds the board hidden and with its menu off; openTableBoard turns both on. It has to run
// before Set_TableSetting, which writes to the labels made here and finds the buttons by tag.
void MainLayer::buildTableBoard() {
    auto board = std::make_unique<engine::Node>();
    board->setVisible(false);
    m_board = addChild(std::move(board), kZBoard);
    m_board->addChild(engine::Sprite::create("setting/Board.webp"))->setPosition(at(360, 640));
    m_board->addChild(engine::Sprite::create("setting/Setting.webp"))->setPosition(at(360, 300));
    m_board->addChild(engine::Sprite::create("setting/Contents.webp"))->setPosition(at(360, 520));

    // The values sit right of the captions drawn on the contents picture.
    auto label = [this](float yFromTop) {
        auto text = engine::Label::createWithTTF("", "fonts/arial.ttf", 22);
        text->setPosition(at(450, yFromTop));
        return m_board->addChild(std::move(text), 1);
    };
    m_boardMoney = label(432);
    m_blinds = label(520);
    m_buyIns = label(608);

    auto slider =
        engine::Slider::create("setting/Gage.webp", "setting/GageScroll.webp", "setting/GageYellow.webp");
    slider->setPosition(at(360, 740));
    slider->setCallback(
        [this](engine::Slider* s, engine::Slider::Event event) { Callback_TableSlider_Event(s, event); });
    m_slider = m_board->addChild(std::move(slider), 1);

    auto menu = engine::Menu::create();
    menu->addItem(engine::MenuItemImage::create("setting/Close00.webp", "setting/Close01.webp"), 0,
                  kBoardClose)
        ->setPosition(at(646, 282));
    menu->addItem(engine::MenuItemImage::create("setting/GageMinus.webp"), 0, kBoardMinus)
        ->setPosition(at(96, 740));
    menu->addItem(engine::MenuItemImage::create("setting/GagePlus.webp"), 0, kBoardPlus)
        ->setPosition(at(624, 740));
    const std::span<const TableKind> kinds = tableKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::string picture = kinds[k].lobbyButton;
        // The tag carries the index of the table kind, and Callback_TableSettingMenu_Touched
        // subtracts kBoardFirstTable to get it back.
        menu->addItem(engine::MenuItemImage::create(picture + "00.webp", picture + "01.webp"), 0,
                      kBoardFirstTable + static_cast<int>(k))
            ->setPosition(at(kinds[k].lobbyButtonX, 880));
    }
    // Shares its row with the table buttons; Set_TableSetting shows either this one or those, so
    // they do not appear together.
    menu->addItem(engine::MenuItemImage::create("setting/ButtonShop00.webp", "setting/ButtonShop01.webp"), 0,
                  kBoardShop)
        ->setPosition(at(360, 880));
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_TableSettingMenu_Touched(item); });
    menu->setEnabled(false);
    m_boardMenu = m_board->addChild(std::move(menu), 1);
}

// Brings the board in line with m_nStakePosition: it applies the stakes of the matching row,
// rewrites both labels and chooses between the table buttons and the shop button. Whatever changes
// the position has to call it afterwards.
void MainLayer::Set_TableSetting() {
    // The grade comes from the player's file and may be anything; stakesRow keeps it to a block.
    const int row = stakesRow(ex_cInfo[kInfoGrade], m_nStakePosition);
    // Comes before the amounts are read, since the labels and the buy-in check below use the
    // stakes of the applied row.
    applyStakes(row);

    char small[20];
    char big[20];
    char text[48];
    (void)Get_UnitNumber(ex_lSmallBlindBet, small);
    (void)Get_UnitNumber(ex_lBigBlindBet, big);
    // Two texts of at most 19 characters, the 3 of the separator and the terminator make 42, which
    // fits the 48 of the buffer.
    std::snprintf(text, sizeof text, "%s / %s", small, big);
    m_blinds->setString(text);
    (void)Get_UnitNumber(ex_lMinBet, small);
    (void)Get_UnitNumber(ex_lMaxBet, big);
    std::snprintf(text, sizeof text, "%s / %s", small, big);
    m_buyIns->setString(text);

    // The smallest buy-in of the chosen row decides, so moving the slider can swap the table
    // buttons for the shop button and back.
    const bool affordable = canBuyIn(ex_lMyMoney, ex_lMinBet);
    for (std::size_t k = 0; k < tableKinds().size(); ++k) {
        m_boardMenu->itemByTag(kBoardFirstTable + static_cast<int>(k))->setVisible(affordable);
    }
    m_boardMenu->itemByTag(kBoardShop)->setVisible(!affordable);
}

// The values are refreshed before the board becomes visible, so it does not appear with old
// stakes. The open flag keeps Popup_Disable from giving the lobby its menus back meanwhile.
void MainLayer::openTableBoard() {
    setLobbyMenusEnabled(false);
    m_dim->setVisible(true);
    playEffect("sound/popup.ogg");
    View_User_OwnMoney();
    m_bTableSettingOpen = 1;
    Set_TableSetting();
    m_board->setVisible(true);
    m_boardMenu->setEnabled(true);
    m_slider->setEnabled(true);
}

void MainLayer::closeTableBoard() {
    m_board->setVisible(false);
    m_boardMenu->setEnabled(false);
    m_slider->setEnabled(false);
    // Cleared before Popup_Disable, which returns without restoring anything while this flag is
    // set.
    m_bTableSettingOpen = 0;
    Popup_Disable();
}

void MainLayer::Callback_TableSlider_Event(engine::Slider* slider, engine::Slider::Event event) {
    if (m_left || event != engine::Slider::Event::PercentChanged) {
        return;
    }
    const int percent = slider->percent();
    // The remembered percent moves only when a sound plays, so the next comparison is made against
    // the last sound and not against the last slider event.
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

void MainLayer::Callback_TableSettingMenu_Touched(engine::MenuItemImage* button) {
    if (m_left) {
        return;
    }
    const int tag = button->tag();
    // Minus and plus play their own money sounds below, so the common click is left out for them.
    if (tag != kBoardMinus && tag != kBoardPlus) {
        playEffect("sound/button.ogg");
    }
    switch (tag) {
        case kBoardClose:
            closeTableBoard();
            break;
        case kBoardMinus:
            playEffect("sound/moneydown.ogg");
            m_nStakePosition = stakePositionDown(m_nStakePosition);
            // The stake position serves directly as the slider's percent, so the knob follows the
            // button.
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
            // Closing takes the dim layer away and enables the lobby's menus if nothing else is
            // open; Popup_Visible then dims and disables them again for the shop.
            closeTableBoard();
            Popup_Visible(kPopupShop, 1, 0);
            break;
        default:
            // Tags outside the table range are ignored, which keeps the index below within
            // tableKinds().
            if (tag >= kBoardFirstTable && tag - kBoardFirstTable < static_cast<int>(tableKinds().size())) {
                enterTable(tableKinds()[static_cast<std::size_t>(tag - kBoardFirstTable)]);
            }
            break;
    }
}

// The inverse of the tag lookup: the distance of the found entry from the start of tableKinds() is
// its index, so the third kind gives kBoardFirstTable + 2. A seat count without a table gives -1.
int tableButtonTag(int seats) {
    const TableKind* kind = tableKindWithSeats(seats);
    return kind == nullptr ? -1 : kBoardFirstTable + static_cast<int>(kind - tableKinds().data());
}

// Records the chosen position and seat count, saves the player's info, and leaves the lobby with a
// hook that opens the table.
void MainLayer::enterTable(const TableKind& kind) {
    const int row = stakesRow(ex_cInfo[kInfoGrade], m_nStakePosition);
    ex_cInfo[kInfoStakePosition] = static_cast<std::int8_t>(m_nStakePosition);
    ex_nMaxPlayer = kind.config->seatCount;
    (void)infoWrite();
    // A copy, so the aids set below apply to this table and leave the lobby's own services as they
    // were.
    TableServices services = m_services.table;
    // The options may have changed the aids since the lobby was built.
    services.speed = aidSettings().speedFactor();
    services.misclickGuard = aidSettings().misclickGuard;
    // The row and services are captured by value, but the kind by reference, so callers must pass
    // an entry that outlives the lobby, not a local copy.
    leaveFor([&kind, row, services] { return openTable(kind, row, services); });
}

// ---- the shop board ----

void MainLayer::buildShopBoard() {
    m_shop = buildShopPanel(*this, currentPopupFrame(), ShopPanelUse{},
                            [this](engine::MenuItemImage* item) { Callback_ShopMenu_Touched(item); });
}

// Shows the panel only; dimming the lobby and switching off its menus is done by Popup_Visible
// before it calls this.
void MainLayer::openShopBoard() {
    m_bShopOpen = 1;
    m_shop.setShown(true);
}

// The common way out for the close button, a chosen pack and the back key. The flag has to be
// cleared before Popup_Disable, or the lobby would stay dimmed with its menus off.
void MainLayer::ShopPopupClose() {
    m_shop.setShown(false);
    m_bShopOpen = 0;
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

void MainLayer::Callback_ShopMenu_Touched(engine::MenuItemImage* button) {
    // A touch that arrives after the board has closed is dropped, so a second tap on a pack starts
    // no second charge.
    if (m_left || m_bShopOpen == 0) {
        return;
    }
    const int tag = button->tag();
    if (tag >= kShopFirstPack && tag <= kShopLastPack) {
        // Packs are numbered from 0, so the button tagged kShopFirstPack charges pack 0. The board
        // then closes whatever comes of the charge.
        doCharge(tag - kShopFirstPack);
        ShopPopupClose();
    } else if (tag == kShopClose) {
        ShopPopupClose();
    }
}
