/*
 * Decides which screen follows which by handing each new screen callbacks that build its
 * successor. Those callbacks capture this router, so it must outlive the screens it builds. The
 * constructor fills one set of table services; the lobby is given that set, and tables opened from
 * here get a copy with the player's current aids. Many paths end in lobby(), which builds a new
 * lobby each time and serves as the fallback when another screen cannot be shown.
 */
#include "shell/ScreenRouter.h"

#include <cmath>

#include "app/AidSettings.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "engine/ImagePrefetch.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "promo/CrossManager.h"
#include "screens/AllinLayer.h"
#include "screens/BonusLayer.h"
#include "screens/EU_GDPRLayer.h"
#include "screens/GdprManager.h"
#include "screens/MoreLayer.h"
#include "screens/MoreManager.h"
#include "screens/StatsLayer.h"
#include "shell/LogoLayer.h"
#include "shell/ScreenRegistry.h"
#include "shell/TableOpening.h"
#include "table/AllinLuck.h"

ScreenRouter::ScreenRouter(std::string firstScreen, int stakeRow, const std::string& historyFile,
                           const std::string& historyFolder)
    : m_firstScreen(std::move(firstScreen)), m_stakeRow(stakeRow) {
    // With both strings empty the three history fields keep their defaults. The services point at
    // members of this object, so copying the router would leave the copy pointing into the
    // original.
    if (!historyFile.empty() || !historyFolder.empty()) {
        m_services.history = &m_history;
        m_services.historyFile = historyFile;
        m_services.historyFolder = historyFolder;
    }
    m_services.handLog = &m_handLog;
    m_services.nextScreen = [this](TableExit exit, int seats) { return afterTable(exit, seats); };
    m_services.handSettled = [](const HandOutcome& outcome) {
        playerStats().recordHand(outcome.stakeRow, outcome.player);
    };
    m_services.prizesAfterLastHand = [](int row, int miniGames, std::int64_t prizes) {
        playerStats().recordHand(row, machinePrizesOnly(miniGames, prizes));
    };
    // The router outlives every table, so a pre-flop result that comes late still finds the log.
    m_services.allinLuck = [this](const HandLuck& luck) {
        // A hand in which the user was not live is left out of both the log and the statistics.
        if (!luck.userLive) {
            return;
        }
        // Rounded once to whole chips, halves away from zero (12.5 becomes 13, -12.5 becomes -13),
        // so the log and the statistics get the same figure. The big blinds are passed on
        // unrounded.
        const auto chips = static_cast<std::int64_t>(std::llround(luck.luckChips));
        m_handLog.setLuck(luck.handNumber, chips, luck.luckBigBlinds);
        playerStats().addAllinLuck(luck.stakeRow, chips);
    };
}

std::unique_ptr<engine::Scene> ScreenRouter::firstScene() {
    // A named screen skips the consent check. An empty or unknown name finds no row and goes on to
    // the start screens.
    if (const DirectScreen* screen = directScreenNamed(m_firstScreen)) {
        return screen->open(*this);
    }
    if (m_consent != nullptr && m_consent->checkGdprOn()) {
        // The start screens behind it wait for the player's answer: they decode their own.
        std::unique_ptr<engine::Scene> consent = consentScreen(false);
        // Dropped only after the consent screen is built, so that it can take its own pictures
        // first.
        engine::dropUntakenImages();
        return consent;
    }
    // Nothing is dropped on this path: the pictures decoded ahead also serve the bonus game or the
    // lobby after the logo, and lobby() drops what is left.
    return logo();
}

// Passes on the null of openTable() when the bankroll cannot be read; unlike afterTable(), it does
// not turn to the lobby.
std::unique_ptr<engine::Scene> ScreenRouter::openFirstTable(const TableKind& kind) {
    std::unique_ptr<engine::Scene> table = openTable(kind, m_stakeRow, tableServices());
    engine::dropUntakenImages();
    return table;
}

std::unique_ptr<engine::Scene> ScreenRouter::logo() {
    // Readiness is handed over as a callback, so the logo gets the feed's state at the moment it
    // asks, not at the moment it was built.
    return LogoLayer::createScene([this](LogoLayer::Next next) { return afterLogo(next); },
                                  [this] { return moreGamesReady(); });
}

std::unique_ptr<engine::Scene> ScreenRouter::consentScreen(bool fromOptions) {
    // The layer takes the consent manager by reference, so without one there is nothing to build
    // it on.
    if (m_consent == nullptr) {
        return lobby();
    }
    ConsentRoutes routes;
    routes.openLogo = [this] { return logo(); };
    routes.openLobby = [this] { return lobby(); };
    return EU_GDPRLayer::createScene(
        *m_consent, fromOptions ? EU_GDPRLayer::Reached::FromOptions : EU_GDPRLayer::Reached::AtStart,
        std::move(routes));
}

std::vector<std::string> ScreenRouter::firstScreenPictures() const {
    // The same lookup as in firstScene(), so the folders decoded ahead belong to the screen that
    // will open. A name without a row gets the start screen's folders.
    const DirectScreen* screen = directScreenNamed(m_firstScreen);
    return engine::assetFolderPictures(screen != nullptr ? screen->pictureFolders
                                                         : startScreenPictureFolders());
}

