#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

// A picture that nodes draw. It keeps its pixels in memory until a renderer holds its own copy;
// a picture that can be loaded again (from its file) then lets them go, and loads them again only
// if another renderer (the offscreen one that takes screenshots) asks. Labels replace their pixels
// when their text changes; the generation tells renderers to upload again.
class Texture {
public:
    using Reloader = std::function<std::optional<Image>()>;
    Texture(Image image, std::string name, Reloader reload = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A 1 x 1 white texture for plain coloured shapes.
    [[nodiscard]] static std::shared_ptr<Texture> white();

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // The pixels, loaded again first if they were let go.
    [[nodiscard]] const Image& image() const;
    // Lets the pixels go when they can be loaded again; a renderer calls it once it holds a copy.
    void releasePixels() const;
    [[nodiscard]] bool holdsPixels() const { return !m_image.pixels.empty() || m_width == 0; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] std::uint64_t id() const { return m_id; }
    [[nodiscard]] std::uint32_t generation() const { return m_generation; }

    void replaceImage(Image image);

private:
    mutable Image m_image;  // emptied while a renderer holds the pixels and the file can give them again
    int m_width = 0;
    int m_height = 0;
    std::string m_name;  // asset name, or a description for generated pictures
    Reloader m_reload;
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
