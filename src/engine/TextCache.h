#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"
#include "engine/TextRenderer.h"
#include "engine/Texture.h"

namespace engine {

// Measured sizes and drawn pictures of text, kept by the text and its whole style, so labels that
// show the same text share one picture and a label going back to an earlier text finds it again.
// A picture in here is never changed: a label with other text takes another picture, so whoever
// still shows the old one keeps it. Both lists forget the least recently used entries beyond their
// bounds (a picture a label still shows lives on with the label). Main thread only, like labels.
class TextCache {
public:
    // At most `sizes` measurements, and `pictures` pictures of at most `pictureBytes` of pixels in
    // all (the newest picture stays even alone over that).
    TextCache(std::size_t sizes, std::size_t pictures, std::size_t pictureBytes);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The one the labels use.
    [[nodiscard]] static TextCache& shared();

    // What measureText() gives, laid out only the first time.
    [[nodiscard]] Size measure(const std::string& text, const TextStyle& style);
    // The drawn text, drawn only the first time; null for an empty picture.
    [[nodiscard]] std::shared_ptr<Texture> texture(const std::string& text, const TextStyle& style);

    // Pictures drawn so far (tests and profiles count them).
    [[nodiscard]] std::uint64_t rasterised() const { return m_rasterised; }
    [[nodiscard]] std::size_t measureCount() const { return m_sizes.size(); }
    [[nodiscard]] std::size_t textureCount() const { return m_textures.size(); }
    [[nodiscard]] std::size_t textureBytes() const { return m_textureBytes; }
    // Forgets everything; a new font changes how text measures and looks.
    void clear();

private:
    struct Key {
        std::string text;
        TextStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Most recently used first; the map points into the list.
    template <class Value>
    class Lru {
    public:
        // The entry for the key, now the most recent; null when there is none.
        Value* find(const Key& key) {
            auto it = m_index.find(key);
            if (it == m_index.end()) return nullptr;
            m_order.splice(m_order.begin(), m_order, it->second);
            return &it->second->second;
        }
        void add(Key key, Value value) {
            m_order.emplace_front(std::move(key), std::move(value));
            m_index.emplace(m_order.front().first, m_order.begin());
        }
        [[nodiscard]] const Value& oldest() const { return m_order.back().second; }
        void dropOldest() {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
        [[nodiscard]] std::size_t size() const { return m_index.size(); }
        void clear() {
            m_index.clear();
            m_order.clear();
        }

    private:
        std::list<std::pair<Key, Value>> m_order;
        std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, KeyHash> m_index;
    };

    std::size_t m_sizeEntries;
    std::size_t m_pictureEntries;
    std::size_t m_pictureBytes;
    Lru<Size> m_sizes;
    Lru<std::shared_ptr<Texture>> m_textures;
    std::size_t m_textureBytes = 0;
    std::uint64_t m_rasterised = 0;
};

}  // namespace engine
