#include "AssetWriter.h"

#include <webp/encode.h>

#include <algorithm>
#include <utility>

#include "Draw.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace assetgen {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int collectWebp(const std::uint8_t* data, std::size_t size, const WebPPicture* picture) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(picture->custom_ptr);
    out->insert(out->end(), data, data + size);
    return 1;
}

cairo_status_t collectPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> encodeWebp(const Canvas& canvas) {
    std::vector<std::uint8_t> out;
    WebPConfig config;
    if (WebPConfigInit(&config) == 0) return out;
    // Lossless keeps the crisp edges of text and card faces; method 3 is a fair speed/size trade.
    config.lossless = 1;
    config.quality = 60;
    config.method = 3;
    config.exact = 0;
    config.thread_level = 0;
    WebPPicture picture;
    if (WebPPictureInit(&picture) == 0) return out;
    picture.use_argb = 1;
    picture.width = canvas.width();
    picture.height = canvas.height();
    const std::vector<std::uint8_t> pixels = canvas.rgba();
    if (WebPPictureImportRGBA(&picture, pixels.data(), canvas.width() * 4) == 0) {
        WebPPictureFree(&picture);
        return out;
    }
    picture.writer = collectWebp;
    picture.custom_ptr = &out;
    const int ok = WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    if (ok == 0) out.clear();
    return out;
}

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
    std::vector<std::uint8_t> out;
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png_stream(canvas.surface(), collectPng, &out) != CAIRO_STATUS_SUCCESS) {
        out.clear();
    }
    return out;
}

AssetWriter::AssetWriter(std::string root, std::string dataDir)
    : m_root(std::move(root)), m_dataDir(std::move(dataDir)) {}

void AssetWriter::setLanguage(const CaptionTable* captions, std::string defaultRoot) {
    m_captions = captions;
    m_defaultRoot = std::move(defaultRoot);
}

const std::string& AssetWriter::language() const {
    static const std::string english = "en";
    return m_captions == nullptr ? english : m_captions->code;
}

Caption AssetWriter::caption(const std::string& key) {
    if (m_captions == nullptr) {
        fail("no caption table loaded for " + key);
        return {key, key, "", ""};
    }
    const auto it = m_captions->byKey.find(key);
    if (it == m_captions->byKey.end()) {
        fail("no caption " + key + " in texts/captions/" + m_captions->code + ".txt");
        return {key, key, "", ""};
    }
    return it->second;
}

std::set<std::string> AssetWriter::written() const {
    std::lock_guard lock(m_namesMutex);
    return m_written;
}

std::set<std::string> AssetWriter::captioned() const {
    std::lock_guard lock(m_namesMutex);
    return m_captioned;
}

void AssetWriter::remember(std::set<std::string>& names, const std::string& name) {
    std::lock_guard lock(m_namesMutex);
    names.insert(name);
}

bool AssetWriter::checkCaptions(const std::string& name, const Canvas& canvas) {
    bool ok = true;
    for (const draw::PlacedCaption& placed : draw::placedCaptions(canvas)) {
        const std::string which = "picture " + name + ", language " + language() + ", caption " + placed.key;
        if (!placed.fits) {
            fail(which + ": does not fit its " + std::to_string(static_cast<int>(placed.box.w)) + " x " +
                 std::to_string(static_cast<int>(placed.box.h)) + " box even at " +
                 std::to_string(static_cast<int>(placed.style.size)) + " px, nor in its shorter wording");
            ok = false;
        }
        if (m_checkOnly) {
            const int outside = draw::inkOutsideBox(placed, canvas.width(), canvas.height());
            if (outside > 0) {
                fail(which + ": " + std::to_string(outside) + " pixels of ink outside its box");
                ok = false;
            }
        }
    }
    return ok;
}

bool AssetWriter::picture(const std::string& name, const Canvas& canvas) {
    return write(name, canvas, false);
}

bool AssetWriter::languagePicture(const std::string& name, const Canvas& canvas) {
    return write(name, canvas, true);
}

bool AssetWriter::write(const std::string& name, const Canvas& canvas, bool ofLanguage) {
    const bool hasWords = ofLanguage || !draw::placedCaptions(canvas).empty();
    if (!checkCaptions(name, canvas)) return false;
    if (hasWords) remember(m_captioned, name);
    // Without words a localised picture is the default one, which the game falls back to.
    if (m_checkOnly || (localised() && !hasWords)) return true;
    const std::vector<std::uint8_t> bytes = endsWith(name, ".png") ? encodePng(canvas) : encodeWebp(canvas);
    if (bytes.empty()) {
        fail("cannot encode " + name);
        return false;
    }
    if (!m_defaultRoot.empty()) {
        const auto standard = engine::readWholeFile(m_defaultRoot + "/" + name);
        if (standard && std::equal(standard->begin(), standard->end(), bytes.begin(), bytes.end()))
            return true;
    }
    return file(name, bytes);
}

bool AssetWriter::file(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string path = m_root + "/" + name;
    const std::size_t slash = path.find_last_of('/');
    if (!engine::makeDirectories(path.substr(0, slash)) || !engine::writeFileAtomically(path, bytes)) {
        fail("cannot write " + path);
        return false;
    }
    remember(m_written, name);
    return true;
}

bool AssetWriter::textFile(const std::string& name, const std::string& content) {
    return file(name, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

void AssetWriter::fail(const std::string& why) {
    engine::logLine("zentavo-assetgen: " + why);
    m_failed.store(true);
}

std::string AssetWriter::readData(const std::string& name) {
    const auto bytes = engine::readWholeFile(m_dataDir + "/" + name);
    if (!bytes) {
        fail("missing source file " + m_dataDir + "/" + name);
        return {};
    }
    return {bytes->begin(), bytes->end()};
}

}  // namespace assetgen
