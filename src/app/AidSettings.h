#pragma once

#include <string_view>

namespace engine {
class KeyValueStore;
}

// The player's aids: settings of our own, kept in the engine's key-value store beside the consent
// answers. With every value at its default the game plays exactly as it always has.
struct AidSettings {
    // The table's pace: 1x, 1.5x, 2x or 3x. The player's own turn clock never runs faster.
    enum class Speed { Normal = 0, OneAndHalf = 1, Double = 2, Triple = 3 };

    bool handHelper = false;      // best-hand name, outs and all-in equities at the table
    bool fourColourDeck = false;  // clubs green, diamonds blue, hearts red, spades black
    Speed speed = Speed::Normal;
    bool misclickGuard = false;   // a free fold and a large slider all-in ask once more (and, with
                                  // it, leaving in the middle of a hand)
    bool sharpOpponents = false;  // the computer seats of the tables opened from now on play the
                                  // Sharp level; off, the book's players (Classic)

    // The table controls: what a poker player expects of a table, each off by default, so that
    // with all of them off the table plays and shows exactly the book's game.
    enum class TurnClock { Book = 0, Twenty = 1, Thirty = 2 };  // 12 s, 20 s, 30 s
    struct TableControls {
        bool standardRaises = false;  // raise presets, a slider in big blinds, typed amounts
        bool exactChips = false;      // stacks, the pot and bets in full numbers ("1,906")
        bool potOdds = false;         // the pot-odds line while the player faces a bet
        bool winnerLine = false;      // the award's caption, the winning five cards raised
        bool realPause = false;       // the pause window stops the table
        bool topUp = false;           // the buy-in chosen on the board, a top-up between hands
        TurnClock turnClock = TurnClock::Book;
        friend bool operator==(const TableControls&, const TableControls&) = default;
    };
    TableControls table;

    // How many times faster than 1x the table runs (1, 1.5, 2 or 3).
    [[nodiscard]] double speedFactor() const;
    // The player's turn clock in seconds: 12 (the book's), 20 or 30.
    [[nodiscard]] int turnSeconds() const;
    // The one switch over the table controls: every one on (the longest clock), or every one off.
    [[nodiscard]] bool allTableControls() const;
    void setAllTableControls(bool on);

    friend bool operator==(const AidSettings&, const AidSettings&) = default;

    // The store's keys.
    static constexpr std::string_view kHandHelperKey = "AID_HAND_HELPER";
    static constexpr std::string_view kFourColourKey = "AID_FOUR_COLOUR_DECK";
    static constexpr std::string_view kSpeedKey = "AID_GAME_SPEED";
    static constexpr std::string_view kMisclickGuardKey = "AID_MISCLICK_GUARD";
    static constexpr std::string_view kSharpOpponentsKey = "AID_SHARP_OPPONENTS";
    static constexpr std::string_view kStandardRaisesKey = "AID_STANDARD_RAISES";
    static constexpr std::string_view kExactChipsKey = "AID_EXACT_CHIPS";
    static constexpr std::string_view kPotOddsKey = "AID_POT_ODDS";
    static constexpr std::string_view kWinnerLineKey = "AID_WINNER_LINE";
    static constexpr std::string_view kRealPauseKey = "AID_REAL_PAUSE";
    static constexpr std::string_view kTopUpKey = "AID_TOP_UP";
    static constexpr std::string_view kTurnClockKey = "AID_TURN_CLOCK";

    // Reads the aids from a store; a missing key, or a speed or clock outside its steps, is the
    // default.
    [[nodiscard]] static AidSettings load(engine::KeyValueStore& store);
    // Writes them into the store and flushes it; false when the file could not be written (the
    // values then stay in memory).
    bool save(engine::KeyValueStore& store) const;
};

// The aids of the process-wide settings store, read once and kept in memory; the options panel
// changes them through setAidSettings, which also saves them.
[[nodiscard]] const AidSettings& aidSettings();
void setAidSettings(const AidSettings& aids);
// Sets them in memory only, the store left as it is (the simulation's --aids all).
void setAidSettingsForRun(const AidSettings& aids);
// Forgets the values in memory so the next aidSettings() reads the store again (tests).
void reloadAidSettings();
