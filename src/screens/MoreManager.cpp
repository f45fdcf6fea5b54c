#include "screens/MoreManager.h"

#include <utility>

#include "cards/Random.h"
#include "engine/CacheFile.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"

namespace {

std::unique_ptr<MoreManager>& instance() {
    static std::unique_ptr<MoreManager> manager;
    return manager;
}

MoreServices& defaultServices() {
    static MoreServices services;
    return services;
}

RandSource& ownRand() {
    static StdRand rand([] { return engine::currentClock().unixSeconds(); });
    return rand;
}

// The services with every one left empty filled with the game's own.
MoreServices withGameDefaults(MoreServices services) {
    if (services.http == nullptr) {
        services.http = &engine::http();
    }
    if (services.tasks == nullptr) {
        services.tasks = &engine::mainThreadTasks();
    }
    if (services.cacheDirectory.empty()) {
        services.cacheDirectory = engine::writablePath();
    }
    if (services.cacheDirectory.back() != '/') {
        services.cacheDirectory += '/';
    }
    if (services.rand == nullptr) {
        services.rand = &ownRand();
    }
    if (services.store == nullptr) {
        services.store = &engine::settings();
    }
    return services;
}

}  // namespace

MoreManager::MoreManager(MoreServices services)
    : m_services(withGameDefaults(std::move(services))),
      m_downloads(*m_services.http, *m_services.tasks, *m_services.store, m_services.limits) {}

MoreManager::~MoreManager() { reset(); }

MoreManager* MoreManager::getInstance() {
    std::unique_ptr<MoreManager>& manager = instance();
    if (manager == nullptr) {
        manager = std::make_unique<MoreManager>(defaultServices());
    }
    return manager.get();
}

MoreManager* MoreManager::existingInstance() { return instance().get(); }

void MoreManager::closeInstance() { instance().reset(); }

void MoreManager::setDefaultServices(MoreServices services) { defaultServices() = std::move(services); }

void MoreManager::reset() {
    m_downloads.restart();
    m_rate = kDefaultRate;
    m_bFirstCheck = true;
    m_list.clear();
}

void MoreManager::connect_cdn(std::int8_t platform, std::int8_t imageType, std::int8_t layout,
                              const std::string& ownId, const std::string& country,
                              const std::string& address, bool suppressed) {
    reset();
    m_bSuppressed = suppressed;
    m_request.ios = platform == kPlatformIos;
    m_request.layout = layout != 0 ? 1 : 0;
    m_request.imageExtension = imageType == kImageWebp ? ".webp" : ".png";
    m_request.ownId = ownId;
    m_request.country = country;
    m_downloads.fetchFeed(address, [this](const engine::HttpResponse& response) { onFeed(response); });
}

void MoreManager::onFeed(const engine::HttpResponse& response) {
    if (!response.ok) {
        // Without a network this is every start: not a line for the player's terminal.
        engine::logDebug("more: the feed could not be fetched: " + response.error);
    } else if (response.status != 200) {
        engine::logLine("more: the feed answered status " + std::to_string(response.status));
    } else if (response.body.empty()) {
        engine::logLine("more: the feed came back empty");
    } else {
        setMoreJson(response.text());
    }
}

void MoreManager::setMoreJson(const std::string& body) {
    MoreFeedContents contents = readMoreFeed(body, m_request, m_services.limits.maxGames);
    if (!contents.rate) {
        return;
    }
    m_rate = *contents.rate;
    const bool whole = contents.slotPictures.size() == static_cast<std::size_t>(kMoreSlotCount);
    if (whole) {
        std::vector<std::string> names;
        for (const std::string& address : contents.slotPictures) {
            names.push_back(engine::lastPathComponent(address));
        }
        for (const _IconInfo& game : contents.games) {
            names.push_back(engine::lastPathComponent(game.imagePath));
        }
        m_downloads.keepRecordOf(names);
    }
    for (std::size_t slot = 0; slot < contents.slotPictures.size(); ++slot) {
        fetchPicture(contents.slotPictures[slot], true, slot);
    }
    if (!whole) {
        return;
    }
    m_list.start(std::move(contents.games));
    for (std::size_t i = 0; i < m_list.games().size(); ++i) {
        const std::string address = m_list.games()[i].imagePath;
        fetchPicture(address, false, i);
    }
    if (m_list.games().size() < static_cast<std::size_t>(kMoreIconCount)) {
        engine::logLine("more: the feed keeps " + std::to_string(m_list.games().size()) +
                        " game(s) here, fewer than " + std::to_string(kMoreIconCount));
    }
    package_install_check();
}

void MoreManager::fetchPicture(const std::string& address, bool slot, std::size_t index) {
    const std::string file = engine::cacheFileFor(m_services.cacheDirectory, address);
    // The background fills the screen; every other picture fits in a cell of the icon grid.
    const engine::PictureBudget budget =
        slot && index == kMoreSlotBackground ? engine::kFeedScreenBudget : engine::kFeedIconBudget;
    m_downloads.fetchPicture(address, file, budget,
                             [this, file, slot, index](std::shared_ptr<engine::Texture> picture) {
                                 if (slot) {
                                     m_list.slotInPlace(index, file, std::move(picture));
                                 } else {
                                     m_list.gameInPlace(index, file, std::move(picture));
                                 }
                                 package_install_check();
                             });
}

void MoreManager::package_install_check() { m_list.checkReady(); }

void MoreManager::addInstalledPackage(const std::string& package) {
    m_list.addInstalled(package, m_services.limits.maxInstalled);
}

bool MoreManager::isMoreViewOk() {
    if (m_bFirstCheck) {
        m_bFirstCheck = false;
        if (m_bSuppressed || !m_list.isReady()) {
            return false;
        }
        m_services.rand->reseedFromClock();
        return m_services.rand->rand() % 100 < m_rate;
    }
    return m_list.isReady();
}

void MoreManager::getIconlist(_IconInfo (&icons)[kMoreIconCount], _MoreEtcImgInfo& images) {
    m_list.pick(icons, images, *m_services.rand);
}
