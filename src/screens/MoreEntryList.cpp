#include "screens/MoreEntryList.h"

#include <algorithm>
#include <utility>

#include "cards/Random.h"
#include "engine/CacheFile.h"
#include "engine/Log.h"
#include "screens/MoreFeed.h"

void MoreEntryList::start(std::vector<_IconInfo> games) {
    m_games = std::move(games);
    m_gameDone.assign(m_games.size(), false);
}

void MoreEntryList::clear() {
    m_ready = false;
    m_iconsDownloaded = 0;
    m_slotsDownloaded = 0;
    m_games.clear();
    m_gameDone.clear();
    m_slots = {};
}

void MoreEntryList::slotInPlace(std::size_t slot, const std::string& file,
                                std::shared_ptr<engine::Texture> picture) {
    Slot& entry = m_slots[slot];
    if (!entry.done) {
        entry.done = true;
        entry.path = file;
        entry.picture = std::move(picture);
        ++m_slotsDownloaded;
    }
}

void MoreEntryList::gameInPlace(std::size_t index, const std::string& file,
                                std::shared_ptr<engine::Texture> picture) {
    if (index < m_games.size() && !m_gameDone[index]) {
        m_gameDone[index] = true;
        m_games[index].imagePath = file;
        m_games[index].picture = std::move(picture);
        m_games[index].state = 1;
        ++m_iconsDownloaded;
    }
}

void MoreEntryList::checkReady() {
    if (m_ready || m_slotsDownloaded < kMoreSlotCount ||
        m_games.size() < static_cast<std::size_t>(kMoreIconCount) ||
        static_cast<std::size_t>(m_iconsDownloaded) < m_games.size()) {
        return;
    }
    // Every file was decoded once before it counted (downloads on the HTTP worker, cached files on
    // the picture checker's); here it only has to be still there.
    for (Slot& slot : m_slots) {
        if (!engine::isRegularFile(slot.path)) {
            engine::logLine("more: a cached picture went missing");
            slot = {};
            --m_slotsDownloaded;
            return;
        }
    }
    for (std::size_t i = 0; i < m_games.size(); ++i) {
        _IconInfo& game = m_games[i];
        game.state = 0;
        if (game.imagePath.empty() || !engine::isRegularFile(game.imagePath)) {
            engine::logLine("more: a cached picture went missing");
            game.imagePath.clear();
            game.picture.reset();
            m_gameDone[i] = false;
            --m_iconsDownloaded;
            return;
        }
    }
    markInstalled();
    m_ready = true;
    engine::logLine("more: the list of " + std::to_string(m_games.size()) + " games is ready");
}

void MoreEntryList::markInstalled() {
    for (_IconInfo& game : m_games) {
        const bool installed =
            std::any_of(m_installed.begin(), m_installed.end(),
                        [&game](const std::string& p) { return feedTextEquals(p, game.package); });
        if (installed) {
            game.state = 1;
        }
    }
}

void MoreEntryList::addInstalled(const std::string& package, std::size_t limit) {
    if (m_installed.size() >= limit) {
        if (m_installed.size() == limit) {
            engine::logLine("more: the host reports too many installed packages; the rest are ignored");
            m_installed.emplace_back();  // once only
        }
        return;
    }
    m_installed.push_back(package);
    if (m_ready) {
        markInstalled();
    }
}

void MoreEntryList::pick(_IconInfo (&icons)[kMoreIconCount], _MoreEtcImgInfo& images,
                         RandSource& rand) const {
    if (!m_ready) {
        return;
    }
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        images.files[slot] = m_slots[slot].path;
        images.pictures[slot] = m_slots[slot].picture;
    }
    rand.reseedFromClock();
    const std::size_t n = m_games.size();
    std::vector<bool> taken(n, false);
    std::size_t shown = 0;
    for (std::size_t remaining = n; remaining > 0 && shown < static_cast<std::size_t>(kMoreIconCount);
         --remaining) {
        std::size_t pick = static_cast<std::size_t>(rand.rand()) % remaining;
        for (std::size_t i = 0; i < n; ++i) {
            if (taken[i]) {
                continue;
            }
            if (pick == 0) {
                taken[i] = true;
                icons[shown++] = m_games[i];
                break;
            }
            --pick;
        }
    }
}
