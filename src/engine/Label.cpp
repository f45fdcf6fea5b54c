#include "engine/Label.h"

#include "engine/DrawList.h"
#include "engine/TextCache.h"

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label::~Label() = default;

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float size) {
    auto label = std::make_unique<Label>();
    label->m_fontFile = fontFile;
    const std::string family = registerFontFile(fontFile);
    label->m_family = family.empty() ? "Sans" : family;
    label->m_text = text;
    label->m_fontSize = size;
    label->m_batching = false;
    label->measure();
    return label;
}

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& family,
                                                   float size) {
    auto label = std::make_unique<Label>();
    label->m_family = family.empty() ? "Sans" : family;
    label->m_text = text;
    label->m_fontSize = size;
    label->m_batching = false;
    label->measure();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    measure();
}

void Label::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    measure();
}

void Label::setTextColor(Color4B color) {
    if (color == m_textColor) return;
    m_textColor = color;
    measure();
}

void Label::enableOutline(Color4B color, float width) {
    if (color == m_outlineColor && width == m_outlineWidth) return;
    m_outlineColor = color;
    m_outlineWidth = width;
    measure();
}

void Label::disableOutline() {
    if (m_outlineWidth == 0.0f) return;
    m_outlineWidth = 0.0f;
    measure();
}

void Label::setAlignment(TextAlign align) {
    if (align == m_align) return;
    m_align = align;
    measure();
}

void Label::setMaxLineWidth(float width) {
    if (width == m_maxWidth) return;
    m_maxWidth = width;
    measure();
}

void Label::setDimensions(float width, float height) {
    if (width == m_maxWidth && height == m_boxHeight) return;
    m_maxWidth = width;
    m_boxHeight = height;
    measure();
}

TextStyle Label::style() const {
    TextStyle style;
    style.family = m_family;
    style.size = m_fontSize;
    style.color = m_textColor;
    style.outlineColor = m_outlineColor;
    style.outlineWidth = m_outlineWidth;
    style.align = m_align;
    style.maxWidth = m_maxWidth;
    return style;
}

void Label::measure() {
    if (m_batching) return;
    m_textSize = TextCache::shared().measure(m_text, style());
    m_textureStale = true;
    setContentSize({m_maxWidth > 0.0f ? m_maxWidth : m_textSize.width,
                    m_boxHeight > 0.0f ? m_boxHeight : m_textSize.height});
}

const std::shared_ptr<Texture>& Label::texture() {
    if (m_textureStale) {
        TextCache& cache = TextCache::shared();
        const std::uint64_t before = cache.rasterised();
        m_texture = cache.texture(m_text, style());
        m_renderCount += static_cast<int>(cache.rasterised() - before);
        m_textureStale = false;
    }
    return m_texture;
}

void Label::draw(DrawList& list, const Transform& world, std::uint8_t opacity) {
    if (opacity == 0) return;
    const Texture* picture = texture().get();
    if (!picture) return;
    const Size box = contentSize();
    // Text narrower or shorter than its box sits in the middle of it.
    const float x0 = (box.width - m_textSize.width) * 0.5f;
    const float y0 = (box.height - m_textSize.height) * 0.5f;
    const float x1 = x0 + m_textSize.width, y1 = y0 + m_textSize.height;
    const Vec2 corners[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x1, y1}),
                             world.apply({x0, y1})};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color3B c = color();
    list.addQuad(picture, corners, uvs, {c.r, c.g, c.b, opacity});
}

}  // namespace engine
