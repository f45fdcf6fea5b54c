#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/MoreDownloads.h"
#include "screens/MoreEntryList.h"
#include "screens/MoreFeed.h"

class RandSource;
namespace engine {
class HttpClient;
class KeyValueStore;
class TaskQueue;
}  // namespace engine

// What the manager works with; any left empty takes the game's own (engine::http(), the main
// thread's queue, the writable directory, the game's rand source, the settings store).
struct MoreServices {
    engine::HttpClient* http = nullptr;
    // Where the manager's checks of cached files come back: the queue the client delivers to.
    engine::TaskQueue* tasks = nullptr;
    std::string cacheDirectory;  // ends with "/"
    RandSource* rand = nullptr;
    // Where the record of the pictures the manager fetched is kept, across restarts.
    engine::KeyValueStore* store = nullptr;
    MoreFeedLimits limits;
};

// The more-games feed: fetches the maker's list of games (a JSON document, read by MoreFeed),
// keeps the games for this platform, country and game, caches every picture in the writable
// directory (each fetched once per installation, by MoreDownloads), marks the games the host
// reports installed, and says when the screen can be shown (MoreEntryList). Every result comes
// back on the main thread and is dropped when the feed was restarted or the manager closed since
// it was asked for. Main thread only; the host's entry points hand their calls over to it.
class MoreManager {
public:
    static constexpr std::int8_t kPlatformAndroid = 0;
    static constexpr std::int8_t kPlatformIos = 1;
    static constexpr std::int8_t kImageWebp = 0;
    static constexpr std::int8_t kImagePng = 1;
    static constexpr std::int16_t kDefaultRate = kMoreDefaultRate;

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
    [[nodiscard]] bool isReady() const { return m_list.isReady(); }
    [[nodiscard]] std::int8_t layout() const { return m_request.layout; }
    [[nodiscard]] std::int16_t rate() const { return m_rate; }
    [[nodiscard]] const std::vector<_IconInfo>& games() const { return m_list.games(); }
    [[nodiscard]] const std::vector<std::string>& installed() const { return m_list.installed(); }
    [[nodiscard]] int iconsDownloaded() const { return m_list.iconsDownloaded(); }
    [[nodiscard]] int slotsDownloaded() const { return m_list.slotsDownloaded(); }
    [[nodiscard]] const std::string& cacheDirectory() const { return m_services.cacheDirectory; }
    // Requests and checks still to come back.
    [[nodiscard]] std::size_t pendingWork() const { return m_downloads.pendingWork(); }

private:
    void reset();
    void onFeed(const engine::HttpResponse& response);
    // Puts a picture of the list in place, then counts it and checks whether the list is ready.
    void fetchPicture(const std::string& address, bool slot, std::size_t index);

    MoreServices m_services;
    MoreFeedRequest m_request;
    std::int16_t m_rate = kDefaultRate;
    bool m_bFirstCheck = true;
    bool m_bSuppressed = false;
    MoreEntryList m_list;
    // Its answers call back into the manager; declared last, so it goes first.
    MoreDownloads m_downloads;
};
