#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

// A picture that nodes draw. It keeps its pixels in memory, so any renderer (the window, or the
// offscreen one that takes screenshots) can upload it when it first draws it. Labels replace
// their pixels when their text changes; the generation tells renderers to upload again.
class Texture {
public:
    Texture(Image image, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A 1 x 1 white texture for plain coloured shapes.
    [[nodiscard]] static std::shared_ptr<Texture> white();

    [[nodiscard]] int width() const { return m_image.width; }
    [[nodiscard]] int height() const { return m_image.height; }
    [[nodiscard]] Size size() const {
        return {static_cast<float>(m_image.width), static_cast<float>(m_image.height)};
    }
    [[nodiscard]] const Image& image() const { return m_image; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] std::uint64_t id() const { return m_id; }
    [[nodiscard]] std::uint32_t generation() const { return m_generation; }

    void replaceImage(Image image);

private:
    Image m_image;
    std::string m_name;      // asset name, or a description for generated pictures
    std::uint64_t m_id = 0;  // unique for the whole run
    std::uint32_t m_generation = 0;
};

// Renderers keep their uploaded copies by texture id and drop them when the texture goes.
class TextureObserver {
public:
    virtual ~TextureObserver() = default;
    virtual void textureDestroyed(std::uint64_t id) = 0;
};
void addTextureObserver(TextureObserver* observer);
void removeTextureObserver(TextureObserver* observer);

}  // namespace engine
