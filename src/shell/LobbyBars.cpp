#include "shell/LobbyBars.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/HostBridge.h"
#include "host/HostCalls.h"
#include "shell/LobbyLayout.h"
#include "shell/MainLayer.h"
#include "ui/LabelFit.h"

namespace {

std::unique_ptr<engine::MenuItemImage> button(const std::string& normal, const std::string& pressed = {}) {
    return engine::MenuItemImage::create(normal, pressed);
}

}  // namespace

void LobbyBars::build(engine::Node& lobby) {
    // Top bar: back (quit), the bankroll (shop) and the options.
    lobby.addChild(engine::Sprite::create("title/Top.webp"))->setPosition(lobbyAt(360, 118));
    auto top = engine::Menu::create();
    top->addItem(button("title/TopBack00.webp", "title/TopBack01.webp"), 0, kLobbyTopBack)
        ->setPosition(lobbyAt(60, 60));
    top->addItem(button("title/TopMyChip.webp"), 0, kLobbyTopChips)->setPosition(lobbyAt(360, 60));
    top->addItem(button("title/TopOption00.webp", "title/TopOption01.webp"), 0, kLobbyTopOptions)
        ->setPosition(lobbyAt(660, 60));
    top->setCallback([this](engine::MenuItemImage* item) { Callback_TopMenu_Touched(item); });
    m_topMenu = lobby.addChild(std::move(top), 1);
    auto money = engine::Label::createWithTTF("0", "fonts/arial.ttf", kBankrollFont);
    money->setPosition(kBankrollBox.origin.x + kBankrollBox.size.width / 2,
                       kBankrollBox.origin.y + kBankrollBox.size.height / 2);
    m_topMoney = lobby.addChild(std::move(money), 2);

    // The play pictures alternate under an invisible button of the main menu.
    for (std::size_t i = 0; i < m_playPictures.size(); ++i) {
        auto play = engine::Sprite::create(i == 0 ? "title/Play00.webp" : "title/Play01.webp");
        play->setPosition(lobbyAt(360, 860));
        play->setVisible(i == 0);
        m_playPictures[i] = lobby.addChild(std::move(play), 1);
    }
    auto main = engine::Menu::create();
    main->addItem(button("title/Play00.webp"), 0, kLobbyPlay)->setPosition(lobbyAt(360, 860));
    main->itemByTag(kLobbyPlay)->setOpacity(0);
    // The game service's boards only where the host has one; the desktop shows its own
    // statistics instead. The tiles share the row evenly, so a missing one leaves no gap.
    const bool gameService = host::hostOffers(host::HostService::GameService);
    std::vector<std::pair<const char*, int>> tiles = {{"title/MenuShop.webp", kLobbyShop},
                                                      {"title/MenuBonusOn.webp", kLobbyBonus}};
    if (gameService) {
        tiles.emplace_back("title/MenuAchive.webp", kLobbyAchievements);
    } else if (m_lobby.exits().services().openStatistics) {
        tiles.emplace_back("title/MenuStats.webp", kLobbyStatistics);
    }
    tiles.emplace_back("title/MenuMore.webp", kLobbyMoreGames);
    if (gameService) {
        tiles.emplace_back("title/MenuLeader.webp", kLobbyLeaderboards);
    }
    float bonusX = 0.0f;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const float x = 720.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(tiles.size());
        main->addItem(button(tiles[i].first), 0, tiles[i].second)->setPosition(lobbyAt(x, 1050));
        bonusX = tiles[i].second == kLobbyBonus ? x : bonusX;
    }
    main->setCallback([this](engine::MenuItemImage* item) { Callback_MainMenu_Touched(item); });
    m_mainMenu = lobby.addChild(std::move(main), 1);

    m_coolDown.build(lobby, bonusX);

    // Bottom bar.
    lobby.addChild(engine::Sprite::create("title/Bottom.webp"))->setPosition(lobbyAt(360, 1220));
    auto bottom = engine::Menu::create();
    bottom->addItem(button("title/More.webp"), 0, kLobbyBottomMore)->setPosition(lobbyAt(80, 1222));
    // Without a game service the slide panel would be empty: no button opens it, and the links
    // close up to the right edge.
    const float linksX = gameService ? 400.0f : 510.0f;
    bottom->addItem(button("title/BottomShare.webp"), 0, kLobbyBottomShare)
        ->setPosition(lobbyAt(linksX, 1222));
    // Only one social link is shown, and the hidden one takes no touch.
    auto* video = bottom->addItem(button("title/BottomYoutube.webp"), 0, kLobbyBottomSocial);
    auto* social = bottom->addItem(button("title/BottomFace.webp"), 0, kLobbyBottomSocial);
    for (auto* link : {video, social}) {
        const bool shown = (link == video) == (ex_bYouTubeShow == 1);
        link->setPosition(lobbyAt(linksX + 110.0f + (gameService ? 0.0f : 20.0f), 1222));
        link->setVisible(shown);
        link->setEnabled(shown);
    }
    if (gameService) {
        bottom->addItem(button("title/BottomGamepad.webp"), 0, kLobbyBottomPanel)
            ->setPosition(lobbyAt(640, 1222));
    }
    bottom->setCallback([this](engine::MenuItemImage* item) { Callback_BottomMenu_Touched(item); });
    m_bottomMenu = lobby.addChild(std::move(bottom), 1);
}

