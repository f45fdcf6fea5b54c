#pragma once

// Every file the game keeps in its data folder, in one list: the save files, the statistics, the
// all-in luck, the stack record and the settings. Each is replaced by atomic writes (which leave
// "<name>.tmp-<pid>-<8 hex digits>" behind when a run is cut short) and, when damaged, kept aside
// as "<name>.bad..." by its store. The start-up's tidying, the save check and the check of the
// names downloads may take all read this list, so a new file is one row here. The engine knows no
// file of the game by name: handGameFilesToEngine tells it at start-up.

#include <span>
#include <string_view>

enum class GameFile { Info, Time, Money, Uuid, Hands, Stack, Stats, Luck, Settings, Lock };

inline constexpr char kInfoFileName[] = "zentavo.dat";
inline constexpr char kTimeFileName[] = "zentavoTime.dat";
inline constexpr char kMoneyFileName[] = "zentavoMoney.dat";
inline constexpr char kUuidFileName[] = "zentavoUuid.dat";
inline constexpr char kHandsFileName[] = "zentavoHands.dat";
inline constexpr char kStackFileName[] = "zentavoStack.dat";
inline constexpr char kStatsFileName[] = "zentavoStats.dat";
inline constexpr char kLuckFileName[] = "zentavoLuck.dat";
inline constexpr char kSettingsFileName[] = "settings.json";  // the engine's settings store
// Held locked for a whole run, so that two copies of the game never share the folder; its content
// does not matter.
inline constexpr char kLockFileName[] = "zentavo.lock";

struct GameFileEntry {
    GameFile file;
    std::string_view name;
};

// In the order the save check lists them.
inline constexpr GameFileEntry kGameFiles[] = {
    {GameFile::Info, kInfoFileName},         {GameFile::Time, kTimeFileName},
    {GameFile::Money, kMoneyFileName},       {GameFile::Uuid, kUuidFileName},
    {GameFile::Hands, kHandsFileName},       {GameFile::Stack, kStackFileName},
    {GameFile::Stats, kStatsFileName},       {GameFile::Luck, kLuckFileName},
    {GameFile::Settings, kSettingsFileName}, {GameFile::Lock, kLockFileName},
};

// The names of kGameFiles, in its order.
[[nodiscard]] std::span<const std::string_view> gameFileNames();

// Whether a folder entry is a temporary an atomic write of one of the game's files left behind.
[[nodiscard]] bool isGameFileTemporary(std::string_view entry);

// Tells the engine the list, so that no download takes a name of it, and the settings store's
// file. At start-up, before the first setting is read and before anything is fetched.
void handGameFilesToEngine();
