#include "sim/TableSimulation.h"

#include <fcntl.h>
#include <json/json.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>

#include "app/FreeChips.h"
#include "app/HostEvents.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "app/StackRecovery.h"
#include "engine/Director.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "host/HostCalls.h"
#include "shell/TableOpening.h"
#include "table/HandLogPanel.h"
#include "table/PlayerControls.h"
#include "table/ZentavoBaseLayer.h"

namespace {

double cpuSecondsUsed() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line "Key:   54321 kB" of /proc/self/status in megabytes, or -1.
double statusMb(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) {
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
        }
    }
    return -1;
}

// The process's largest resident memory so far: the kernel's high-water mark, which getrusage
// updates only now and then.
double peakRssMb() {
    if (const double peak = statusMb("VmHWM:"); peak >= 0) {
        return peak;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Resident memory now, in megabytes; the peak where /proc cannot be read.
double residentMb() {
    const double now = statusMb("VmRSS:");
    return now >= 0 ? now : peakRssMb();
}

// The --chips-log file, open for the life of the simulation.
int g_chipsLog = -1;

// One line a value with a single write, so a kill can cut the file only after a whole line.
void logHeldChips(std::int64_t held) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(held));
    if (g_chipsLog >= 0 && length > 0) {
        (void)!::write(g_chipsLog, line, static_cast<std::size_t>(length));
    }
}

// The chip pack bought after a bust, the smallest of the shop's.
constexpr int kBustPack = 0;
// Frames the store may take to answer before the simulation gives up on it (the desktop's store
// answers in half a second).
constexpr int kStoreWaitFrames = 600;

// The screen between a bust and the next table while the store's answer is awaited, as the shop
// waits for it: the host's news taken every frame as the lobby does, then the next table.
class PurchaseWait : public engine::Node {
public:
    explicit PurchaseWait(std::function<void(bool credited)> done) : m_done(std::move(done)) {
        scheduleUpdate();
    }

    void update(float) override {
        const bool credited = ex_cCharge == 1;
        if (m_done && (credited || ++m_frames > kStoreWaitFrames)) {
            (void)pollHostEvents();
            auto done = std::move(m_done);
            m_done = nullptr;
            done(credited);
        }
    }

private:
    std::function<void(bool)> m_done;
    int m_frames = 0;
};

void queue(engine::InputEvent::Type type, engine::Vec2 where) {
    engine::Director* director = engine::Director::current();
    if (director == nullptr) {
        return;
    }
    engine::InputEvent event;
    event.type = type;
    event.location = where;
    director->queueInput(event);
}

}  // namespace

