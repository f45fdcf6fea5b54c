#include "engine/KeyValueStore.h"

#include <json/json.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <utility>

#include "engine/AppIdentity.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

std::string g_settingsFileName;  // empty: the game has not named it

std::string parentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

}  // namespace

void setSettingsFileName(std::string name) { g_settingsFileName = std::move(name); }

const std::string& KeyValueStore::path() {
    if (m_path.empty() && !g_settingsFileName.empty()) {
        m_path = writablePath() + g_settingsFileName;
    }
    return m_path;
}

void KeyValueStore::ensureLoaded() {
    if (!m_loaded) {
        (void)readFile();
    }
}

bool KeyValueStore::loadFrom(const std::string& path) {
    m_path = path;
    return readFile();
}

bool KeyValueStore::readFile() {
    m_loaded = true;
    m_values.clear();
    const std::string& file = path();
    if (!fileExists(file)) {
        return true;  // first run: nothing stored yet
    }
    // A larger file is refused by its size, unread: a settings file is a few hundred bytes.
    const BoundedRead read = readFileUpTo(file, kMaxFileBytes);
    if (read.status == BoundedReadStatus::TooLarge) {
        keepCorruptFileAside(("is larger than " + byteCountText(kMaxFileBytes)).c_str());
        return false;
    }
    if (read.status != BoundedReadStatus::Read) {
        keepCorruptFileAside("cannot be read");
        return false;
    }
    const std::vector<std::uint8_t>* bytes = &read.bytes;

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    builder["allowSpecialFloats"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(bytes->data());
    bool parsed = false;
    try {
        parsed = reader->parse(begin, begin + bytes->size(), &root, &errors);
    } catch (const Json::Exception&) {
        // The reader throws rather than fails past its nesting limit; such a file would stop every
        // start of the game, so it goes aside like any other corrupt file.
        parsed = false;
    }
    if (!parsed) {
        keepCorruptFileAside("is not valid JSON");
        return false;
    }
    if (!root.isObject() || !root["format"].isString() ||
        root["format"].asString() != appIdentity().settingsFormat || !root["version"].isInt() ||
        root["version"].asInt() != kFormatVersion || !root["values"].isObject()) {
        keepCorruptFileAside("is not a settings file of this version");
        return false;
    }

    std::map<std::string, Value> values;
    const Json::Value& stored = root["values"];
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const Json::Value& value = *it;
        std::string key = it.name();
        if (value.isBool()) {
            values.emplace(std::move(key), value.asBool());
        } else if (value.isString()) {
            values.emplace(std::move(key), value.asString());
        } else if ((value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt()) {
            values.emplace(std::move(key), value.asInt());
        } else {
            // Rather than drop one value silently, keep the whole file for recovery.
            keepCorruptFileAside("holds a value that is not a bool, 32-bit int or string");
            return false;
        }
    }
    m_values = std::move(values);
    return true;
}

void KeyValueStore::keepCorruptFileAside(const char* why) {
    const std::string& file = path();
    // Never overwrite an earlier bad copy: each may be the only trace of some setting.
    if (const std::optional<std::string> aside = keepAside(file)) {
        logf("settings: %s %s; kept as %s, starting with empty settings", file.c_str(), why, aside->c_str());
    } else {
        logf("settings: %s %s and could not be renamed; starting with empty settings", file.c_str(), why);
    }
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
    ensureLoaded();
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    const bool* value = std::get_if<bool>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
    ensureLoaded();
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    ensureLoaded();
    m_values[key] = value;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    ensureLoaded();
    m_values[key] = value;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    ensureLoaded();
    m_values[key] = value;
}

bool KeyValueStore::hasKey(const std::string& key) {
    ensureLoaded();
    return m_values.count(key) != 0;
}

void KeyValueStore::remove(const std::string& key) {
    ensureLoaded();
    m_values.erase(key);
}

bool KeyValueStore::flush() {
    ensureLoaded();
    Json::Value values(Json::objectValue);
    for (const auto& [key, value] : m_values) {
        // Captured by name: clang before 16 refuses to capture a structured binding.
        std::visit([&values, name = key](const auto& v) { values[name] = Json::Value(v); }, value);
    }
    Json::Value root(Json::objectValue);
    root["format"] = appIdentity().settingsFormat;
    root["version"] = kFormatVersion;
    root["values"] = std::move(values);

    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    const std::string text = Json::writeString(builder, root) + "\n";

    const std::string& file = path();
    const std::string folder = parentFolder(file);
    if (!folder.empty() && !makeDirectories(folder)) {
        logf("settings: cannot create the folder %s", folder.c_str());
        return false;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (!writeFileAtomically(file, bytes)) {
        logf("settings: cannot write %s", file.c_str());
        return false;
    }
    return true;
}

KeyValueStore& settings() {
    static KeyValueStore store;
    return store;
}

}  // namespace engine
