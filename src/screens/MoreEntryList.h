#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RandSource;
namespace engine {
class Texture;
}

// One game of the more-games list.
struct _IconInfo {
    std::int32_t state = 0;  // 0 normal, 1 installed on this device (once the list is ready)
    std::string imagePath;   // the local file of its icon
    std::string package;     // its store identifier, passed to the host to open its page
    // The icon decoded off the main thread when it was put in place: the screen draws this and
    // never decodes the file itself. None: shown missing.
    std::shared_ptr<engine::Texture> picture;
};

// The six pictures of the screen around the icons, in slot order.
inline constexpr int kMoreSlotBackground = 0;
inline constexpr int kMoreSlotInstalledBadge = 1;
inline constexpr int kMoreSlotIconBack = 2;
inline constexpr int kMoreSlotMakerPage = 3;
inline constexpr int kMoreSlotStart = 4;
inline constexpr int kMoreSlotClose = 5;
inline constexpr int kMoreSlotCount = 6;

struct _MoreEtcImgInfo {
    std::array<std::string, kMoreSlotCount> files;                          // local files, by slot
    std::array<std::shared_ptr<engine::Texture>, kMoreSlotCount> pictures;  // decoded, by slot
};

// How many games the screen shows.
inline constexpr int kMoreIconCount = 12;

// The list the more-games screen reads: the six pictures of its frame and the games of the feed,
// which of their pictures are in place, and the packages the host reports installed. MoreManager
// fills it as the pictures arrive and asks it whether the list is ready. Main thread only.
class MoreEntryList {
public:
    // A new feed's games (imagePath: the picture's address until it is in place); nothing counted.
    void start(std::vector<_IconInfo> games);
    // Forgets the games and the pictures; the installed packages stay.
    void clear();

    // A picture is in place, decoded once (off the main thread); each slot and each game counts once.
    void slotInPlace(std::size_t slot, const std::string& file, std::shared_ptr<engine::Texture> picture);
    void gameInPlace(std::size_t index, const std::string& file, std::shared_ptr<engine::Texture> picture);

    // The readiness check: every picture counted and still there, then the installed games
    // marked. A picture gone since it was counted is uncounted (one log line).
    void checkReady();
    // One installed package, up to limit of them; the rest are ignored (one log line).
    void addInstalled(const std::string& package, std::size_t limit);

    // Twelve games in a new order drawn from rand, and the six pictures; nothing while not ready.
    void pick(_IconInfo (&icons)[kMoreIconCount], _MoreEtcImgInfo& images, RandSource& rand) const;

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] const std::vector<_IconInfo>& games() const { return m_games; }
    [[nodiscard]] const std::vector<std::string>& installed() const { return m_installed; }
    [[nodiscard]] int iconsDownloaded() const { return m_iconsDownloaded; }
    [[nodiscard]] int slotsDownloaded() const { return m_slotsDownloaded; }

private:
    struct Slot {
        bool done = false;
        std::string path;
        std::shared_ptr<engine::Texture> picture;
    };

    void markInstalled();

    bool m_ready = false;
    std::int16_t m_iconsDownloaded = 0;
    std::int16_t m_slotsDownloaded = 0;
    std::array<Slot, kMoreSlotCount> m_slots;
    std::vector<_IconInfo> m_games;
    std::vector<bool> m_gameDone;  // by game: its picture is in place and counted
    std::vector<std::string> m_installed;
};
