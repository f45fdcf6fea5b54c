#include "engine/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextId{1};

std::vector<TextureObserver*>& observers() {
    // Never destroyed: textures held by static caches may go after everything else at exit.
    static auto* list = new std::vector<TextureObserver*>;
    return *list;
}

}  // namespace

Texture::Texture(Image image, std::string name, Reloader reload)
    : m_image(std::move(image)),
      m_width(m_image.width),
      m_height(m_image.height),
      m_name(std::move(name)),
      m_reload(std::move(reload)),
      m_id(g_nextId.fetch_add(1)) {}

const Image& Texture::image() const {
    if (m_image.pixels.empty() && m_width > 0 && m_reload) {
        auto again = m_reload();
        if (again && again->width == m_width && again->height == m_height) {
            m_image = std::move(*again);
        } else {
            // The file changed or went: a blank picture of the same size rather than a crash.
            m_image.width = m_width;
            m_image.height = m_height;
            m_image.pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4,
                                  0);
        }
    }
    return m_image;
}

void Texture::releasePixels() const {
    if (!m_reload) return;
    std::vector<std::uint8_t>().swap(m_image.pixels);
}

Texture::~Texture() {
    for (TextureObserver* o : observers()) o->textureDestroyed(m_id);
}

std::shared_ptr<Texture> Texture::white() {
    static const std::shared_ptr<Texture> texture = [] {
        Image image;
        image.width = 1;
        image.height = 1;
        image.pixels = {255, 255, 255, 255};
        return std::make_shared<Texture>(std::move(image), "(white)");
    }();
    return texture;
}

void Texture::replaceImage(Image image) {
    m_image = std::move(image);
    m_width = m_image.width;
    m_height = m_image.height;
    m_reload = {};  // the new pixels come from no file
    ++m_generation;
}

void addTextureObserver(TextureObserver* observer) { observers().push_back(observer); }

void removeTextureObserver(TextureObserver* observer) {
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
