#include "screens/MoreDownloads.h"

#include <span>
#include <utility>

#include "engine/CacheFile.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"
#include "engine/Texture.h"

namespace {

constexpr const char* kFetchedKey = "MORE_FETCHED";  // the DownloadRecord of the pictures

// The screen's copy of a picture; it gives up its pixels once drawn, and only a screenshot's
// renderer would read the file again.
std::shared_ptr<engine::Texture> textureOf(engine::Image image, const std::string& file,
                                           engine::PictureBudget budget) {
    return std::make_shared<engine::Texture>(std::move(image), file,
                                             [file, budget] { return engine::loadImageFile(file, budget); });
}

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
                                 engine::PictureBudget budget, InPlace inPlace) {
    const Picture picture{address, file, budget};
    if (engine::isRegularFile(file)) {
        checkCached(picture, std::move(inPlace));
    } else {
        download(picture, std::move(inPlace));
    }
}

void MoreDownloads::download(const Picture& picture, InPlace inPlace) {
    // Decoded on the worker as it is checked; handed to the main thread with the completion (the
    // queue's lock orders the two).
    auto decoded = std::make_shared<engine::DecodedImage>();
    auto id = std::make_shared<engine::HttpRequestId>(0);
    *id = engine::downloadToFile(
        m_http, picture.address, pictureOptions(), picture.file,
        [decoded, budget = picture.budget](std::span<const std::uint8_t> body) {
            *decoded = engine::decodeImageWithin(body, budget);
            return decoded->image.has_value();
        },
        current([this, id, picture, decoded,
                 inPlace = std::move(inPlace)](const engine::DownloadResult& result) {
            std::erase(m_pending, *id);
            if (!result.saved) {
                // Not counted: the list stays not ready, and the next start asks again.
                const std::string why = decoded->problem.empty() ? "" : " (it " + decoded->problem + ")";
                engine::logLine("more: picture " + picture.address + " not fetched: " + result.error + why);
                return;
            }
            m_fetched.add(engine::lastPathComponent(picture.file));
            (void)m_store.flush();
            inPlace(textureOf(std::move(*decoded->image), picture.file, picture.budget));
        }));
    m_pending.push_back(*id);
}

void MoreDownloads::checkCached(const Picture& picture, InPlace inPlace) {
    // Decoding a large cached picture takes tens of milliseconds: off the main thread, so a start
    // with everything cached never stalls the screen that is up.
    if (m_checker == nullptr) {
        m_checker = std::make_unique<engine::PictureChecker>(m_tasks);
    }
    ++m_checksOut;
    m_checker->decode(
        picture.file, picture.budget,
        current([this, picture, inPlace = std::move(inPlace)](engine::DecodedImage decoded) mutable {
            --m_checksOut;
            if (decoded.image) {
                inPlace(textureOf(std::move(*decoded.image), picture.file, picture.budget));
                return;
            }
            const std::string name = engine::lastPathComponent(picture.file);
            if (!m_fetched.removeIfFetched(picture.file)) {
                // Not ours to delete, nor to write over: the game goes without it.
                engine::logLine("more: cached picture " + name + " " + decoded.problem +
                                " and was not fetched here; it is left as it is");
                return;
            }
            (void)m_store.flush();
            engine::logLine("more: cached picture " + name + " " + decoded.problem + "; fetching it again");
            download(picture, std::move(inPlace));
        }));
}
