#include "engine/Sprite.h"

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto sprite = std::make_unique<Sprite>();
    sprite->m_imageName = file;
    if (auto texture = TextureCache::shared().addImage(file)) {
        // The cut is clamped to the picture so a bad rectangle cannot read outside it.
        const Rect inside = rect.intersection({0, 0, texture->size().width, texture->size().height});
        sprite->m_frame = std::make_shared<SpriteFrame>(SpriteFrame{std::move(texture), inside, file});
        sprite->setContentSize(inside.size);
    }
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& rect) {
    auto sprite = std::make_unique<Sprite>();
    auto frame = SpriteFrameCache::shared().frame(frameName);
    if (!frame) {
        sprite->setSpriteFrame(frameName);  // logs the missing frame and keeps its name
        return sprite;
    }
    const Rect inFrame = Rect(frame->rect.minX() + rect.minX(), frame->rect.minY() + rect.minY(),
                              rect.size.width, rect.size.height)
                             .intersection(frame->rect);
    sprite->setSpriteFrame(std::make_shared<SpriteFrame>(SpriteFrame{frame->texture, inFrame, frameName}));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_unique<Sprite>();
    if (texture) {
        const std::string name = texture->name();
        const Rect rect(0, 0, texture->size().width, texture->size().height);
        sprite->setSpriteFrame(std::make_shared<SpriteFrame>(SpriteFrame{std::move(texture), rect, name}));
    }
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    m_imageName = file;
    auto texture = TextureCache::shared().addImage(file);
    if (!texture) {
        m_frame.reset();
        return;
    }
    const Rect rect(0, 0, texture->size().width, texture->size().height);
    m_frame = std::make_shared<SpriteFrame>(SpriteFrame{std::move(texture), rect, file});
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    if (!frame) return;
    m_imageName = frame->name;
    setContentSize(frame->rect.size);
    m_frame = std::move(frame);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (auto frame = SpriteFrameCache::shared().frame(frameName)) {
        setSpriteFrame(std::move(frame));
        return;
    }
    m_imageName = frameName;
    m_frame.reset();
    reportMissingAsset(frameName);
}

void Sprite::draw(DrawList& list, const Transform& world, std::uint8_t opacity) {
    if (!m_frame || !m_frame->texture || opacity == 0) return;
    const Texture& texture = *m_frame->texture;
    const Size size = contentSize();
    const float tw = texture.size().width, th = texture.size().height;
    float u0 = m_frame->rect.minX() / tw, u1 = m_frame->rect.maxX() / tw;
    // uv rows count from the top of the picture; the quad's bottom edge takes the frame's bottom.
    float vBottom = m_frame->rect.maxY() / th, vTop = m_frame->rect.minY() / th;
    if (m_flippedX) std::swap(u0, u1);
    if (m_flippedY) std::swap(vBottom, vTop);
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}),
                             world.apply({size.width, size.height}), world.apply({0, size.height})};
    const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const Color3B c = color();
    list.addQuad(&texture, corners, uvs, {c.r, c.g, c.b, opacity});
}

}  // namespace engine
