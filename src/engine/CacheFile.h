#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Image.h"

namespace engine {

// Pictures fetched from the network are kept in the writable directory under the last path
// component of their address. The address comes from a server, so the name is checked before it
// names anything on disk.

// The part of an address after its last "/" (all of it when there is none), as the feeds name
// their cached files.
[[nodiscard]] std::string lastPathComponent(std::string_view address);

// The longest name a cached file may have, in bytes.
inline constexpr std::size_t kMaxCacheNameBytes = 128;

// True when the name may name a file directly inside the writable directory: 1 to 128 bytes, not
// "." or "..", no "/", "\", NUL or other control character (bytes below 32 and 127), and not one
// of the game's own files as the game named them (isOwnFileName: the save files, the settings
// file, their temporary and kept-aside copies), in any letter case.
[[nodiscard]] bool isSafeCacheName(std::string_view name);

// The file a cached picture of this address is kept in: directory (ending in "/") + the last
// path component, or empty when that name is not safe.
[[nodiscard]] std::string cacheFileFor(const std::string& directory, std::string_view address);

// A regular file (not a folder, a pipe or a dangling link) is at the path.
[[nodiscard]] bool isRegularFile(const std::string& path);

class KeyValueStore;

// The cached files one downloader fetched itself, kept under one key of a settings store so that
// it survives a restart. A file is only ever deleted by the downloader that fetched it: a file of
// that name may be anybody's (a player's, another feed's). The names are kept as one text joined
// by "/", which no safe cache name holds. Nothing is flushed here: the owner flushes the store.
// Main thread only.
class DownloadRecord {
public:
    // store: not owned, outlives the record.
    DownloadRecord(KeyValueStore& store, std::string key);

    [[nodiscard]] bool has(std::string_view name) const;
    void add(const std::string& name);
    void forget(std::string_view name);
    // Keeps only these names: the files a new list no longer names are no longer looked after.
    void keepOnly(const std::vector<std::string>& names);
    // Deletes the file at path when the record holds its name, and forgets it; false otherwise
    // (the file is then left as it is).
    bool removeIfFetched(const std::string& path);

private:
    [[nodiscard]] std::vector<std::string> names() const;
    void store(const std::vector<std::string>& names);

    KeyValueStore& m_store;
    std::string m_key;
};

// The outcome of one download into a file.
struct DownloadResult {
    bool saved = false;  // the file is in place, complete, with the body of a 200 answer
    long status = 0;
    std::string error;  // why nothing was saved
};

// Fetches an address into a file. Only a finished transfer with status 200, a body that is not
// empty and that accept() takes (on the worker thread; none: any body) is written: to a temporary
// file beside the target, flushed and then renamed into place, so a truncated or failed download
// never leaves a file under the target's name, and an old file there is replaced only by a
// complete one. All of it happens on the client's worker; done runs on the client's queue.
HttpRequestId downloadToFile(HttpClient& client, const std::string& address, HttpOptions options,
                             const std::string& path,
                             std::function<bool(std::span<const std::uint8_t>)> accept,
                             std::function<void(const DownloadResult&)> done);

// Decodes cached pictures on a thread of its own, so that checking a large one costs the main
// thread nothing; each answer is posted to the queue. Checks run in the order asked. Dropping the
// checker drops the answers not yet posted (it waits for the picture being decoded). Call check()
// and decode() from the queue's thread.
class PictureChecker {
public:
    explicit PictureChecker(TaskQueue& answers);
    ~PictureChecker();
    PictureChecker(const PictureChecker&) = delete;
    PictureChecker& operator=(const PictureChecker&) = delete;

    // Whether the file decodes within the game's general budget.
    void check(std::string path, std::function<void(bool decodes)> done);
    // The file decoded within the budget, or why it was not (its header's claimed size when that
    // is over the budget: then nothing of that size was allocated).
    void decode(std::string path, PictureBudget budget, std::function<void(DecodedImage)> done);

private:
    struct Shared;
    TaskQueue& m_answers;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

}  // namespace engine
