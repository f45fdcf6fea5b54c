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

Texture::Texture(Image image, std::string name)
    : m_image(std::move(image)), m_name(std::move(name)), m_id(g_nextId.fetch_add(1)) {}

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
    ++m_generation;
}

void addTextureObserver(TextureObserver* observer) { observers().push_back(observer); }

void removeTextureObserver(TextureObserver* observer) {
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
