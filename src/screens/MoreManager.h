#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/HttpRequest.h"

class RandSource;
namespace engine {
class HttpClient;
class PictureChecker;
class TaskQueue;
}  // namespace engine

// One game of the more-games list.
struct _IconInfo {
    std::int32_t state = 0;  // 0 normal, 1 installed on this device (once the list is ready)
    std::string imagePath;   // the local file of its icon
    std::string package;     // its store identifier, passed to the host to open its page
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
    std::array<std::string, kMoreSlotCount> files;  // local files, by slot
};

// How many games the screen shows.
inline constexpr int kMoreIconCount = 12;

// What a feed may cost. The feed and its pictures come from a server, so every request is bounded
// in time and size and the list in length.
struct MoreFeedLimits {
    double connectSeconds = 10.0;
    double feedSeconds = 20.0;                   // the whole feed document
    double pictureSeconds = 60.0;                // one picture
    std::size_t feedBytes = 256 * 1024;          // a longer feed is refused
    std::size_t pictureBytes = 2 * 1024 * 1024;  // a longer picture is refused
    long redirects = 3;                          // a longer chain is refused
    std::size_t maxGames = 48;                   // games kept from one feed; the rest are dropped
    std::size_t maxInstalled = 1024;             // installed packages the host may report
};

// What the manager works with; any left empty takes the game's own (engine::http(), the main
// thread's queue, the writable directory, the game's rand source).
struct MoreServices {
    engine::HttpClient* http = nullptr;
    // Where the manager's checks of cached files come back: the queue the client delivers to.
    engine::TaskQueue* tasks = nullptr;
    std::string cacheDirectory;  // ends with "/"
    RandSource* rand = nullptr;
    MoreFeedLimits limits;
};

// The more-games feed: fetches the maker's list of games (a JSON document), keeps the games for
// this platform, country and game, caches every picture in the writable directory (each fetched
// once per installation), marks the games the host reports installed, and says when the screen
// can be shown. Requests run on the HTTP client's worker; every result comes back on the main
// thread and is dropped when the feed was restarted or the manager closed since it was asked
// for. Main thread only; the host's entry points hand their calls over to it.
class MoreManager {
public:
    static constexpr std::int8_t kPlatformAndroid = 0;
    static constexpr std::int8_t kPlatformIos = 1;
    static constexpr std::int8_t kImageWebp = 0;
    static constexpr std::int8_t kImagePng = 1;
    static constexpr std::int16_t kDefaultRate = 10;

    explicit MoreManager(MoreServices services = {});
    ~MoreManager();
    MoreManager(const MoreManager&) = delete;
    MoreManager& operator=(const MoreManager&) = delete;

    // The run's manager, made at the first call; closeInstance releases it (its requests are
    // abandoned and their late results dropped).
    [[nodiscard]] static MoreManager* getInstance();
    // The run's manager if one was made.
    [[nodiscard]] static MoreManager* existingInstance();
    static void closeInstance();
    // What the run's manager is made with (the start-up sets the game's rand source).
    static void setDefaultServices(MoreServices services);

    // Starts over: forgets the list and requests the feed at address.
    void connect_cdn(std::int8_t platform, std::int8_t imageType, std::int8_t layout,
                     const std::string& ownId, const std::string& country, const std::string& address,
                     bool suppressed);
    // The host reports one installed package.
    void addInstalledPackage(const std::string& package);

    // The first call after connect_cdn shows the screen only by the feed's chance (and never while
    // suppressed); later calls answer whether the list is ready.
    [[nodiscard]] bool isMoreViewOk();
    // Twelve games in a new random order, and the six pictures; nothing while not ready.
    void getIconlist(_IconInfo (&icons)[kMoreIconCount], _MoreEtcImgInfo& images);

    // Reads a feed document (what connect_cdn's request does with a good answer).
    void setMoreJson(const std::string& body);
    // The readiness check: every picture present and usable, the installed games marked.
    void package_install_check();

    // ---- what tests and the screen look at ----
    [[nodiscard]] bool isReady() const { return m_bReady; }
    [[nodiscard]] std::int8_t layout() const { return m_cLayout; }
    [[nodiscard]] std::int16_t rate() const { return m_sRate; }
    [[nodiscard]] const std::vector<_IconInfo>& games() const { return m_games; }
    [[nodiscard]] const std::vector<std::string>& installed() const { return m_installed; }
    [[nodiscard]] int iconsDownloaded() const { return m_sIconDownloaded; }
    [[nodiscard]] int slotsDownloaded() const { return m_sSlotDownloaded; }
    [[nodiscard]] const std::string& cacheDirectory() const { return m_services.cacheDirectory; }
    // Requests and checks still to come back.
    [[nodiscard]] std::size_t pendingWork() const { return m_pending.size() + m_checksOut; }

private:
    struct Slot {
        bool done = false;
        std::string path;
    };
    // What a cached file is for: a slot, or a game of the list.
    struct Target {
        bool slot = false;
        std::size_t index = 0;
    };

    void reset();
    void requestFeed(const std::string& address);
    void onFeed(const engine::HttpResponse& response);
    // Uses the cached file when it is there and decodes, else fetches it.
    void fetchPicture(Target target, const std::string& address, const std::string& file);
    void download(Target target, const std::string& address, const std::string& file);
    void checkCached(Target target, const std::string& address, const std::string& file);
    void pictureReady(Target target, const std::string& file);
    void setEtcProc(int slot, const std::string& address);
    void markInstalled();
    [[nodiscard]] engine::HttpOptions pictureOptions() const;
    // A callback that runs only while this manager lives and has not started over.
    template <class Fn>
    auto current(Fn fn);

    MoreServices m_services;
    std::shared_ptr<int> m_alive;  // callbacks hold it weakly: gone with the manager
    std::uint64_t m_generation = 0;
    std::vector<engine::HttpRequestId> m_pending;  // requests not back yet
    std::size_t m_checksOut = 0;                   // cached files being decoded
    // Cached pictures are decoded off the main thread; declared last, so it stops first.
    std::unique_ptr<engine::PictureChecker> m_checker;

    std::int8_t m_cPlatform = kPlatformAndroid;
    std::int8_t m_cLayout = 0;
    std::int16_t m_sRate = kDefaultRate;
    bool m_bReady = false;
    bool m_bFirstCheck = true;
    bool m_bSuppressed = false;
    std::int16_t m_sIconDownloaded = 0;
    std::int16_t m_sSlotDownloaded = 0;
    std::string m_szImageExt = ".webp";
    std::string m_szOwnId;
    std::string m_szCountry;
    std::array<Slot, kMoreSlotCount> m_slots;
    std::vector<_IconInfo> m_games;
    std::vector<bool> m_gameDone;  // by game: its picture is in place and counted
    std::vector<std::string> m_installed;
};
