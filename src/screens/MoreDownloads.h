#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CacheFile.h"
#include "engine/HttpRequest.h"
#include "engine/PictureBudget.h"

namespace engine {
class HttpClient;
class KeyValueStore;
class PictureChecker;
class TaskQueue;
class Texture;
}  // namespace engine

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

// The more-games feed's network side, owned by MoreManager: the feed document and the pictures,
// each picture kept in the cache folder and fetched only when it is not there, or no longer
// decodes within its budget and was fetched here (a record in the settings store says which).
// Requests run on the HTTP client's worker and cached pictures are decoded on a thread of their
// own, so the screen gets each picture decoded and never decodes one itself; every answer comes
// back through the task queue and is dropped once restart() was called or this object is gone.
// Main thread only.
class MoreDownloads {
public:
    // http, tasks and store: not owned, outlive this object; tasks is the queue http delivers to;
    // store keeps the record of the pictures fetched here.
    MoreDownloads(engine::HttpClient& http, engine::TaskQueue& tasks, engine::KeyValueStore& store,
                  const MoreFeedLimits& limits);
    ~MoreDownloads();
    MoreDownloads(const MoreDownloads&) = delete;
    MoreDownloads& operator=(const MoreDownloads&) = delete;

    // Requests the feed document; done gets the answer.
    void fetchFeed(const std::string& address, std::function<void(const engine::HttpResponse&)> done);
    // What inPlace gets: the picture, decoded off the main thread.
    using InPlace = std::function<void(std::shared_ptr<engine::Texture>)>;
    // Puts the picture at address into file: the cached file when it is there and decodes within
    // the budget, else a download. inPlace runs once the file is in place; nothing runs when it
    // cannot be (logged once). A file there that does not decode and was not fetched here is left
    // as it is.
    void fetchPicture(const std::string& address, const std::string& file, engine::PictureBudget budget,
                      InPlace inPlace);
    // The file names of a new feed: the record forgets the pictures of earlier ones.
    void keepRecordOf(const std::vector<std::string>& names);
    // Cancels every request out; the answers still to come are dropped.
    void restart();

    // Requests and checks still to come back.
    [[nodiscard]] std::size_t pendingWork() const { return m_pending.size() + m_checksOut; }

private:
    struct Picture {
        std::string address;
        std::string file;
        engine::PictureBudget budget;
    };
    void download(const Picture& picture, InPlace inPlace);
    void checkCached(const Picture& picture, InPlace inPlace);
    [[nodiscard]] engine::HttpOptions pictureOptions() const;
    // A callback that runs only while this object lives and has not restarted.
    template <class Fn>
    auto current(Fn fn);

    engine::HttpClient& m_http;
    engine::TaskQueue& m_tasks;
    MoreFeedLimits m_limits;
    engine::KeyValueStore& m_store;
    engine::DownloadRecord m_fetched;                         // the pictures fetched here, across restarts
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // callbacks hold it weakly
    std::uint64_t m_generation = 0;                           // one more at each restart
    std::vector<engine::HttpRequestId> m_pending;             // requests not back yet
    std::size_t m_checksOut = 0;                              // cached files being decoded
    // Cached pictures are decoded off the main thread; declared last, so it stops first.
    std::unique_ptr<engine::PictureChecker> m_checker;
};
