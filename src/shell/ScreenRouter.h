#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/LogoLayer.h"
#include "shell/MainLayer.h"
#include "table/HandHistory.h"
#include "table/HandLog.h"
#include "table/TableServices.h"

namespace engine {
class Scene;
}
class GdprManager;
class MoreManager;
class CrossManager;
struct TableKind;

// Which screen follows which: the first screen of a run and the screen after a table.
class ScreenRouter {
public:
    // firstScreen: the name of a row of directScreens() ("lobby", "table9") or empty for the start screen;
    // stakeRow: the stakes of a table opened directly; historyFile: where finished hands are appended (empty:
    // nowhere). Finished hands go to historyFile, or else to the day's file in historyFolder.
    ScreenRouter(std::string firstScreen, int stakeRow, const std::string& historyFile,
                 const std::string& historyFolder = {});
    ScreenRouter(const ScreenRouter&) = delete;
    ScreenRouter& operator=(const ScreenRouter&) = delete;

    // The privacy consent this router asks at start and offers from the options (not owned,
    // outlives the router's screens); without one the run never asks.
    void setConsent(GdprManager* consent) { m_consent = consent; }
    // The more-games feed and the promotion list the run's screens use (not owned, outlive the
    // router's screens); without them the lobby's more-games buttons open the maker's page and no
    // promotion is shown.
    void setMoreGames(MoreManager* more) { m_more = more; }
    void setPromotions(CrossManager* cross) { m_cross = cross; }

    // The screen named at construction, by its row of directScreens(); without one, the consent
    // screen when the consent check asks for it, else the logo.
    [[nodiscard]] std::unique_ptr<engine::Scene> firstScene();
    // The pictures the first screens of the run will show (decoded ahead while the window opens).
    [[nodiscard]] std::vector<std::string> firstScreenPictures() const;
    // The screen the logo leads to.
    [[nodiscard]] std::unique_ptr<engine::Scene> afterLogo(LogoLayer::Next next);
    // The screen after the player left a table (the lobby when no table has that many seats).
    [[nodiscard]] std::unique_ptr<engine::Scene> afterTable(TableExit exit, int seats);

    // A fresh lobby, wired to this router's tables and screens.
    [[nodiscard]] std::unique_ptr<engine::Scene> lobby();
    // The bonus slot game: the day's bonus (chance false) or the lobby's bonus button's chance.
    [[nodiscard]] std::unique_ptr<engine::Scene> bonusGame(bool chance);
    // The consent screen: the first-run view at start, the review from the options.
    [[nodiscard]] std::unique_ptr<engine::Scene> consentScreen(bool fromOptions);
    // The logo screen, leading on as at every start.
    [[nodiscard]] std::unique_ptr<engine::Scene> logo();
    // The more-games screen, or the lobby when its list is not ready.
    [[nodiscard]] std::unique_ptr<engine::Scene> moreGames();
    // Whether the more-games screen can be shown now (the feed's first answer is its chance).
    [[nodiscard]] bool moreGamesReady();
    // Where a player who cannot buy in anywhere goes: the out-of-chips screen, which returns to
    // a lobby of this router.
    [[nodiscard]] std::unique_ptr<engine::Scene> outOfChips();
    // The statistics screen, returning to a lobby of this router.
    [[nodiscard]] std::unique_ptr<engine::Scene> statistics();
    // A table of this kind at the stakes row given at construction (a table opened directly).
    [[nodiscard]] std::unique_ptr<engine::Scene> openFirstTable(const TableKind& kind);
    // What every lobby this router builds is given.
    [[nodiscard]] LobbyServices lobbyServices();

    [[nodiscard]] const TableServices& services() const { return m_services; }

private:
    // The table services with the pace and the guard the player chose in the options.
    [[nodiscard]] TableServices tableServices() const;

    std::string m_firstScreen;
    int m_stakeRow = 0;
    GdprManager* m_consent = nullptr;
    MoreManager* m_more = nullptr;
    CrossManager* m_cross = nullptr;
    HandHistory m_history;
    HandLog m_handLog;  // the hands of this run, whichever table played them
    TableServices m_services;
};
