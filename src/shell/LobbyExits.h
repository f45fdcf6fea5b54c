#pragma once

#include <functional>
#include <memory>

#include "table/TableServices.h"

class CrossManager;
class MainLayer;
struct TableKind;
namespace engine {
class Scene;
}

// What the lobby needs from the application: the services its tables get, and the screens it
// can lead to. The router fills the screen hooks; a hook left empty means that screen is not
// part of this build yet.
struct LobbyServices {
    TableServices table;  // handed to openTable for every table the board opens
    // The bonus game; chance is true when it is opened from the lobby's bonus button.
    std::function<std::unique_ptr<engine::Scene>(bool chance)> openBonusGame;
    // Whether the more-games list can be shown, and the screen itself.
    std::function<bool()> moreGamesReady;
    std::function<std::unique_ptr<engine::Scene>()> openMoreGames;
    // Where the play button sends a player who cannot buy in anywhere.
    std::function<std::unique_ptr<engine::Scene>()> openOutOfChips;
    // Whether the player has agreed to the privacy terms (the options then offer the review), and
    // the review screen itself.
    std::function<bool()> privacyAgreed;
    std::function<std::unique_ptr<engine::Scene>()> openPrivacy;
    // The statistics screen: the lobby's Statistics tile, shown where the host has no game service
    // (the desktop) in place of the service's achievements and leaderboards.
    std::function<std::unique_ptr<engine::Scene>()> openStatistics;
    // The promotion list the lobby walks on entry (not owned); none: no promotions.
    CrossManager* cross = nullptr;
};

// Where the lobby can lead: the hooks of its LobbyServices and the tables, and whether it has
// left already. Every way out runs the lobby's Pre_ReplaceScene before the next screen is asked
// for. Owned by MainLayer; the lobby's menus, its board and its popups leave through it.
class LobbyExits {
public:
    LobbyExits(MainLayer& lobby, LobbyServices services);
    LobbyExits(const LobbyExits&) = delete;
    LobbyExits& operator=(const LobbyExits&) = delete;

    [[nodiscard]] const LobbyServices& services() const { return m_services; }
    // Pre_ReplaceScene ran: no handler acts any more.
    [[nodiscard]] bool hasLeft() const { return m_left; }
    void markLeft() { m_left = true; }

    // Leaves for the screen the factory builds; the lobby's own clean-up runs first.
    void leaveFor(std::function<std::unique_ptr<engine::Scene>()> next);
    // The more-games screen when its list is ready, else the maker's page.
    void showMoreGames();
    // The table of this kind at that stakes row, with the aids as the options left them.
    void enterTable(const TableKind& kind, int row);

private:
    MainLayer& m_lobby;
    LobbyServices m_services;
    bool m_left = false;
};
