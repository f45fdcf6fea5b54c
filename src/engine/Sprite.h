#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

// A picture on screen: a whole file, a named frame of a sheet, or a cut of a picture. A sprite
// whose picture is missing keeps its name (the tree dump shows it) and draws nothing. Its anchor
// is its centre.
class Sprite : public Node {
public:
    Sprite();
    [[nodiscard]] static std::unique_ptr<Sprite> create(const std::string& file);
    // rect in pixels from the picture's top-left corner (the 24 x 25 chip cut).
    [[nodiscard]] static std::unique_ptr<Sprite> create(const std::string& file, const Rect& rect);
    [[nodiscard]] static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    // A cut of a sheet frame; rect in pixels from the frame's top-left corner (chips stacked on a
    // chip show only their rim).
    [[nodiscard]] static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName,
                                                                           const Rect& rect);
    [[nodiscard]] static std::unique_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    [[nodiscard]] static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

    // Replaces the picture; the content size follows it.
    void setTexture(const std::string& file);
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& frameName);
    [[nodiscard]] const std::shared_ptr<SpriteFrame>& spriteFrame() const { return m_frame; }
    // The file or frame name the sprite was made from.
    [[nodiscard]] const std::string& imageName() const { return m_imageName; }
    [[nodiscard]] bool hasPicture() const { return m_frame && m_frame->texture; }

    // Mirrors the picture left to right (the content size and anchor stay).
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

protected:
    void draw(DrawList& list, const Transform& world, std::uint8_t opacity) override;

private:
    std::shared_ptr<SpriteFrame> m_frame;
    std::string m_imageName;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
