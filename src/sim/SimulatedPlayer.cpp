#include "sim/SimulatedPlayer.h"

#include "app/AidSettings.h"
#include "app/PlayerState.h"
#include "engine/Director.h"
#include "engine/ListView.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "sim/HandBooks.h"
#include "sim/SimulationReport.h"
#include "table/BettingRules.h"
#include "table/HandLogPanel.h"
#include "table/PlayerControls.h"
#include "table/ZentavoBaseLayer.h"

namespace {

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
    if (answerQuestion()) {
        return;
    }
    TableState& table = m_table.table();
    const int human = table.humanSeat();
    // A real pause holds the clock a turn may be waiting out: the window is dealt with whatever
    // the turn's stage.
    const bool held = m_table.context().held;
    if ((m_raiseStage == RaiseStage::None || held) && (maybeUseFrame() || maybeStrayTap())) {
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
            tap(shown(m_table.frame().sitMenu(), kSitPlay));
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
        m_raiseStage = RaiseStage::None;
        m_timingOut = false;
        maybeReserve();
        return;
    }
    decideTurn();
}

bool SimulatedPlayer::answerQuestion() {
    engine::MenuItemImage* yes = m_table.controls().guard().button(true);
    if (yes == nullptr) {
        return false;
    }
    // Asked from the pause window, the player meant to leave: he does (the report counted it). A
    // top-up or a misclick question is mostly said yes to.
    const bool fromPause = m_table.frame().pauseWindow().m_bPauseOpen != 0;
    const bool sayYes = fromPause || std::uniform_int_distribution<int>(0, 3)(m_random) != 0;
    tap(sayYes ? yes : m_table.controls().guard().button(false));
    return true;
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
    if (HandLogPanel* log = m_table.frame().handLogPanel(); log != nullptr && log->isOpen()) {
        return useHandLog(*log);
    }
    const bool open = m_table.frame().pauseWindow().m_bPauseOpen != 0;
    // A closed window is asked for about every fifty seconds; an open one is dealt with within one.
    if (std::uniform_int_distribution<int>(0, open ? 59 : 2999)(m_random) != 0) {
        return false;
    }
    const int choice = std::uniform_int_distribution<int>(0, 999)(m_random);
    engine::Menu* top = m_table.frame().topBar().menu();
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
    usePauseWindow(choice);
    return true;
}

void SimulatedPlayer::usePauseWindow(int choice) {
    engine::Menu* pause = m_table.frame().pauseWindow().menu();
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
    engine::Menu* reserve = m_table.controls().reserveMenu();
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
        m_raiseStage = RaiseStage::None;
    }
    if (m_plannedFrames > 0) {
        --m_plannedFrames;
        return;
    }
    engine::Menu* actions = m_table.controls().actionMenu();
    engine::Menu* raise = m_table.controls().raise().menu();
    if (m_raiseStage == RaiseStage::Drag) {
        moveRaiseSlider(raise);
    } else if (m_raiseStage == RaiseStage::Confirm) {
        confirmRaise(raise);
    } else if (m_timingOut) {
        letClockRunOut(actions);
    } else if (actions->isEnabled()) {
        chooseAction(actions);
    }
}

void SimulatedPlayer::moveRaiseSlider(engine::Menu* raise) {
    engine::Menu* presets = m_table.controls().raise().presetMenu();
    if (presets != nullptr && presets->isEnabled()) {
        choosePreset(presets);
        return;
    }
    // Drag the thumb to a chosen place, or press Max / All-in.
    engine::Slider* slider = m_table.controls().raise().slider();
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
        dragSlider(*slider, percent);
    }
    m_raiseStage = m_timingOut ? RaiseStage::RunningOut : RaiseStage::Confirm;
}

void SimulatedPlayer::dragSlider(engine::Slider& slider, int percent) {
    const engine::Size size = slider.contentSize();
    const engine::Rect thumb = slider.thumb()->worldBoundingBox();
    const engine::Vec2 from{thumb.origin.x + thumb.size.width / 2, thumb.origin.y + thumb.size.height / 2};
    const engine::Vec2 to =
        slider.convertToWorldSpace({size.width * static_cast<float>(percent) / 100.0f, size.height / 2});
    queue(engine::InputEvent::Type::TouchBegan, from);
    queue(engine::InputEvent::Type::TouchMoved, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    queue(engine::InputEvent::Type::TouchMoved, to);
    queue(engine::InputEvent::Type::TouchEnded, to);
    m_wait = 3;
}

void SimulatedPlayer::choosePreset(engine::Menu* presets) {
    // With the standard raises: a preset mostly, the min-raise and the opening size the most, now
    // and then a drag of the slider's big blinds; rarely the whole stack.
    const int weights[] = {30, 30, 14, 12, 2, 12};
    int pick = std::uniform_int_distribution<int>(0, 99)(m_random);
    int choice = 0;
    while (choice < 5 && pick >= weights[choice]) {
        pick -= weights[choice];
        ++choice;
    }
    engine::Slider* slider = m_table.controls().raise().slider();
    if (choice < kRaisePresetCount) {
        tap(shown(presets, kRaisePresetFirst + choice));
    } else if (slider != nullptr && slider->isVisible()) {
        dragSlider(*slider, std::uniform_int_distribution<int>(0, 40)(m_random));
    }
    m_raiseStage = m_timingOut ? RaiseStage::RunningOut : RaiseStage::Confirm;
}

void SimulatedPlayer::confirmRaise(engine::Menu* raise) {
    // A raise panel in all-in mode puts the whole stack in: mostly thought better of.
    const TableState& table = m_table.table();
    const int cancelOdds = table.m_bRaiseAllin != 0 ? 8 : 1;
    const bool cancel = std::uniform_int_distribution<int>(0, 9)(m_random) < cancelOdds;
    if (!cancel && aidSettings().table.standardRaises && table.m_lRaiseMoney < ex_lMyInGameMoney &&
        Can_User_Allin_Bet(table) && m_report != nullptr) {
        ++m_report->coveredRaises;  // OK puts in less than the stack with an opponent covering him
    }
    tap(shown(raise, cancel ? kRaiseCancel : kRaiseOk));
    m_raiseStage = RaiseStage::None;
    m_plannedFrames = std::uniform_int_distribution<int>(10, 60)(m_random);
}

void SimulatedPlayer::letClockRunOut(engine::Menu* actions) {
    // Some time-outs happen with the raise panel open.
    if (m_raiseStage == RaiseStage::None && std::uniform_int_distribution<int>(0, 2)(m_random) == 0) {
        engine::MenuItemImage* open = shown(actions, kActionRaise) != nullptr ? shown(actions, kActionRaise)
                                                                              : shown(actions, kActionBet);
        if (open != nullptr && actions->isEnabled()) {
            tap(open);
            m_raiseStage = RaiseStage::Drag;
            return;
        }
    }
    m_raiseStage = RaiseStage::RunningOut;
}

void SimulatedPlayer::chooseAction(engine::Menu* actions) {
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
                m_raiseStage = RaiseStage::Drag;
            }
            m_plannedFrames = std::uniform_int_distribution<int>(5, 40)(m_random);
            return;
        }
        pick -= option.weight;
    }
}
