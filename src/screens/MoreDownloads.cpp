#include "screens/MoreDownloads.h"

#include <span>
#include <utility>

#include "engine/CacheFile.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"

namespace {

constexpr const char* kFetchedKey = "MORE_FETCHED";  // the DownloadRecord of the pictures

bool decodes(std::span<const std::uint8_t> bytes) { return engine::decodeImage(bytes).has_value(); }

}  // namespace

MoreDownloads::MoreDownloads(engine::HttpClient& http, engine::TaskQueue& tasks, engine::KeyValueStore& store,
                             const MoreFeedLimits& limits)
    : m_http(http), m_tasks(tasks), m_limits(limits), m_store(store), m_fetched(store, kFetchedKey) {}

MoreDownloads::~MoreDownloads() { restart(); }

template <class Fn>
auto MoreDownloads::current(Fn fn) {
    return [alive = std::weak_ptr<int>(m_alive), generation = m_generation, this,
            fn = std::move(fn)](auto&&... args) mutable {
        // The manager may be gone (closeInstance) or have started over (a new connect_cdn): the
        // lists this result was for no longer exist.
        if (alive.expired() || m_generation != generation) {
            return;
        }
        fn(std::forward<decltype(args)>(args)...);
    };
}

void MoreDownloads::restart() {
    for (const engine::HttpRequestId id : m_pending) {
        m_http.cancel(id);
    }
    m_pending.clear();
    m_checksOut = 0;  // their answers are dropped: the generation changes below
    ++m_generation;
}

void MoreDownloads::fetchFeed(const std::string& address,
                              std::function<void(const engine::HttpResponse&)> done) {
    engine::HttpOptions options;
    options.connectTimeoutSeconds = m_limits.connectSeconds;
    options.totalTimeoutSeconds = m_limits.feedSeconds;
    options.maxBodyBytes = m_limits.feedBytes;
    options.maxRedirects = m_limits.redirects;
    auto id = std::make_shared<engine::HttpRequestId>(0);
    *id = m_http.get(address, options,
                     current([this, id, done = std::move(done)](const engine::HttpResponse& response) {
                         std::erase(m_pending, *id);
                         done(response);
                     }));
    m_pending.push_back(*id);
}

void MoreDownloads::keepRecordOf(const std::vector<std::string>& names) { m_fetched.keepOnly(names); }

engine::HttpOptions MoreDownloads::pictureOptions() const {
    engine::HttpOptions options;
    options.connectTimeoutSeconds = m_limits.connectSeconds;
    options.totalTimeoutSeconds = m_limits.pictureSeconds;
    options.maxBodyBytes = m_limits.pictureBytes;
    options.maxRedirects = m_limits.redirects;
    return options;
}

void MoreDownloads::fetchPicture(const std::string& address, const std::string& file,
                                 std::function<void()> inPlace) {
    if (engine::isRegularFile(file)) {
        checkCached(address, file, std::move(inPlace));
    } else {
        download(address, file, std::move(inPlace));
    }
}

void MoreDownloads::download(const std::string& address, const std::string& file,
                             std::function<void()> inPlace) {
    auto id = std::make_shared<engine::HttpRequestId>(0);
    *id = engine::downloadToFile(
        m_http, address, pictureOptions(), file, decodes,
        current(
            [this, id, address, file, inPlace = std::move(inPlace)](const engine::DownloadResult& result) {
                std::erase(m_pending, *id);
                if (!result.saved) {
                    // Not counted: the list stays not ready, and the next start asks again.
                    engine::logLine("more: picture " + address + " not fetched: " + result.error);
                    return;
                }
                m_fetched.add(engine::lastPathComponent(file));
                (void)m_store.flush();
                inPlace();
            }));
    m_pending.push_back(*id);
}

void MoreDownloads::checkCached(const std::string& address, const std::string& file,
                                std::function<void()> inPlace) {
    // Decoding a large cached picture takes tens of milliseconds: off the main thread, so a start
    // with everything cached never stalls the screen that is up.
    if (m_checker == nullptr) {
        m_checker = std::make_unique<engine::PictureChecker>(m_tasks);
    }
    ++m_checksOut;
    m_checker->check(
        file, current([this, address, file, inPlace = std::move(inPlace)](bool decodes) mutable {
            --m_checksOut;
            if (decodes) {
                inPlace();
                return;
            }
            const std::string name = engine::lastPathComponent(file);
            if (!m_fetched.removeIfFetched(file)) {
                // Not ours to delete, nor to write over: the game goes without it.
                engine::logLine("more: cached picture " + name +
                                " does not decode and was not fetched here; it is left as it is");
                return;
            }
            (void)m_store.flush();
            engine::logLine("more: cached picture " + name + " does not decode; fetching it again");
            download(address, file, std::move(inPlace));
        }));
}
