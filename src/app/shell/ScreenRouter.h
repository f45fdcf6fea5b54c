#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/LogoLayer.h"
#include "app/shell/MainLayer.h"
#include "table/HandHistory.h"
#include "table/TableServices.h"

namespace engine {
class Scene;
}
class GdprManager;

// Which screen follows which: the first screen of a run and the screen after a table.
class ScreenRouter {
public:
    // firstScreen: "lobby", "bonus", "allin", "table5", "table9" or empty for the start screen; stakeRow: the
    // stakes of a table opened directly; historyFile: where finished hands are appended (empty: nowhere).
    ScreenRouter(std::string firstScreen, int stakeRow, const std::string& historyFile);
    ScreenRouter(const ScreenRouter&) = delete;
    ScreenRouter& operator=(const ScreenRouter&) = delete;

    // The privacy consent this router asks at start and offers from the options (not owned,
    // outlives the router's screens); without one the run never asks.
    void setConsent(GdprManager* consent) { m_consent = consent; }

    // The start screen is the consent screen when the consent check asks for it, else the logo.
    [[nodiscard]] std::unique_ptr<engine::Scene> firstScene();
    // The pictures the first screens of the run will show (decoded ahead while the window opens).
    [[nodiscard]] std::vector<std::string> firstScreenPictures() const;
    // The screen the logo leads to.
    [[nodiscard]] std::unique_ptr<engine::Scene> afterLogo(LogoLayer::Next next);
    // The screen after the player left a table.
    [[nodiscard]] std::unique_ptr<engine::Scene> afterTable(TableExit exit, int seats);

    // A fresh lobby, wired to this router's tables and screens.
    [[nodiscard]] std::unique_ptr<engine::Scene> lobby();
    // The bonus slot game: the day's bonus (chance false) or the lobby's bonus button's chance.
    [[nodiscard]] std::unique_ptr<engine::Scene> bonusGame(bool chance);
    // The consent screen: the first-run view at start, the review from the options.
    [[nodiscard]] std::unique_ptr<engine::Scene> consentScreen(bool fromOptions);
    // The logo screen, leading on as at every start.
    [[nodiscard]] std::unique_ptr<engine::Scene> logo();
    // Where a player who cannot buy in anywhere goes: the out-of-chips screen, which returns to
    // a lobby of this router.
    [[nodiscard]] std::unique_ptr<engine::Scene> outOfChips();
    // What every lobby this router builds is given.
    [[nodiscard]] LobbyServices lobbyServices();

    [[nodiscard]] const TableServices& services() const { return m_services; }

private:
    std::string m_firstScreen;
    int m_stakeRow = 0;
    GdprManager* m_consent = nullptr;
    HandHistory m_history;
    TableServices m_services;
};
