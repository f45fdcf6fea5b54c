#include "engine/TextCache.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t colourBits(Color4B c) {
    return static_cast<std::size_t>(c.r) | static_cast<std::size_t>(c.g) << 8 |
           static_cast<std::size_t>(c.b) << 16 | static_cast<std::size_t>(c.a) << 24;
}

std::size_t pixelBytes(const Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<std::string>{}(key.text);
    const TextStyle& s = key.style;
    mix(seed, std::hash<std::string>{}(s.family));
    mix(seed, std::hash<float>{}(s.size));
    mix(seed, colourBits(s.color));
    mix(seed, colourBits(s.outlineColor));
    mix(seed, std::hash<float>{}(s.outlineWidth));
    mix(seed, static_cast<std::size_t>(s.align));
    mix(seed, std::hash<float>{}(s.maxWidth));
    return seed;
}

TextCache::TextCache(std::size_t sizes, std::size_t pictures, std::size_t pictureBytes)
    : m_sizeEntries(std::max<std::size_t>(sizes, 1)),
      m_pictureEntries(std::max<std::size_t>(pictures, 1)),
      m_pictureBytes(pictureBytes) {}

TextCache& TextCache::shared() {
    // Pictures for a few screens' worth of texts. A measurement is a few dozen bytes, and the
    // chip counts of a long session at a full table come to thousands of texts, each of which
    // costs a Pango layout to measure again. Lives to the end of the process like the picture
    // cache.
    static auto* cache = new TextCache(4096, 512, std::size_t{32} << 20);
    return *cache;
}

Size TextCache::measure(const std::string& text, const TextStyle& style) {
    // Colours do not move a single pixel, so every colour of a text shares one measurement.
    Key key{text, style};
    key.style.color = {};
    key.style.outlineColor = {};
    if (const Size* size = m_sizes.find(key)) return *size;
    const Size size = measureText(text, style);
    if (m_sizes.size() >= m_sizeEntries) m_sizes.dropOldest();
    m_sizes.add(std::move(key), size);
    return size;
}

std::shared_ptr<Texture> TextCache::texture(const std::string& text, const TextStyle& style) {
    if (measure(text, style).width == 0) return nullptr;
    Key key{text, style};
    if (const auto* found = m_textures.find(key)) return *found;
    auto texture = std::make_shared<Texture>(renderText(text, style), "(label)");
    ++m_rasterised;
    m_textureBytes += pixelBytes(*texture);
    m_textures.add(std::move(key), texture);
    // The newest stays even when it alone is over the budget: its label is about to draw it.
    while (m_textures.size() > 1 &&
           (m_textures.size() > m_pictureEntries || m_textureBytes > m_pictureBytes)) {
        m_textureBytes -= pixelBytes(*m_textures.oldest());
        m_textures.dropOldest();
    }
    return texture;
}

void TextCache::clear() {
    m_sizes.clear();
    m_textures.clear();
    m_textureBytes = 0;
}

}  // namespace engine
