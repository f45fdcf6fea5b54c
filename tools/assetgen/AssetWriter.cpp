#include "AssetWriter.h"

#include <webp/encode.h>

#include <utility>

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

bool AssetWriter::picture(const std::string& name, const Canvas& canvas) {
    const std::vector<std::uint8_t> bytes = endsWith(name, ".png") ? encodePng(canvas) : encodeWebp(canvas);
    if (bytes.empty()) {
        fail("cannot encode " + name);
        return false;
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
