#include "engine/ImagePrefetch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Assets.h"
#include "engine/Failure.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Entry {
    bool done = false;
    std::optional<Image> image;
};

struct Prefetch {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;     // names no worker has taken yet
    std::map<std::string, Entry> asked;  // every name asked for and not yet handed out
    std::vector<std::thread> workers;    // joined by finishImagePrefetch
    std::size_t running = 0;             // workers still taking names
};

Prefetch& state() {
    static auto* prefetch = new Prefetch;  // lives to the end of the process
    return *prefetch;
}

void work() {
    Prefetch& p = state();
    for (;;) {
        std::string name;
        {
            const std::lock_guard<std::mutex> hold(p.mutex);
            if (p.waiting.empty()) {
                --p.running;
                return;
            }
            name = std::move(p.waiting.front());
            p.waiting.pop_front();
        }
        std::optional<Image> image;
        try {
            if (const auto bytes = readResolvedAsset(name)) {
                image = decodeImage(*bytes);
            }
        } catch (...) {
            // An escape would end the game: the picture goes without, and is loaded when shown.
            logLine("prefetch: " + name + ": " + describeCurrentException());
            image.reset();
        }
        {
            const std::lock_guard<std::mutex> hold(p.mutex);
            if (auto it = p.asked.find(name); it != p.asked.end()) {
                it->second.done = true;
                it->second.image = std::move(image);
            }
        }
        p.changed.notify_all();
    }
}

}  // namespace

void prefetchImages(const std::vector<std::string>& names) {
    Prefetch& p = state();
    const std::lock_guard<std::mutex> hold(p.mutex);
    for (const std::string& asked : names) {
        // Kept by the file, as the texture cache asks for it (engine/Assets.h).
        std::string name = resolvedAssetName(asked);
        if (p.asked.emplace(name, Entry{}).second) {
            p.waiting.push_back(std::move(name));
        }
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::min<std::size_t>({p.waiting.size(), cores > 1 ? cores - 1 : 1, 6});
    while (p.running < wanted) {
        ++p.running;
        p.workers.emplace_back(work);
    }
}

std::optional<Image> takePrefetchedImage(const std::string& name) {
    Prefetch& p = state();
    std::unique_lock<std::mutex> hold(p.mutex);
    auto it = p.asked.find(name);
    if (it == p.asked.end()) {
        return std::nullopt;
    }
    if (!it->second.done && std::find(p.waiting.begin(), p.waiting.end(), name) != p.waiting.end()) {
        // Not started yet: decoding it here is quicker than waiting for a free worker.
        p.waiting.erase(std::find(p.waiting.begin(), p.waiting.end(), name));
        p.asked.erase(it);
        hold.unlock();
        const auto bytes = readResolvedAsset(name);
        return bytes ? decodeImage(*bytes) : std::nullopt;
    }
    p.changed.wait(hold, [&] {
        auto found = p.asked.find(name);
        return found == p.asked.end() || found->second.done;
    });
    it = p.asked.find(name);
    if (it == p.asked.end()) {
        return std::nullopt;
    }
    if (!it->second.image) {
        p.asked.erase(it);
        return std::nullopt;
    }
    Image image = std::move(*it->second.image);
    p.asked.erase(it);
    return image;
}

void dropUntakenImages() {
    Prefetch& p = state();
    {
        const std::lock_guard<std::mutex> hold(p.mutex);
        p.waiting.clear();
        p.asked.clear();
    }
    p.changed.notify_all();
}

void finishImagePrefetch() {
    Prefetch& p = state();
    std::vector<std::thread> workers;
    {
        const std::lock_guard<std::mutex> hold(p.mutex);
        p.waiting.clear();
        workers.swap(p.workers);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    dropUntakenImages();
}

std::vector<std::string> assetFolderPictures(const std::vector<std::string>& folders) {
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(assetRoot() + folder, error)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file(error) && (extension == ".webp" || extension == ".png")) {
                std::string name = folder;
                name += '/';
                name += entry.path().filename().string();
                names.push_back(std::move(name));
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