std::string SimulationReport::toJson() const {
    Json::Value out(Json::objectValue);
    out["hands"] = Json::Int64(hands);
    out["showdowns"] = Json::Int64(showdowns);
    out["fold_wins"] = Json::Int64(foldWins);
    out["split_pots"] = Json::Int64(splitPots);
    out["side_pots"] = Json::Int64(sidePots);
    out["busts"] = Json::Int64(busts);
    out["timeouts"] = Json::Int64(timeouts);
    out["fees"] = Json::Int64(fees);
    out["lost_remainders"] = Json::Int64(lostRemainders);
    out["conservation_violations"] = Json::Int64(violations.conservation);
    out["negative_stacks"] = Json::Int64(violations.negativeStacks);
    out["empty_seats_dealt"] = Json::Int64(violations.emptySeatsDealt);
    out["awards_without_stake"] = Json::Int64(violations.awardsWithoutStake);
    out["endless_streets"] = Json::Int64(violations.endlessStreets);
    out["allin_luck_violations"] = Json::Int64(violations.allinLuck);
    out["allin_showdowns"] = Json::Int64(allinShowdowns);
    out["user_allins"] = Json::Int64(userAllins);
    out["user_luck_chips"] = userLuckChips;
    out["user_luck_big_blinds"] = userLuckBigBlinds;
    out["most_turns_in_a_street"] = mostTurnsInAStreet;
    out["free_chips"] = Json::Int64(freeChips);
    out["purchases"] = Json::Int64(purchases);
    out["purchased_chips"] = Json::Int64(purchasedChips);
    out["stake_row"] = stakeRow;
    out["tables_opened"] = Json::Int64(tablesOpened);
    out["tables_below_stake_row"] = Json::Int64(tablesBelowStakeRow);
    out["tables_left"] = Json::Int64(tablesLeft);
    out["counted_hands"] = Json::Int64(countedHands);
    out["mini_games"] = Json::Int64(miniGames);
    out["mini_games_due"] = Json::Int64(miniGamesDue);
    out["mini_game_prizes"] = Json::Int64(miniGamePrizes);
    out["pause_opened"] = Json::Int64(pauseOpened);
    out["hand_log_opened"] = Json::Int64(handLogOpened);
    out["frames"] = Json::Int64(frames);
    out["cpu_seconds"] = std::round(cpuSeconds * 1000.0) / 1000.0;
    out["hands_per_cpu_second"] =
        cpuSeconds > 0 ? std::round(static_cast<double>(hands) / cpuSeconds * 10.0) / 10.0 : 0.0;
    out["cpu_ms_per_frame"] =
        frames > 0 ? std::round(cpuSeconds * 1e6 / static_cast<double>(frames) * 10.0) / 10000.0 : 0.0;
    out["peak_rss_mb"] = std::round(peakRssMb * 10.0) / 10.0;
    out["rss_mb_early"] = std::round(rssEarlyMb * 10.0) / 10.0;
    out["rss_mb_half"] = std::round(rssHalfMb * 10.0) / 10.0;
    out["rss_mb_end"] = std::round(rssEndMb * 10.0) / 10.0;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["precision"] = 6;
    return Json::writeString(builder, out) + "\n";
}

// ---------------------------------------------------------------------------------------------

SimulatedPlayer::SimulatedPlayer(ZentavoBaseLayer& table, std::uint32_t seed, SimulationReport* report,
                                 HandBooks* books, bool reckless)
    : m_table(table), m_random(seed), m_report(report), m_books(books), m_reckless(reckless) {
    scheduleUpdate();
}

void SimulatedPlayer::tapAt(engine::Vec2 world) {
    queue(engine::InputEvent::Type::TouchBegan, world);
    queue(engine::InputEvent::Type::TouchEnded, world);
    m_wait = 2;
}

void SimulatedPlayer::tap(const engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    const engine::Rect box = node->worldBoundingBox();
    const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    tapAt(centre);
    // An impatient finger now and then taps the same button twice in a row.
    if (std::uniform_int_distribution<int>(0, 19)(m_random) == 0) {
        queue(engine::InputEvent::Type::TouchBegan, centre);
        queue(engine::InputEvent::Type::TouchEnded, centre);
    }
}

bool SimulatedPlayer::maybeStrayTap() {
    // About every seven seconds a tap lands where nothing may be waiting for it: anywhere on the
    // screen, or on the places of the betting buttons, shown or not, during any animation.
    if (std::uniform_int_distribution<int>(0, 399)(m_random) != 0) {
        return false;
    }
    engine::Vec2 where;
    if (std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
        where = {static_cast<float>(std::uniform_int_distribution<int>(0, 719)(m_random)),
                 static_cast<float>(std::uniform_int_distribution<int>(0, 1279)(m_random))};
    } else {
        const float slots[] = {88, 270, 448, 620};
        const float x = slots[std::uniform_int_distribution<int>(0, 3)(m_random)];
        const float yFromTop = std::uniform_int_distribution<int>(0, 3)(m_random) == 0 ? 430.0f : 1202.0f;
        where = {x, 1280.0f - yFromTop};
    }
    tapAt(where);
    return true;
}

engine::MenuItemImage* SimulatedPlayer::shown(engine::Node* menu, int tag) const {
    auto* item = menu != nullptr ? static_cast<engine::Menu*>(menu)->itemByTag(tag) : nullptr;
    return item != nullptr && item->isVisible() ? item : nullptr;
}

