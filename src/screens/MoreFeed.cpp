#include "screens/MoreFeed.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/CacheFile.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view kEmpty = "empty";

// The feed key of each slot; slot 0 has one per layout.
constexpr std::array<const char*, kMoreSlotCount> kSlotKeys = {
    "BG_IMG_URL_ROW", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL", "START_IMG_URL", "X_IMG_URL",
};
constexpr const char* kBackgroundKeyLayout1 = "BG_IMG_URL_COL";

std::vector<std::string_view> splitBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

// "empty", "all" and nothing at all put no restriction on a country list.
bool isOpenList(std::string_view list) {
    return list.empty() || feedTextEquals(list, kEmpty) || feedTextEquals(list, "all");
}

bool countryInList(std::string_view country, std::string_view list) {
    if (country.size() < 2) {
        return false;
    }
    const std::string_view code = country.substr(0, 2);
    const std::vector<std::string_view> codes = splitBars(list);
    return std::any_of(codes.begin(), codes.end(),
                       [code](std::string_view c) { return feedTextEquals(c, code); });
}

bool hasSafeName(const std::string& address) {
    return engine::isSafeCacheName(engine::lastPathComponent(address));
}

// Reads the feed's fields by their types: jsoncpp's typed accessors would throw on a wrong one,
// and the game runs without exceptions. A field of the wrong type reads as its default and is
// named in the feed's one log line.
class FeedFields {
public:
    std::string text(const Json::Value& object, const char* key, const std::string& where) {
        const Json::Value* value = object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
        if (value == nullptr || value->isNull()) {
            return std::string(kEmpty);
        }
        if (!value->isString()) {
            note(where + key);
            return std::string(kEmpty);
        }
        return value->asString();
    }

    int integer(const Json::Value& object, const char* key, int defaultValue, int low, int high) {
        const Json::Value* value = object.find(key, key + std::strlen(key));
        if (value == nullptr || value->isNull()) {
            return defaultValue;
        }
        if (!value->isInt()) {
            note(key);
            return defaultValue;
        }
        return std::clamp(value->asInt(), low, high);
    }

    void note(const std::string& field) {
        if (m_wrong.size() < 8) {
            m_wrong += (m_wrong.empty() ? "" : ", ") + field;
        }
        ++m_count;
    }

    void logIfAny() const {
        if (m_count > 0) {
            engine::logLine("more: " + std::to_string(m_count) +
                            " feed field(s) of the wrong type read as their defaults: " + m_wrong);
        }
    }

private:
    std::string m_wrong;
    int m_count = 0;
};

// Whether a game of the feed is for this device: not this game, and shown in its country.
bool listedHere(const MoreFeedRequest& request, const std::string& id, const std::string& allow,
                const std::string& denied) {
    const bool allowAny = isOpenList(allow);
    const bool denyNone = isOpenList(denied);
    if (!(allowAny && denyNone) && request.country.empty()) {
        return false;
    }
    if (feedTextEquals(id, request.ownId)) {
        return false;
    }
    if (!allowAny && !countryInList(request.country, allow)) {
        return false;
    }
    return !(allowAny && !denyNone && countryInList(request.country, denied));
}

}  // namespace

bool feedTextEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

MoreFeedContents readMoreFeed(const std::string& body, const MoreFeedRequest& request, std::size_t maxGames) {
    MoreFeedContents contents;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(body.data(), body.data() + body.size(), &root, &errors);
    } catch (const Json::Exception&) {
        parsed = false;  // nested past the reader's limit
    }
    if (!parsed || !root.isObject()) {
        engine::logLine("more: the feed is not a JSON object");
        return contents;
    }
    FeedFields fields;

    const std::string deny = fields.text(root, "DENY_APPID", "");
    if (!deny.empty() && deny != kEmpty) {
        for (std::string_view part : splitBars(deny)) {
            if (feedTextEquals(part, request.ownId)) {
                fields.logIfAny();
                engine::logLine("more: the feed is not to be used by this game");
                return contents;
            }
        }
    }
    contents.rate = static_cast<std::int16_t>(fields.integer(root, "RATE", kMoreDefaultRate, 0, 100));

    for (int slot = 0; slot < kMoreSlotCount; ++slot) {
        const char* key = slot == kMoreSlotBackground && request.layout == 1
                              ? kBackgroundKeyLayout1
                              : kSlotKeys[static_cast<std::size_t>(slot)];
        const std::string address = fields.text(root, key, "");
        if (address == kEmpty) {
            fields.logIfAny();
            engine::logLine(std::string("more: the feed has no picture for ") + key);
            return contents;
        }
        if (!hasSafeName(address + request.imageExtension)) {
            fields.logIfAny();
            engine::logLine(std::string("more: the picture of ") + key + " has no safe file name");
            return contents;
        }
        contents.slotPictures.push_back(address + request.imageExtension);
    }

    constexpr std::string_view kPackageKey = "PACKAGE";
    const Json::Value* list = root.find(kPackageKey.data(), kPackageKey.data() + kPackageKey.size());
    if (list != nullptr && !list->isNull() && !list->isArray()) {
        fields.note("PACKAGE");
    }
    int unsafeNames = 0;
    bool capped = false;
    const Json::ArrayIndex count = list != nullptr && list->isArray() ? list->size() : 0;
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value& entry = (*list)[i];
        const std::string where = "PACKAGE[" + std::to_string(i) + "].";
        if (!entry.isObject()) {
            fields.note("PACKAGE[" + std::to_string(i) + "]");
            continue;
        }
        const std::string allow =
            fields.text(entry, request.ios ? "IOS_ALLOW_CONTRY_CODE" : "AOS_ALLOW_CONTRY_CODE", where);
        const std::string denied =
            fields.text(entry, request.ios ? "IOS_DENY_CONTRY_CODE" : "AOS_DENY_CONTRY_CODE", where);
        const std::string id = fields.text(entry, request.ios ? "iOS_APPID" : "AOS_PACKAGE", where);
        const std::string image = fields.text(entry, "IMG_URL", where);
        // An empty identifier names no game: its button would open the store on nothing.
        if (id == kEmpty || id.empty() || image == kEmpty || !listedHere(request, id, allow, denied)) {
            continue;
        }
        const std::string address = image + request.imageExtension;
        if (!hasSafeName(address)) {
            ++unsafeNames;
            continue;
        }
        if (contents.games.size() >= maxGames) {
            capped = true;
            break;
        }
        _IconInfo game;
        game.package = id;
        game.imagePath = address;
        contents.games.push_back(std::move(game));
    }
    fields.logIfAny();
    if (unsafeNames > 0) {
        engine::logLine("more: " + std::to_string(unsafeNames) +
                        " game(s) skipped: their picture has no safe file name");
    }
    if (capped) {
        engine::logLine("more: the feed lists more than " + std::to_string(maxGames) +
                        " games; the rest are left out");
    }
    return contents;
}
