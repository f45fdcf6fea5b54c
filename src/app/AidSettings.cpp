#include "app/AidSettings.h"

#include <optional>
#include <string>

#include "engine/KeyValueStore.h"

double AidSettings::speedFactor() const {
    switch (speed) {
        case Speed::OneAndHalf:
            return 1.5;
        case Speed::Double:
            return 2.0;
        case Speed::Triple:
            return 3.0;
        case Speed::Normal:
            break;
    }
    return 1.0;
}

int AidSettings::turnSeconds() const {
    switch (table.turnClock) {
        case TurnClock::Twenty:
            return 20;
        case TurnClock::Thirty:
            return 30;
        case TurnClock::Book:
            break;
    }
    return 12;
}

bool AidSettings::allTableControls() const {
    const TableControls& t = table;
    return t.standardRaises && t.exactChips && t.potOdds && t.winnerLine && t.realPause && t.topUp &&
           t.turnClock == TurnClock::Thirty;
}

void AidSettings::setAllTableControls(bool on) {
    table = TableControls{on, on, on, on, on, on, on ? TurnClock::Thirty : TurnClock::Book};
}

AidSettings AidSettings::load(engine::KeyValueStore& store) {
    AidSettings aids;
    aids.handHelper = store.getBool(std::string(kHandHelperKey), false);
    aids.fourColourDeck = store.getBool(std::string(kFourColourKey), false);
    const int speed = store.getInt(std::string(kSpeedKey), 0);
    if (speed >= 0 && speed <= static_cast<int>(Speed::Triple)) {
        aids.speed = static_cast<Speed>(speed);
    }
    aids.misclickGuard = store.getBool(std::string(kMisclickGuardKey), false);
    aids.sharpOpponents = store.getBool(std::string(kSharpOpponentsKey), false);
    TableControls& t = aids.table;
    t.standardRaises = store.getBool(std::string(kStandardRaisesKey), false);
    t.exactChips = store.getBool(std::string(kExactChipsKey), false);
    t.potOdds = store.getBool(std::string(kPotOddsKey), false);
    t.winnerLine = store.getBool(std::string(kWinnerLineKey), false);
    t.realPause = store.getBool(std::string(kRealPauseKey), false);
    t.topUp = store.getBool(std::string(kTopUpKey), false);
    const int clock = store.getInt(std::string(kTurnClockKey), 0);
    if (clock >= 0 && clock <= static_cast<int>(TurnClock::Thirty)) {
        t.turnClock = static_cast<TurnClock>(clock);
    }
    return aids;
}

bool AidSettings::save(engine::KeyValueStore& store) const {
    store.setBool(std::string(kHandHelperKey), handHelper);
    store.setBool(std::string(kFourColourKey), fourColourDeck);
    store.setInt(std::string(kSpeedKey), static_cast<int>(speed));
    store.setBool(std::string(kMisclickGuardKey), misclickGuard);
    store.setBool(std::string(kSharpOpponentsKey), sharpOpponents);
    store.setBool(std::string(kStandardRaisesKey), table.standardRaises);
    store.setBool(std::string(kExactChipsKey), table.exactChips);
    store.setBool(std::string(kPotOddsKey), table.potOdds);
    store.setBool(std::string(kWinnerLineKey), table.winnerLine);
    store.setBool(std::string(kRealPauseKey), table.realPause);
    store.setBool(std::string(kTopUpKey), table.topUp);
    store.setInt(std::string(kTurnClockKey), static_cast<int>(table.turnClock));
    return store.flush();
}

namespace {
std::optional<AidSettings>& cached() {
    static std::optional<AidSettings> aids;
    return aids;
}
}  // namespace

const AidSettings& aidSettings() {
    if (!cached()) {
        cached() = AidSettings::load(engine::settings());
    }
    return *cached();
}

void setAidSettings(const AidSettings& aids) {
    cached() = aids;
    (void)aids.save(engine::settings());
}

void setAidSettingsForRun(const AidSettings& aids) { cached() = aids; }

void reloadAidSettings() { cached().reset(); }
