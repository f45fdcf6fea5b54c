#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

// The root of a screen. It covers the visible area (720 x 1280 from the origin). The tree dump
// names the screen by its class, or by the class of the layer it was made with.
class Scene : public Node {
public:
    Scene();
    [[nodiscard]] static std::unique_ptr<Scene> create();
    // A scene holding one screen layer; the screen's class names the scene.
    [[nodiscard]] static std::unique_ptr<Scene> createWith(std::unique_ptr<Node> layer);

    void setScreenName(std::string name) { m_screenName = std::move(name); }
    [[nodiscard]] std::string screenName() const;

private:
    std::string m_screenName;
};

// A full-screen node that screens derive from.
class Layer : public Node {
public:
    Layer();
    [[nodiscard]] static std::unique_ptr<Layer> create();
};

// A layer filled with one colour (the logo screen's background, popups' dimming).
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4B color);
    [[nodiscard]] static std::unique_ptr<ColorLayer> create(Color4B color);

protected:
    void draw(DrawList& list, const Transform& world, std::uint8_t opacity) override;
};

}  // namespace engine
