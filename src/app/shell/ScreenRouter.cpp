#include "app/shell/ScreenRouter.h"

#include "app/PlayerState.h"
#include "app/shell/LogoLayer.h"
#include "app/shell/TableOpening.h"
#include "engine/DemoScene.h"
#include "engine/Scene.h"

ScreenRouter::ScreenRouter(std::string firstScreen, int stakeRow, const std::string& historyFile)
    : m_firstScreen(std::move(firstScreen)), m_stakeRow(stakeRow) {
    if (!historyFile.empty()) {
        m_services.history = &m_history;
        m_services.historyFile = historyFile;
    }
    m_services.nextScreen = [this](TableExit exit, int seats) { return afterTable(exit, seats); };
}

std::unique_ptr<engine::Scene> ScreenRouter::firstScene() {
    if (m_firstScreen == "table5" || m_firstScreen == "table9") {
        return openTable(m_firstScreen == "table5" ? 5 : 9, m_stakeRow, m_services);
    }
    return LogoLayer::createScene([this](LogoLayer::Next next) { return afterLogo(next); });
}

std::unique_ptr<engine::Scene> ScreenRouter::afterLogo(LogoLayer::Next next) {
    (void)next;  // the daily bonus and the more-games screen open from here once they exist
    return engine::createDemoScene();
}

std::unique_ptr<engine::Scene> ScreenRouter::afterTable(TableExit exit, int seats) {
    // Until the lobby exists, leaving a table opens a fresh one of the same size.
    if (exit == TableExit::OutOfChips || ex_lMyMoney < ex_lBetInfo[0][2]) {
        return engine::createDemoScene();
    }
    const int row = ex_lMyMoney >= ex_lBetInfo[m_stakeRow][2] ? m_stakeRow : 0;
    return openTable(seats, row, m_services);
}
