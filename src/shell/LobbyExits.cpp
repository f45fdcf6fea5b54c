#include "shell/LobbyExits.h"

#include "app/AidSettings.h"
#include "engine/Director.h"
#include "host/HostCalls.h"
#include "shell/MainLayer.h"
#include "shell/TableOpening.h"

LobbyExits::LobbyExits(MainLayer& lobby, LobbyServices services)
    : m_lobby(lobby), m_services(std::move(services)) {}

void LobbyExits::leaveFor(std::function<std::unique_ptr<engine::Scene>()> next) {
    m_lobby.Pre_ReplaceScene();
    if (engine::Director* director = engine::Director::current(); director != nullptr) {
        director->replaceScene(std::move(next));
    }
}

void LobbyExits::showMoreGames() {
    if (m_services.moreGamesReady && m_services.moreGamesReady() && m_services.openMoreGames) {
        leaveFor(m_services.openMoreGames);
        return;
    }
    doHomepageCall();
}

void LobbyExits::enterTable(const TableKind& kind, int row) {
    TableServices services = m_services.table;
    // The options may have changed the aids since the lobby was built.
    services.speed = aidSettings().speedFactor();
    services.misclickGuard = aidSettings().misclickGuard;
    services.opponents = aidSettings().sharpOpponents ? OpponentLevel::Sharp : OpponentLevel::Classic;
    leaveFor([&kind, row, services] { return openTable(kind, row, services); });
}
