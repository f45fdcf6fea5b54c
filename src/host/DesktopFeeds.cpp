#include "host/DesktopFeeds.h"

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/CacheFile.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "host/CrossCalls.h"
#include "host/DesktopHost.h"

namespace host {

namespace {

constexpr std::size_t kMaxListFileBytes = 256 * 1024;
constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool isWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// A list named on the command line, up to its cap; nothing, with one log line, otherwise.
std::optional<std::vector<std::uint8_t>> readList(const char* what, const std::string& path) {
    engine::BoundedRead read = engine::readFileUpTo(path, kMaxListFileBytes);
    if (read.status == engine::BoundedReadStatus::Read) {
        return std::move(read.bytes);
    }
    engine::logLine(std::string("host: ") + what + " " + path +
                    (read.status == engine::BoundedReadStatus::TooLarge
                         ? " is larger than " + engine::byteCountText(kMaxListFileBytes)
                         : std::string(" cannot be read")));
    return std::nullopt;
}

}  // namespace

std::vector<std::string> readInstalledList(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = readList("the installed list", path);
    if (!bytes) {
        return {};
    }
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::vector<std::string> packages;
    int skipped = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string package = trimmed(line);
        if (package.empty() || package.starts_with('#')) {
            continue;
        }
        if (isValidPackageName(package)) {
            packages.push_back(package);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        engine::logLine("host: " + std::to_string(skipped) + " line(s) of " + path +
                        " are not package names");
    }
    return packages;
}

std::vector<CrossPromotion> readCrossList(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = readList("the promotion list", path);
    if (!bytes) {
        return {};
    }
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    const char* begin = reinterpret_cast<const char*>(bytes->data());
    try {
        parsed = reader->parse(begin, begin + bytes->size(), &root, &errors);
    } catch (const Json::Exception&) {
        parsed = false;
    }
    if (!parsed || !root.isObject() || !root.isMember("promotions") || !root["promotions"].isArray()) {
        engine::logLine("host: the promotion list " + path + " is not {\"promotions\": [...]}");
        return {};
    }
    const Json::Value& list = root["promotions"];
    std::vector<CrossPromotion> promotions;
    int skipped = 0;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& entry = list[i];
        const bool typed = entry.isObject() && entry.isMember("picture") && entry["picture"].isString() &&
                           entry.isMember("package") && entry["package"].isString();
        if (!typed || promotions.size() >= kMaxCrossPromotions) {
            ++skipped;
            continue;
        }
        CrossPromotion promotion{entry["picture"].asString(), entry["package"].asString()};
        if (!isWebAddress(promotion.picture) ||
            !engine::isSafeCacheName(engine::lastPathComponent(promotion.picture)) ||
            !isValidPackageName(promotion.package)) {
            ++skipped;
            continue;
        }
        promotions.push_back(std::move(promotion));
    }
    if (skipped > 0) {
        engine::logLine("host: " + std::to_string(skipped) + " promotion(s) of " + path + " skipped");
    }
    return promotions;
}

DesktopCrossList::DesktopCrossList(engine::HttpClient& http, engine::KeyValueStore& store,
                                   std::string cacheDirectory)
    : m_http(http), m_store(store), m_directory(std::move(cacheDirectory)) {
    if (m_directory.empty() || m_directory.back() != '/') {
        m_directory += '/';
    }
}

DesktopCrossList::~DesktopCrossList() {
    for (const std::uint64_t id : m_requests) {
        m_http.cancel(id);
    }
}

void DesktopCrossList::start(std::vector<CrossPromotion> promotions, std::function<void()> done) {
    m_promotions = std::move(promotions);
    m_done = std::move(done);
    m_inPlace.assign(m_promotions.size(), false);
    m_started = true;
    m_waiting = m_promotions.size();
    for (std::size_t i = 0; i < m_promotions.size(); ++i) {
        const std::string file = engine::cacheFileFor(m_directory, m_promotions[i].picture);
        if (engine::isRegularFile(file)) {
            // Fetched by an earlier start; the lobby checks that it decodes when it shows it.
            pictureBack(i, true);
            continue;
        }
        engine::HttpOptions options;
        options.totalTimeoutSeconds = 60;
        options.maxBodyBytes = kMaxPictureBytes;
        options.maxRedirects = 3;
        m_requests.push_back(engine::downloadToFile(
            m_http, m_promotions[i].picture, options, file,
            [](std::span<const std::uint8_t> body) {
                // A poster fills the screen: one claiming more is refused before it is decoded.
                return engine::decodeImage(body, engine::kFeedScreenBudget).has_value();
            },
            [this, i, alive = std::weak_ptr<int>(m_alive)](const engine::DownloadResult& result) {
                if (alive.expired()) {
                    return;
                }
                if (result.saved) {
                    engine::DownloadRecord(m_store, kCrossFetchedKey)
                        .add(engine::lastPathComponent(m_promotions[i].picture));
                } else {
                    engine::logLine("host: promotion picture " + m_promotions[i].picture +
                                    " not fetched: " + result.error);
                }
                pictureBack(i, result.saved);
            }));
    }
    if (m_promotions.empty()) {
        writeList();
    }
}

void DesktopCrossList::pictureBack(std::size_t index, bool inPlace) {
    m_inPlace[index] = inPlace;
    if (--m_waiting == 0) {
        writeList();
    }
}

void DesktopCrossList::writeList() {
    m_requests.clear();
    int count = 0;
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < m_promotions.size(); ++i) {
        if (!m_inPlace[i]) {
            continue;
        }
        listed.push_back(engine::lastPathComponent(m_promotions[i].picture));
        m_store.setString(crossUrlKey(count), m_promotions[i].picture);
        m_store.setString(crossPackageKey(count), m_promotions[i].package);
        ++count;
    }
    // A picture of an earlier list is no longer shown, so it is no longer looked after either.
    engine::DownloadRecord(m_store, kCrossFetchedKey).keepOnly(listed);
    // A new sequence from its start, as the phone's side puts a new campaign in place.
    m_store.setInt(kCrossCountKey, count);
    m_store.setInt(kCrossIndexKey, 0);
    m_store.setBool(kCrossOnKey, count > 0);
    (void)m_store.flush();
    if (m_done) {
        m_done();
    }
}

}  // namespace host
