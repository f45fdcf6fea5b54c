#include "engine/CacheFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/Failure.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"

namespace engine {

std::string lastPathComponent(std::string_view address) {
    const std::size_t slash = address.rfind('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

bool isSafeCacheName(std::string_view name) {
    if (name.empty() || name.size() > kMaxCacheNameBytes || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 32 || byte == 127) {
            return false;
        }
    }
    // A file of the game's own, which its stores and the start-up look after.
    return !isOwnFileName(name);
}

std::string cacheFileFor(const std::string& directory, std::string_view address) {
    const std::string name = lastPathComponent(address);
    if (!isSafeCacheName(name)) {
        return {};
    }
    return directory + name;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DownloadRecord::DownloadRecord(KeyValueStore& store, std::string key)
    : m_store(store), m_key(std::move(key)) {}

std::vector<std::string> DownloadRecord::names() const {
    std::vector<std::string> names;
    const std::string text = m_store.getString(m_key);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            names.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

void DownloadRecord::store(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : "/") + name;
    }
    m_store.setString(m_key, text);
}

bool DownloadRecord::has(std::string_view name) const {
    const std::vector<std::string> all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

void DownloadRecord::add(const std::string& name) {
    std::vector<std::string> all = names();
    if (isSafeCacheName(name) && std::find(all.begin(), all.end(), name) == all.end()) {
        all.push_back(name);
        store(all);
    }
}

void DownloadRecord::forget(std::string_view name) {
    std::vector<std::string> all = names();
    if (std::erase(all, name) > 0) {
        store(all);
    }
}

void DownloadRecord::keepOnly(const std::vector<std::string>& kept) {
    std::vector<std::string> all = names();
    const std::size_t before = all.size();
    std::erase_if(all, [&kept](const std::string& name) {
        return std::find(kept.begin(), kept.end(), name) == kept.end();
    });
    if (all.size() != before) {
        store(all);
    }
}

bool DownloadRecord::removeIfFetched(const std::string& path) {
    const std::string name = lastPathComponent(path);
    if (!has(name)) {
        return false;
    }
    forget(name);
    return std::remove(path.c_str()) == 0;
}

HttpRequestId downloadToFile(HttpClient& client, const std::string& address, HttpOptions options,
                             const std::string& path,
                             std::function<bool(std::span<const std::uint8_t>)> accept,
                             std::function<void(const DownloadResult&)> done) {
    // Filled on the worker, read on the queue's thread: the completion is posted after the hook
    // ran, and the queue's lock orders the two.
    auto result = std::make_shared<DownloadResult>();
    options.onWorker = [result, path, accept = std::move(accept)](HttpResponse& response) {
        result->status = response.status;
        if (!response.ok) {
            result->error = response.error;
        } else if (response.status != 200) {
            result->error = "status " + std::to_string(response.status);
        } else if (response.body.empty()) {
            result->error = "an empty body";
        } else if (accept && !accept(response.body)) {
            result->error = "a body that is not what was asked for";
        } else if (!writeFileAtomically(path, response.body)) {
            result->error = "the file could not be written";
        } else {
            result->saved = true;
        }
        response.body.clear();  // on disk now, or unwanted: the main thread never needs it
        response.body.shrink_to_fit();
    };
    return client.get(address, options, [result, done = std::move(done)](const HttpResponse& response) {
        if (result->status == 0 && result->error.empty() && !result->saved) {
            // Refused before any transfer (a bad address): the hook never ran.
            result->error = response.error.empty() ? "no transfer" : response.error;
        }
        if (done) {
            done(*result);
        }
    });
}

struct PictureChecker::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    struct Job {
        std::string path;
        PictureBudget budget;
        std::function<void(DecodedImage)> done;
    };
    std::deque<Job> jobs;   // guarded by mutex
    bool stopping = false;  // guarded by mutex
};

PictureChecker::PictureChecker(TaskQueue& answers)
    : m_answers(answers), m_shared(std::make_shared<Shared>()) {}

PictureChecker::~PictureChecker() {
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stopping = true;
        m_shared->jobs.clear();
    }
    m_shared->changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void PictureChecker::check(std::string path, std::function<void(bool decodes)> done) {
    decode(std::move(path), kPictureBudget,
           [done = std::move(done)](DecodedImage decoded) { done(decoded.image.has_value()); });
}

void PictureChecker::decode(std::string path, PictureBudget budget, std::function<void(DecodedImage)> done) {
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->jobs.push_back({std::move(path), budget, std::move(done)});
    }
    m_shared->changed.notify_all();
    if (m_thread.joinable()) {
        return;
    }
    m_thread = std::thread([shared = m_shared, &answers = m_answers] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->changed.wait(lock, [&shared] { return shared->stopping || !shared->jobs.empty(); });
            if (shared->stopping) {
                return;
            }
            auto job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
            lock.unlock();
            auto decoded = std::make_shared<DecodedImage>();
            try {
                *decoded = loadImageFileWithin(job.path, job.budget);
            } catch (...) {
                // An escape would end the game: the picture counts as one that does not decode.
                decoded->image.reset();
                decoded->problem = "cannot be decoded: " + describeCurrentException();
            }
            answers.post([done = std::move(job.done), decoded] { done(std::move(*decoded)); });
            lock.lock();
        }
    });
}

}  // namespace engine
