#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
class KeyValueStore;
}  // namespace engine

namespace host {

// The host's way into the game's feeds: one operation per native entry point of the phone's
// more-games and cross-promotion helper classes. The game side implements it on top of those
// entry points. Safe from any thread.
class FeedReplies {
public:
    virtual ~FeedReplies() = default;
    virtual void nativeMoreSet(std::string_view platformKey, std::string_view imageType,
                               std::string_view country, std::string_view ownId, std::string_view address,
                               std::int32_t layout, std::int32_t suppress) = 0;
    virtual void nativeInstallPackage(std::string_view package) = 0;
    virtual void nativeCrossSet() = 0;
};

// What the desktop host tells the feeds at start (--more-feed, --installed, --cross-list).
struct DesktopFeeds {
    std::string moreFeed;       // the more-games feed's address; empty: none
    std::string installedFile;  // the installed packages, one a line; empty: none
    std::string crossList;      // the promotion list (docs/feeds.md); empty: none
    std::string ownPackage = "com.norvela.zentavo";
};

// The packages of an installed-list file: one a line, blanks around it ignored, empty lines and
// lines starting with "#" skipped, and only valid package names kept. None when the file cannot
// be read (one log line).
[[nodiscard]] std::vector<std::string> readInstalledList(const std::string& path);

// One promotion of a promotion-list file.
struct CrossPromotion {
    std::string picture;  // the picture's address (http or https)
    std::string package;  // the promoted game's store identifier
};

// The most promotions one list may hold.
inline constexpr std::size_t kMaxCrossPromotions = 20;

// Reads a promotion-list file: {"promotions": [{"picture": URL, "package": ID}, ...]}. Entries
// with a field missing or of the wrong type, an address that is not http(s) or whose last path
// component is not a safe file name, or a package name that is not valid, are skipped; so is
// everything past kMaxCrossPromotions. One log line for what was skipped, or for a file that
// cannot be read or is not such a document (nothing then).
[[nodiscard]] std::vector<CrossPromotion> readCrossList(const std::string& path);

// The desktop's stand-in for the phone side that fills the promotion list: it fetches the
// pictures into the cache directory (each once: a cached one is used without a request), records
// each it fetched (kCrossFetchedKey) and, once every request is back, writes the promotions whose
// picture is in place to the settings store as a pending sequence from index 0, then calls done.
// Main thread (the client's queue); dropping the object drops what is still to come.
class DesktopCrossList {
public:
    DesktopCrossList(engine::HttpClient& http, engine::KeyValueStore& store, std::string cacheDirectory);
    ~DesktopCrossList();
    DesktopCrossList(const DesktopCrossList&) = delete;
    DesktopCrossList& operator=(const DesktopCrossList&) = delete;

    void start(std::vector<CrossPromotion> promotions, std::function<void()> done);
    [[nodiscard]] bool finished() const { return m_waiting == 0 && m_started; }

private:
    void pictureBack(std::size_t index, bool inPlace);
    void writeList();

    engine::HttpClient& m_http;
    engine::KeyValueStore& m_store;
    std::string m_directory;
    std::vector<CrossPromotion> m_promotions;
    std::vector<bool> m_inPlace;
    std::vector<std::uint64_t> m_requests;
    std::size_t m_waiting = 0;
    bool m_started = false;
    std::function<void()> m_done;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace host