std::unique_ptr<engine::Scene> ScreenRouter::afterLogo(LogoLayer::Next next) {
    switch (next) {
        case LogoLayer::Next::DailyBonus:
            return bonusGame(false);
        case LogoLayer::Next::MoreGames:
            // The more-games screen comes instead of the lobby, so no promotion waits behind it.
            if (m_cross != nullptr) {
                m_cross->setCrossCDNEnable(false);
            }
            return moreGames();
        case LogoLayer::Next::Lobby:
            break;
    }
    return lobby();
}

std::unique_ptr<engine::Scene> ScreenRouter::bonusGame(bool chance) {
    BonusServices services;
    services.rand = &gameRand();
    services.nextScreen = [this] { return lobby(); };
    services.collected = [](std::int64_t chips) { playerStats().addDailyBonus(chips); };
    return BonusLayer::createScene(chance, std::move(services));
}

std::unique_ptr<engine::Scene> ScreenRouter::afterTable(TableExit exit, int seats) {
    savePlayerFigures();  // the table's last hands, which its blocks of writes have not taken yet
    switch (exit) {
        case TableExit::Lobby:
            return lobby();
        case TableExit::OutOfChips:
            return outOfChips();
        case TableExit::OtherTable:
            break;
    }
    // The row falls back to 0 when the money is below column 2 of its stakes: exactly that amount
    // keeps the row, one chip less gives row 0. m_stakeRow must be a valid index of ex_lBetInfo
    // here.
    const int row = ex_lMyMoney >= ex_lBetInfo[m_stakeRow][2] ? m_stakeRow : 0;
    // Null means that no kind has this many seats or that the bankroll cannot be read. Nothing was
    // bought in either way, so the lobby can follow.
    if (std::unique_ptr<engine::Scene> table = openTable(seats, row, tableServices())) {
        return table;
    }
    return lobby();
}

TableServices ScreenRouter::tableServices() const {
    // Works on a copy made at each call, so a change in the options reaches the next table opened
    // from here, while m_services stays without the aids.
    TableServices services = m_services;
    // The aids as the player set them last in the options.
    services.speed = aidSettings().speedFactor();
    services.misclickGuard = aidSettings().misclickGuard;
    services.opponents = aidSettings().sharpOpponents ? OpponentLevel::Sharp : OpponentLevel::Classic;
    return services;
}

LobbyServices ScreenRouter::lobbyServices() {
    LobbyServices lobby;
    lobby.table = m_services;
    lobby.openOutOfChips = [this] { return outOfChips(); };
    lobby.openBonusGame = [this](bool chance) { return bonusGame(chance); };
    // The callbacks for consent and for more games are set only when their manager is there;
    // otherwise they stay at their defaults. The choice is made while the lobby is being wired, so
    // the managers must be set before that lobby is built.
    if (m_consent != nullptr) {
        lobby.privacyAgreed = [consent = m_consent] { return consent->isAgreed(); };
        lobby.openPrivacy = [this] { return consentScreen(true); };
    }
    if (m_more != nullptr) {
        lobby.moreGamesReady = [this] { return moreGamesReady(); };
        lobby.openMoreGames = [this] { return moreGames(); };
    }
    // The desktop's host has no game service: its boards' buttons show the player's own figures.
    lobby.openStatistics = [this] { return statistics(); };
    lobby.cross = m_cross;
    return lobby;
}

// The null test comes first, so a router without a feed simply answers false.
bool ScreenRouter::moreGamesReady() { return m_more != nullptr && m_more->isMoreViewOk(); }

std::unique_ptr<engine::Scene> ScreenRouter::moreGames() {
    if (m_more != nullptr) {
        MoreRoutes routes;
        routes.openLobby = [this] { return lobby(); };
        // The layer may give back null even with a manager present. That case and a missing
        // manager both fall through to the log line and the lobby.
        if (std::unique_ptr<engine::Scene> scene = MoreLayer::createScene(*m_more, std::move(routes))) {
            return scene;
        }
    }
    engine::logLine("router: the more-games list cannot be shown; opening the lobby");
    return lobby();
}

std::unique_ptr<engine::Scene> ScreenRouter::lobby() {
    // The lobby is built before the drop in order to take the decoded pictures it needs; the other
    // way round they would be gone before it could use them.
    std::unique_ptr<engine::Scene> lobby = MainLayer::createScene(lobbyServices());
    // Every screen decoded ahead leads here; what the lobby did not take is not drawn soon.
    engine::dropUntakenImages();
    return lobby;
}

std::unique_ptr<engine::Scene> ScreenRouter::statistics() {
    StatsServices services;
    services.nextScreen = [this] { return lobby(); };
    return StatsLayer::createScene(std::move(services));
}

std::unique_ptr<engine::Scene> ScreenRouter::outOfChips() {
    AllinServices services;
    // Leaving this screen builds a new lobby, wired with the services as they stand at that
    // moment, and does not bring back an earlier one.
    services.nextScreen = [this] { return lobby(); };
    return AllinLayer::createScene(std::move(services));
}
