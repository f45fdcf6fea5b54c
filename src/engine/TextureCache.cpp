#include "engine/TextureCache.h"

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/ImagePrefetch.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Renderers keep their own copy of a picture's pixels; ours go once they have it and come back
// from the file if a screenshot needs them.
Texture::Reloader reloaderFor(const std::string& file) {
    return [file]() -> std::optional<Image> {
        const auto bytes = readResolvedAsset(file);
        if (!bytes) return std::nullopt;
        return decodeImage(*bytes);
    };
}

}  // namespace

TextureCache& TextureCache::shared() {
    static auto* cache = new TextureCache;  // lives to the end of the process
    return *cache;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    // Kept by the file that stands for the name, so a change of language never shows a picture
    // of the old one: the new language's name is a different key.
    const std::string file = resolvedAssetName(name);
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second;
    if (auto decoded = takePrefetchedImage(file)) {
        auto texture = std::make_shared<Texture>(std::move(*decoded), name, reloaderFor(file));
        m_textures.emplace(file, texture);
        return texture;
    }
    const auto bytes = readResolvedAsset(file);
    if (!bytes) {
        reportMissingAsset(name);
        return nullptr;
    }
    DecodedImage decoded = decodeImageWithin(*bytes, kPictureBudget);
    if (!decoded.image) {
        logf("picture %s cannot be decoded: it %s", file.c_str(), decoded.problem.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(*decoded.image), name, reloaderFor(file));
    m_textures.emplace(file, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::find(const std::string& name) const {
    auto it = m_textures.find(resolvedAssetName(name));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& name) { m_textures.erase(resolvedAssetName(name)); }

void TextureCache::removeUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.use_count() == 1)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::clear() { m_textures.clear(); }

}  // namespace engine