void SimulatedPlayer::update(float) {
    if (m_books != nullptr) {
        m_books->observe(m_table.table());
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    TableState& table = m_table.table();
    const int human = table.humanSeat();
    if (m_raiseStage == 0 && (maybeUseFrame() || maybeStrayTap())) {
        return;
    }
    if (table.m_nGameState == kStateSitChoice) {
        // Half the time the player presses Play; otherwise the countdown does it for him.
        if (m_plannedFrames < 0) {
            m_plannedFrames = std::uniform_int_distribution<int>(0, 1)(m_random) == 0
                                  ? std::uniform_int_distribution<int>(20, 200)(m_random)
                                  : 1000000;
        }
        if (--m_plannedFrames <= 0) {
            tap(shown(m_table.sitMenu(), kSitPlay));
            m_plannedFrames = -1;
        }
        return;
    }
    const bool myTurn =
        table.m_nTurnPlayer == human && table.m_bUserActed == 0 &&
        (table.m_nGameState == kStatePreFlopBetting || table.m_nGameState == kStateFlopBetting ||
         table.m_nGameState == kStateTurnBetting || table.m_nGameState == kStateRiverBetting);
    if (!myTurn) {
        m_plannedFrames = -1;
        m_raiseStage = 0;
        m_timingOut = false;
        maybeReserve();
        return;
    }
    decideTurn();
}

void SimulatedPlayer::pressBack() {
    engine::Director* director = engine::Director::current();
    if (director == nullptr) {
        return;
    }
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::KeyPressed;
    event.key = engine::KeyCode::Back;
    director->queueInput(event);
    event.type = engine::InputEvent::Type::KeyReleased;
    director->queueInput(event);
    m_wait = 2;
}

bool SimulatedPlayer::maybeUseFrame() {
    if (m_table.hasLeft() || m_table.table().m_nGameState == kStateSearching ||
        m_table.frame().pauseWindow().m_bPauseMoving != 0) {
        return false;
    }
    if (HandLogPanel* log = m_table.handLogPanel(); log != nullptr && log->isOpen()) {
        return useHandLog(*log);
    }
    const bool open = m_table.frame().pauseWindow().m_bPauseOpen != 0;
    // A closed window is asked for about every fifty seconds; an open one is dealt with within one.
    if (std::uniform_int_distribution<int>(0, open ? 59 : 2999)(m_random) != 0) {
        return false;
    }
    const int choice = std::uniform_int_distribution<int>(0, 999)(m_random);
    engine::Menu* top = m_table.topMenu();
    if (!open) {
        if (choice < 400) {
            tap(top->itemByTag(kTopPause));
            if (m_report != nullptr) {
                ++m_report->pauseOpened;
            }
        } else if (choice < 600) {
            pressBack();
            if (m_report != nullptr) {
                ++m_report->pauseOpened;
            }
        } else if (choice < 700) {
            tap(top->itemByTag(kTopStakes));
        } else if (choice < 800) {
            tap(top->itemByTag(kTopHandLog));
            if (m_report != nullptr) {
                ++m_report->handLogOpened;
            }
        } else {
            tapAt(m_table.convertToWorldSpace({352, 1110}));  // the machine: the seven-games hint
        }
        return true;
    }
    engine::Menu* pause = m_table.pauseMenu();
    if (choice < 6) {
        // Rarely, and on purpose: leave for the lobby or another table.
        if (m_report != nullptr) {
            ++m_report->tablesLeft;
            m_report->lobbyChoices += choice < 3 ? 1 : 0;
        }
        tap(pause->itemByTag(choice < 3 ? kPauseMainMenu : kPauseOtherTable));
    } else if (choice < 300) {
        tap(pause->itemByTag(kPauseContinue));
    } else if (choice < 550) {
        pressBack();
    } else if (choice < 850) {
        tapAt(m_table.convertToWorldSpace({470, 880}));  // the felt, outside the window
    } else {
        tapAt(m_table.convertToWorldSpace({352, 1110}));
    }
    return true;
}

bool SimulatedPlayer::useHandLog(HandLogPanel& log) {
    // An open log is looked at for about a second at a time; the table plays on meanwhile, so
    // the player's clock may fold him.
    if (std::uniform_int_distribution<int>(0, 59)(m_random) != 0) {
        return false;
    }
    const int choice = std::uniform_int_distribution<int>(0, 999)(m_random);
    if (choice < 250) {
        pressBack();
    } else if (choice < 400) {
        tap(log.menu()->itemByTag(kLogClose));
    } else if (!log.isReplayOpen()) {
        if (log.list()->itemCount() > 0) {
            tap(log.list()->itemAt(0));
        } else {
            pressBack();
        }
    } else if (choice < 700) {
        tap(log.menu()->itemByTag(kLogStepForward));
    } else if (choice < 800) {
        tap(log.menu()->itemByTag(kLogStepBack));
    } else {
        tap(log.menu()->itemByTag(kLogAutoPlay));
    }
    return true;
}

void SimulatedPlayer::maybeReserve() {
    engine::Menu* reserve = m_table.reserveMenu();
    if (std::uniform_int_distribution<int>(0, 999)(m_random) >= 4) {
        return;
    }
    // Call Any is the rarest choice: left standing it calls every all-in of the hand.
    const int tags[] = {kReserveFold,      kReserveCheckFold, kReserveCall,  kReserveCheck,  kReserveFold,
                        kReserveCheckFold, kReserveCall,      kReserveCheck, kReserveCallAny};
    const int tag = tags[std::uniform_int_distribution<int>(0, 8)(m_random)];
    tap(shown(reserve, tag));
}

void SimulatedPlayer::decideTurn() {
    if (m_plannedFrames < 0) {
        m_timingOut = std::uniform_int_distribution<int>(0, 99)(m_random) < 3;
        m_plannedFrames = std::uniform_int_distribution<int>(15, 200)(m_random);
        m_raiseStage = 0;
    }
    if (m_plannedFrames > 0) {
        --m_plannedFrames;
        return;
    }
    engine::Menu* actions = m_table.actionMenu();
    engine::Menu* raise = m_table.raiseMenu();

    if (m_raiseStage == 1) {
        // Drag the thumb to a chosen place, or press Max / All-in.
        engine::Slider* slider = m_table.raiseSlider();
        const int choice = std::uniform_int_distribution<int>(0, 29)(m_random);
        if (choice == 0 && (shown(raise, kRaiseMax) != nullptr || shown(raise, kRaiseAllIn) != nullptr)) {
            tap(shown(raise, kRaiseMax) != nullptr ? shown(raise, kRaiseMax) : shown(raise, kRaiseAllIn));
        } else if (slider != nullptr && slider->isVisible()) {
            // Mostly small raises, now and then a big one: a stack pushed in at random every
            // few hands would send the player away before the lucky count ever reached seven.
            const int band = std::uniform_int_distribution<int>(0, 19)(m_random);
            const int percent = band < 14   ? std::uniform_int_distribution<int>(0, 15)(m_random)
                                : band < 19 ? std::uniform_int_distribution<int>(15, 60)(m_random)
                                            : std::uniform_int_distribution<int>(60, 100)(m_random);
            const engine::Size size = slider->contentSize();
            const engine::Rect thumb = slider->thumb()->worldBoundingBox();
            const engine::Vec2 from{thumb.origin.x + thumb.size.width / 2,
                                    thumb.origin.y + thumb.size.height / 2};
            const engine::Vec2 to = slider->convertToWorldSpace(
                {size.width * static_cast<float>(percent) / 100.0f, size.height / 2});
            queue(engine::InputEvent::Type::TouchBegan, from);
            queue(engine::InputEvent::Type::TouchMoved, {(from.x + to.x) / 2, (from.y + to.y) / 2});
            queue(engine::InputEvent::Type::TouchMoved, to);
            queue(engine::InputEvent::Type::TouchEnded, to);
            m_wait = 3;
        }
        m_raiseStage = m_timingOut ? 3 : 2;
        return;
    }
    if (m_raiseStage == 2) {
        // A raise panel in all-in mode puts the whole stack in: mostly thought better of.
        const int cancelOdds = m_table.table().m_bRaiseAllin != 0 ? 8 : 1;
        const bool cancel = std::uniform_int_distribution<int>(0, 9)(m_random) < cancelOdds;
        tap(shown(raise, cancel ? kRaiseCancel : kRaiseOk));
        m_raiseStage = 0;
        m_plannedFrames = std::uniform_int_distribution<int>(10, 60)(m_random);
        return;
    }
    if (m_timingOut) {
        // Some time-outs happen with the raise panel open.
        if (m_raiseStage == 0 && std::uniform_int_distribution<int>(0, 2)(m_random) == 0) {
            engine::MenuItemImage* open = shown(actions, kActionRaise) != nullptr
                                              ? shown(actions, kActionRaise)
                                              : shown(actions, kActionBet);
            if (open != nullptr && actions->isEnabled()) {
                tap(open);
                m_raiseStage = 1;
                return;
            }
        }
        m_raiseStage = 3;
        return;  // let the clock run out
    }
    if (!actions->isEnabled()) {
        return;
    }
    struct Option {
        int tag;
        int weight;
    };
    // A player who calls off his stack with any two cards busts every few hands, and every new
    // table starts the lucky count again; facing a bet of more than a quarter of his stack he
    // mostly lets it go.
    const TableState& table = m_table.table();
    const std::int64_t toCall =
        table.m_lMaxBet - table.m_stBetInfo[static_cast<std::size_t>(table.humanSeat())].lBet;
    const bool expensive = toCall * 4 > ex_lMyInGameMoney;
    const Option careful[] = {{kActionFold, expensive ? 120 : 12}, {kActionCheck, 30}, {kActionCall, 34},
                              {kActionRaise, expensive ? 4 : 14},  {kActionBet, 14},   {kActionAllIn, 1}};
    const Option reckless[] = {{kActionFold, 4},  {kActionCheck, 20}, {kActionCall, 40},
                               {kActionRaise, 6}, {kActionBet, 6},    {kActionAllIn, 30}};
    const auto& options = m_reckless ? reckless : careful;
    int total = 0;
    for (const Option& option : options) {
        total += shown(actions, option.tag) != nullptr ? option.weight : 0;
    }
    if (total == 0) {
        return;
    }
    int pick = std::uniform_int_distribution<int>(0, total - 1)(m_random);
    for (const Option& option : options) {
        engine::MenuItemImage* item = shown(actions, option.tag);
        if (item == nullptr) {
            continue;
        }
        if (pick < option.weight) {
            tap(item);
            if (option.tag == kActionRaise || option.tag == kActionBet) {
                m_raiseStage = 1;
            }
            m_plannedFrames = std::uniform_int_distribution<int>(5, 40)(m_random);
            return;
        }
        pick -= option.weight;
    }
}

// ---------------------------------------------------------------------------------------------

TableSimulation::TableSimulation(SimulationOptions options)
    : m_options(std::move(options)), m_random(m_options.seed * 2654435761u + 1u) {
    if (!m_options.chipsLog.empty()) {
        // Before the start-up reads the save files: the first save may be the defaults of a new player.
        g_chipsLog = ::open(m_options.chipsLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (g_chipsLog < 0) {
            std::fprintf(stderr, "zentavo: cannot write the chips log %s\n", m_options.chipsLog.c_str());
        } else {
            setHeldChipsWatcher(&logHeldChips);
        }
    }
    m_services.history = &m_history;
    m_services.historyFile = m_options.historyFile;
    m_services.historyFolder = m_options.historyFolder;
    m_services.speed = m_options.speed;
    m_services.handSettled = [this](const HandOutcome& outcome) { handSettled(outcome); };
    // Each hand's luck before the next hand, so the books can hold it against the settlement.
    m_services.allinLuckOnWorker = false;
    m_services.allinLuck = [this](const HandLuck& luck) {
        m_books.allinLuck(luck);
        if (luck.userLive) {
            m_report.userLuckChips += luck.luckChips;
            m_report.userLuckBigBlinds += luck.luckBigBlinds;
        }
    };
    // Every table gets the simulated player, also one reached through Refresh or another table.
    m_services.tableBuilt = [this](engine::Scene& scene, ZentavoBaseLayer& table) {
        ++m_tableCount;
        ++m_report.tablesOpened;
        m_report.miniGamesDue += m_countedAtTable / 7;
        m_countedAtTable = 0;
        scene.addChild(std::make_unique<SimulatedPlayer>(table, m_options.seed * 7919u + m_tableCount,
                                                         &m_report, &m_books, m_options.bustOften));
    };
    m_services.nextScreen = [this](TableExit exit, int) -> std::unique_ptr<engine::Scene> {
        bool bust = false;
        if (exit == TableExit::Lobby && m_report.lobbyChoices > m_lobbyChoicesSeen) {
            ++m_lobbyChoicesSeen;  // the main-menu choice: the lobby opens a table again
        } else if (exit != TableExit::OtherTable) {
            ++m_report.busts;
            bust = true;
        }
        if (bust && m_options.bustOften && std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
            return buyChips();
        }
        if (ex_lMyMoney < ex_lBetInfo[0][2]) {
            // The out-of-chips screen's Free, by the game's own rule, so the books count what it gives.
            m_report.freeChips += grantFreeChips().chips;
        }
        return openTable();
    };
}

TableSimulation::~TableSimulation() {
    if (g_chipsLog >= 0) {
        setHeldChipsWatcher(nullptr);
        ::close(g_chipsLog);
        g_chipsLog = -1;
    }
}

std::unique_ptr<engine::Scene> TableSimulation::buyChips() {
    const std::int64_t before = ex_lMyMoney;
    doCharge(kBustPack);
    auto scene = std::make_unique<engine::Scene>();
    scene->addChild(std::make_unique<PurchaseWait>([this, before](bool credited) {
        if (credited) {
            ++m_report.purchases;
            m_report.purchasedChips += ex_lMyMoney - before;
        } else if (ex_lMyMoney < ex_lBetInfo[0][2]) {
            m_report.freeChips += grantFreeChips().chips;  // no answer: the out-of-chips screen's Free
        }
        engine::Director::current()->replaceScene([this] { return openTable(); });
    }));
    return scene;
}

std::unique_ptr<engine::Scene> TableSimulation::firstScene() {
    m_report.stakeRow = m_options.stakeRow;
    if (m_options.bankroll) {
        ex_lMyMoney = *m_options.bankroll;
        (void)moneyInfoWrite();
    }
    if (m_options.bustOften && ex_lMyMoney < ex_lBetInfo[m_options.stakeRow][2] &&
        ex_lMyMoney < ex_lBetInfo[0][2]) {
        // A broke player at the start of a run of busts takes the free chips, as the out-of-chips
        // screen offers them.
        m_report.freeChips += grantFreeChips().chips;
    }
    const std::int64_t leastBuyIn = ex_lBetInfo[m_options.stakeRow][2];
    if (ex_lMyMoney < leastBuyIn) {
        // Playing another row than the one asked for would report on stakes nobody chose.
        std::fprintf(stderr,
                     "zentavo: a bankroll of %lld cannot pay the least buy-in of stakes row %d (%lld); "
                     "give --bankroll %lld or more, or a lower --stake-row\n",
                     static_cast<long long>(ex_lMyMoney), m_options.stakeRow,
                     static_cast<long long>(leastBuyIn), static_cast<long long>(leastBuyIn));
        m_refused = true;
        return std::make_unique<engine::Scene>();
    }
    std::printf(
        "simulation: %lld hands on %d seats at stakes row %d (blinds %lld/%lld), bankroll %lld\n",
        m_options.hands, m_options.table != nullptr ? m_options.table->config->seatCount : m_options.seats,
        m_options.stakeRow, static_cast<long long>(ex_lBetInfo[m_options.stakeRow][0]),
        static_cast<long long>(ex_lBetInfo[m_options.stakeRow][1]), static_cast<long long>(ex_lMyMoney));
    return openTable();
}

std::unique_ptr<engine::Scene> TableSimulation::openTable() {
    int row = m_options.stakeRow;
    if (ex_lMyMoney < ex_lBetInfo[row][2]) {
        // After a bust the free chips may not pay the row asked for: the lowest row is played.
        row = 0;
        ++m_report.tablesBelowStakeRow;
    }
    return m_options.table != nullptr ? ::openTable(*m_options.table, row, m_services)
                                      : ::openTable(m_options.seats, row, m_services);
}

void TableSimulation::handSettled(const HandOutcome& outcome) {
    ++m_report.hands;
    m_report.showdowns += outcome.showdown ? 1 : 0;
    m_report.foldWins += outcome.foldWin ? 1 : 0;
    m_report.splitPots += outcome.splitPots;
    m_report.sidePots += outcome.sidePots;
    m_report.timeouts += outcome.userTimedOut ? 1 : 0;
    m_report.fees += outcome.fees;
    m_report.lostRemainders += outcome.lostRemainders;
    m_report.allinShowdowns += outcome.allinShowdown ? 1 : 0;
    m_report.userAllins += outcome.userInAllin ? 1 : 0;
    m_report.countedHands += outcome.userTimedOut ? 0 : 1;
    m_countedAtTable += outcome.userTimedOut ? 0 : 1;
    m_report.miniGames += outcome.miniGames;
    m_report.miniGamePrizes += outcome.miniGamePrizes;
    m_books.settled(outcome, m_report.hands);
    // The statistics as the game keeps them, so a run can be checked against its hand history.
    playerStats().recordHand(outcome.stakeRow, outcome.player);
    if (m_report.hands == std::max(1LL, m_options.hands / 100)) {
        m_report.rssEarlyMb = residentMb();
    }
    if (m_report.hands == std::max(1LL, m_options.hands / 2)) {
        m_report.rssHalfMb = residentMb();
    }
    if (m_report.hands == m_options.hands) {
        m_report.rssEndMb = residentMb();  // still at the table, as at the other two marks
    }
}

int TableSimulation::finish() {
    if (m_refused) {
        return 2;
    }
    m_report.miniGamesDue += m_countedAtTable / 7;
    m_countedAtTable = 0;
    m_books.finish();
    m_report.violations = m_books.violations();
    m_report.mostTurnsInAStreet = m_books.mostTurnsInAStreet();
    m_report.cpuSeconds = cpuSecondsUsed();
    if (m_report.rssEndMb == 0) {
        m_report.rssEndMb = residentMb();
    }
    // The kernel's high-water mark follows the resident count lazily and can trail a reading.
    m_report.peakRssMb = std::max({peakRssMb(), m_report.rssEarlyMb, m_report.rssHalfMb, m_report.rssEndMb});
    const std::string json = m_report.toJson();
    std::fputs(json.c_str(), stdout);
    int status = m_report.violations.total() == 0 ? 0 : 1;
    if (m_report.tablesBelowStakeRow > 0) {
        std::printf("simulation: %lld tables played stakes row 0, the bankroll being too small for row %d\n",
                    m_report.tablesBelowStakeRow, m_options.stakeRow);
    }
    if (!m_options.reportFile.empty()) {
        std::ofstream out(m_options.reportFile, std::ios::binary | std::ios::trunc);
        out << json;
        out.close();
        if (!out) {
            std::fprintf(stderr, "zentavo: cannot write the report %s\n", m_options.reportFile.c_str());
            status = 1;
        }
    }
    if (m_history.writeFailures() > 0) {
        std::fprintf(
            stderr, "zentavo: %lld hands could not be written to the hand history %s\n",
            m_history.writeFailures(),
            (m_options.historyFile.empty() ? m_options.historyFolder : m_options.historyFile).c_str());
        status = 1;
    }
    return status;
}
