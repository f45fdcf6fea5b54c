#include "engine/Scene.h"

#include <cmath>

#include "engine/DrawList.h"
#include "engine/Texture.h"

namespace engine {

Scene::Scene() { setContentSize(kDesignSize); }

std::unique_ptr<Scene> Scene::create() { return std::make_unique<Scene>(); }

std::unique_ptr<Scene> Scene::createWith(std::unique_ptr<Node> layer) {
    auto scene = create();
    if (layer) {
        scene->setScreenName(layer->typeName());
        scene->addChild(std::move(layer));
    }
    return scene;
}

std::string Scene::screenName() const { return m_screenName.empty() ? typeName() : m_screenName; }

Layer::Layer() { setContentSize(kDesignSize); }

std::unique_ptr<Layer> Layer::create() { return std::make_unique<Layer>(); }

ColorLayer::ColorLayer(Color4B color) {
    Node::setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color) { return std::make_unique<ColorLayer>(color); }

void ColorLayer::draw(DrawList& list, const Transform& world, std::uint8_t opacity) {
    const Size s = contentSize();
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                             world.apply({0, s.height})};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color3B c = color();
    list.addQuad(Texture::white().get(), corners, uvs, {c.r, c.g, c.b, opacity});
}

}  // namespace engine