void LobbyBars::setEnabled(bool enabled) {
    m_topMenu->setEnabled(enabled);
    m_mainMenu->setEnabled(enabled);
    m_bottomMenu->setEnabled(enabled);
}

void LobbyBars::showBankroll(const char* text) {
    m_topMoney->setString(text);
    // However many digits: inside the bar, clear of the chip and of the "+".
    fitLabelToBox(*m_topMoney, kBankrollBox.size, kBankrollFont);
}

void LobbyBars::tick() {
    ++m_nTick;
    const bool first = m_nTick % 6 < 3;
    m_playPictures[0]->setVisible(first);
    m_playPictures[1]->setVisible(!first);
    m_coolDown.tick();
}

void LobbyBars::Callback_TopMenu_Touched(engine::MenuItemImage* button) {
    if (m_lobby.hasLeft()) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kLobbyTopBack:
            if (m_lobby.slide().state() == kSlideClosed) {
                m_lobby.Popup_Visible(kPopupQuit, 1, 0);
            }
            break;
        case kLobbyTopChips:
            m_lobby.Popup_Visible(kPopupShop, 1, 0);
            break;
        case kLobbyTopOptions:
            m_lobby.Popup_Visible(kPopupOptions, 1, 0);
            break;
        default:
            break;
    }
}

void LobbyBars::Callback_MainMenu_Touched(engine::MenuItemImage* button) {
    if (m_lobby.hasLeft()) {
        return;
    }
    playEffect("sound/button.ogg");
    LobbyExits& exits = m_lobby.exits();
    switch (button->tag()) {
        case kLobbyPlay:
            if (ex_lMyMoney < kLowestBuyIn) {
                // Leaving flips the social link, as every exit of the lobby does.
                if (exits.services().openOutOfChips) {
                    exits.leaveFor(exits.services().openOutOfChips);
                } else {
                    engine::logLine("lobby: too few chips for any table, and no out-of-chips screen");
                }
                break;
            }
            m_lobby.board().open();
            break;
        case kLobbyShop:
            playEffect("sound/popup.ogg");
            m_lobby.Popup_Visible(kPopupShop, 1, 0);
            break;
        case kLobbyBonus: {
            if (m_coolDown.covered()) {
                // Still cooling down: the countdown blinks to say how long.
                m_coolDown.restartBlink();
                break;
            }
            if (!exits.services().openBonusGame) {
                engine::logLine("lobby: the bonus game is not part of this build");
                break;
            }
            m_coolDown.begin();
            auto open = exits.services().openBonusGame;
            exits.leaveFor([open] { return open(true); });
            break;
        }
        case kLobbyAchievements:
            doAchievement();
            break;
        case kLobbyStatistics:
            exits.leaveFor(exits.services().openStatistics);
            break;
        case kLobbyMoreGames:
            exits.showMoreGames();
            break;
        case kLobbyLeaderboards:
            doLeaderboards();
            break;
        default:
            break;
    }
}

void LobbyBars::Callback_BottomMenu_Touched(engine::MenuItemImage* button) {
    if (m_lobby.hasLeft()) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kLobbyBottomMore:
            m_lobby.exits().showMoreGames();
            break;
        case kLobbyBottomShare:
            doEtcLink();
            break;
        case kLobbyBottomSocial:
            if (ex_bYouTubeShow == 1) {
                doYoutubeNorvela();
            } else {
                doFacebookNorvela();
            }
            break;
        case kLobbyBottomPanel:
            m_lobby.slide().openFromBottomBar();
            break;
        default:
            break;
    }
}
