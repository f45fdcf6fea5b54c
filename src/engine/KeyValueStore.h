#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The game's small settings store (consent answers, the promotion list): bool, int and string
// values under UTF-8 keys, kept as one JSON file that flush() replaces atomically. The file is read
// on first use; a file that cannot be parsed (nested past the reader's limit included) is renamed to
// "<file>.bad", or the first free "<file>.badN" (N = 2, 3, ...; an earlier copy is never replaced),
// with one log line, and the store starts empty, so whatever it held can still be recovered by
// hand. Main thread only.
//
// File format (UTF-8 JSON), FORMAT being the AppIdentity's settingsFormat:
//   {"format": "FORMAT", "version": 1,
//    "values": {"GDPR_AGREE": true, "GDPR_COUNTRY": "DE", "CDN_CROSS_COUNT": 3}}
// A value is a JSON boolean, an integer in the 32-bit range, or a string; the JSON type is the
// stored type.
class KeyValueStore {
public:
    static constexpr std::size_t kMaxFileBytes = 1 << 20;  // a larger file is treated as corrupt

    // Bound to writablePath() + the settings file's name (setSettingsFileName), resolved at first
    // use so --data-dir can come first.
    KeyValueStore() = default;
    // Bound to a file of the caller's choice (tests, tools).
    explicit KeyValueStore(std::string path) : m_path(std::move(path)) {}
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Reads are typed: a key holding another type (an int read as string) gives the default.
    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue = false);
    [[nodiscard]] int getInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] std::string getString(const std::string& key, const std::string& defaultValue = {});

    // A set replaces the key's value and type; nothing reaches the disk until flush().
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    [[nodiscard]] bool hasKey(const std::string& key);
    void remove(const std::string& key);

    // Writes every value to the bound file atomically, creating its folder if needed. On failure
    // (one log line) the file keeps its previous content and the values stay in memory.
    [[nodiscard]] bool flush();

    // Binds the store to a file and reads it now, replacing what is in memory. Returns false when
    // the file exists but is unreadable or corrupt; it is then kept aside and the store is empty.
    // A missing file is an empty store and returns true.
    [[nodiscard]] bool loadFrom(const std::string& path);

    // The bound file (resolved from the writable directory when none was given).
    [[nodiscard]] const std::string& path();

private:
    using Value = std::variant<bool, int, std::string>;

    void ensureLoaded();
    [[nodiscard]] bool readFile();
    void keepCorruptFileAside(const char* why);

    std::string m_path;
    bool m_loaded = false;
    std::map<std::string, Value> m_values;
};

// The name of the file in the writable directory that a store made without a path is bound to,
// which the game tells at start-up before the first setting is read. Until it is told, such a
// store is bound to no file: it starts empty and flush() fails.
void setSettingsFileName(std::string name);

// The process-wide store in the writable directory.
[[nodiscard]] KeyValueStore& settings();

}  // namespace engine
